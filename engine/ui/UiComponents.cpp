/*
 * Fills the component registry with the interface types, so that templates can create them by name
 * and link them to other components. Each Add returns a builder, which is kept only for types that
 * have reference fields. A reference pairs a setter with a getter, and both go through the
 * component's public methods, so linking has the same side effects as a call from code.
 */
#include "engine/ui/UiComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {
namespace {

// Works for any component with SetTargetGraphic and targetGraphic, so the types sharing this field
// also share its name and accessors.
template <class T>
void WithTargetGraphic(ComponentTypeBuilder<T>& type) {
  type.template Reference<Graphic>(
      "targetGraphic", [](T& s, Graphic* g) { s.SetTargetGraphic(g); },
      [](const T& s) -> const Graphic* { return s.targetGraphic(); });
}

}  // namespace

// The strings are what templates refer to, so renaming one stops existing templates from finding
// the type.
void RegisterUiComponents(ComponentRegistry& registry) {
  registry.Add<Image>("Image");
  registry.Add<Text>("Text");
  registry.Add<CanvasGroup>("CanvasGroup");
  registry.Add<Mask>("Mask");
  registry.Add<RectMask2D>("RectMask2D");
  registry.Add<ContentSizeFitter>("ContentSizeFitter");
  registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Add<ToggleGroup>("ToggleGroup");
  registry.Add<SpriteRenderer>("SpriteRenderer");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<ParticleEffect>("ParticleEffect");

  auto button = registry.Add<Button>("Button");
  WithTargetGraphic(button);

  auto toggle = registry.Add<Toggle>("Toggle");
  WithTargetGraphic(toggle);
  // The getter also finds the default check mark child, so it can return a graphic that was never
  // assigned.
  toggle.Reference<Graphic>(
      "graphic", [](Toggle& t, Graphic* g) { t.SetGraphic(g); },
      [](const Toggle& t) -> const Graphic* { return t.graphic(); });
  // Linking may come before or after the toggle is enabled: SetGroup registers an active toggle at
  // once, and OnEnable registers the others.
  toggle.Reference<ToggleGroup>(
      "group", [](Toggle& t, ToggleGroup* g) { t.SetGroup(g); },
      [](const Toggle& t) -> const ToggleGroup* { return t.group(); });

  auto field = registry.Add<InputField>("InputField");
  WithTargetGraphic(field);
  // The text field accepts only a Text, while the placeholder below can be any Graphic.
  field.Reference<Text>(
      "textComponent", [](InputField& f, Text* t) { f.SetTextComponent(t); },
      [](const InputField& f) -> const Text* { return f.textComponent(); });
  field.Reference<Graphic>(
      "placeholder", [](InputField& f, Graphic* g) { f.SetPlaceholder(g); },
      [](const InputField& f) -> const Graphic* { return f.placeholder(); });

  // The scroll view links to RectTransforms rather than graphics, so any element's rect can serve
  // as content or viewport.
  auto scroll = registry.Add<ScrollRect>("ScrollRect");
  scroll.Reference<RectTransform>(
      "content", [](ScrollRect& s, RectTransform* t) { s.SetContent(t); },
      [](const ScrollRect& s) -> const RectTransform* { return s.content(); });
  scroll.Reference<RectTransform>(
      "viewport", [](ScrollRect& s, RectTransform* t) { s.SetViewport(t); },
      [](const ScrollRect& s) -> const RectTransform* { return s.viewport(); });

  // The handle is the only reference registered here; unlike the button, the scrollbar gets no
  // "targetGraphic".
  auto bar = registry.Add<Scrollbar>("Scrollbar");
  bar.Reference<RectTransform>(
      "handleRect", [](Scrollbar& s, RectTransform* t) { s.SetHandleRect(t); },
      [](const Scrollbar& s) -> const RectTransform* { return s.handleRect(); });
}

}  // namespace engine
