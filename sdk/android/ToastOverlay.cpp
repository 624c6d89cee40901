/*
 * Draws a toast as a small tree of scene objects: a root with its own canvas, a dark box, and the
 * text inside it. Show queues the previous toast for destruction, builds the new tree, remembers
 * its root in a weak handle shared by the whole process, and queues its timed removal. With the
 * Null renderer it returns before touching the scene.
 */
#include "sdk/android/ToastOverlay.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

constexpr engine::Color kToastBg{0.2f, 0.2f, 0.2f, 0.92f};
constexpr engine::Color kToastText{1.f, 1.f, 1.f, 1.f};

// The toast on screen, so the next one replaces it.
engine::Weak<engine::GameObject>& Showing() {
  static auto* showing = new engine::Weak<engine::GameObject>();
  return *showing;
}

}  // namespace

bool ToastOverlay::Show(engine::Engine& engine, const std::string& text) {
  if (engine.options().renderer == engine::RendererKind::Null) return false;
  engine::Scene& scene = engine.scene();
  if (engine::GameObject* previous = Showing().Get()) scene.QueueDestroy(*previous);

  engine::GameObject& root = scene.CreateObject(ROOT_NAME);
  root.AddComponent<engine::Canvas>().SetSortingOrder(SORTING_ORDER);
  engine::GameObject& box = root.AddChild("Toast");
  // Both anchors are the same point, so the size delta below is the box's full size, 880 by 150.
  box.transform().SetAnchors({0.5f, 0.f}, {0.5f, 0.f});
  box.transform().SetAnchoredPosition({0, 260});
  box.transform().SetSizeDelta({880, 150});
  auto& background = box.AddComponent<engine::Image>();
  background.SetColor(kToastBg);
  background.SetRaycastTarget(false);
  engine::GameObject& label = box.AddChild("Text");
  label.transform().StretchToParent();
  // On a stretched label the delta is added to the parent's size: 880 - 64 leaves 816 for the
  // text, at full height.
  label.transform().SetSizeDelta({-64, 0});  // the text keeps clear of the box's sides
  auto& words = label.AddComponent<engine::Text>();
  words.SetText(text);
  words.SetFontSize(40);
  words.SetWrap(true);
  words.SetAlignment(engine::TextAlign::MiddleCenter);
  words.SetColor(kToastText);
  words.SetRaycastTarget(false);

  Showing() = engine::Weak<engine::GameObject>(&root);
  scene.QueueDestroyAfter(root, SECONDS);
  return true;
}

}  // namespace sdk
