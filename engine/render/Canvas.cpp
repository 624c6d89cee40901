/*
 * Fits the interface root to a screen and derives the view that goes with it. SizeFor and ViewFor
 * start from the same fixed height, so the root's rect and the view's area agree for a given pixel
 * size. MatchScreen applies that size and resets the rest of the placement, and Awake runs it once
 * when an engine is current. The sorting values play no part in the fit and only travel to and
 * from the template.
 */
#include "engine/render/Canvas.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/log/PlatformLog.h"

namespace engine {

void Canvas::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("sortingLayer", sortingLayer_);
  f.Read("sortingOrder", sortingOrder_);
  f.ReportUnknown({"sortingLayer", "sortingOrder"});
}

void Canvas::WriteProperties(nlohmann::json& props) const {
  props["sortingLayer"] = sortingLayer_;
  props["sortingOrder"] = sortingOrder_;
}

bool Canvas::isRootCanvas() const {
  const GameObject* parent = gameObject().parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

// A 1080 x 2400 screen gives 1920 * 1080 / 2400 = 864 units of width. ViewFor gives it 1920 / 2400
// = 0.8 units per pixel, and 1080 * 0.8 is the same 864.
Vec2 Canvas::SizeFor(int pixelWidth, int pixelHeight) {
  if (pixelWidth <= 0 || pixelHeight <= 0) return {kReferenceWidth, kReferenceHeight};
  return {kReferenceHeight * static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight), kReferenceHeight};
}

View Canvas::ViewFor(int pixelWidth, int pixelHeight) {
  View view;
  if (pixelWidth <= 0 || pixelHeight <= 0) return view;
  view.pixelWidth = pixelWidth;
  view.pixelHeight = pixelHeight;
  view.unitsPerPixel = kReferenceHeight / static_cast<float>(pixelHeight);
  return view;
}

void Canvas::MatchScreen(int pixelWidth, int pixelHeight) {
  if (!isRootCanvas()) return;
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    PlatformLog::Write(LogSeverity::Warning, "Canvas cannot match an empty screen of " +
                                                 std::to_string(pixelWidth) + "x" + std::to_string(pixelHeight));
    return;
  }
  RectTransform& t = transform();
  const Vec2 size = SizeFor(pixelWidth, pixelHeight);
  // Exact comparison is enough here, because the same pixel size always computes the same floats;
  // an unchanged screen therefore leaves the transform untouched.
  if (t.sizeDelta() == size && t.anchoredPosition() == Vec2{0, 0} && t.localScale() == Vec3{1, 1, 1} &&
      t.localEulerAngles() == Vec3{0, 0, 0} && t.pivot() == Vec2{0.5f, 0.5f} &&
      t.anchorMin() == Vec2{0.5f, 0.5f} && t.anchorMax() == Vec2{0.5f, 0.5f})
    return;
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  t.SetSizeDelta(size);
  t.SetAnchoredPosition({0, 0});
  t.SetLocalScale({1, 1, 1});
  t.SetLocalEulerAngles({0, 0, 0});
}

void Canvas::Awake() {
  if (Engine::HasCurrent()) {
    const EngineOptions& options = Engine::Current().options();
    MatchScreen(options.pixelWidth, options.pixelHeight);
  }
}

}  // namespace engine
