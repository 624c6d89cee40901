/*
 * Keeps track of a press on an element and shows it as a tint or a scale. Pointer handlers and
 * some setters change the state, then RefreshLook derives one look from it and from the canvas
 * groups and passes it to ApplyTint and ApplyScale. Those two remember what they replaced and what
 * they wrote, so they can undo their own change and leave a value set by others alone. The look is
 * refreshed before the pointer events run.
 */
#include "engine/ui/Selectable.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {
namespace {

// Indexed by the enum's value when writing, so the order must match SelectableTransition. Reading
// has its own list of pairs, and a new transition needs an entry in both.
constexpr const char* kTransitionNames[] = {"None", "ColorTint", "Scale"};
}  // namespace

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  // A press in progress on an element that becomes unusable ends without a click.
  if (!on && pressed_) HandlePointerUp({});
  RefreshLook();
}

bool Selectable::IsInteractable() const {
  return interactable_ && isActiveAndEnabled() && !IsDestroyPending() && CanvasGroup::AllowsInteraction(gameObject());
}

Graphic* Selectable::targetGraphic() const {
  if (!targetGraphic_.IsEmpty()) return targetGraphic_.Get();
  return gameObject().GetComponent<Graphic>();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (graphic)
    targetGraphic_ = Weak<Graphic>(graphic);
  else
    targetGraphic_.Reset();
  RefreshLook();
}

void Selectable::HandlePointerDown(const PointerEvent&) {
  // A second press while one is held is ignored, so onPointerDown is not repeated before
  // onPointerUp.
  if (!IsInteractable() || pressed_) return;
  pressed_ = true;
  RefreshLook();
  onPointerDown.Invoke();
}

void Selectable::HandlePointerUp(const PointerEvent&) {
  // Usability is not asked here: a press that has begun must be able to end after the element was
  // locked or disabled.
  if (!pressed_) return;
  pressed_ = false;
  RefreshLook();
  onPointerUp.Invoke();
}

void Selectable::HandlePointerClick(const PointerEvent& event) {
  // Checked again because the element may have become unusable between the press and the click.
  if (IsInteractable()) OnClick(event);
}

void Selectable::SetTransition(SelectableTransition t) {
  transition_ = t;
  // Update may have made the element idle under another transition; it has to run again for the
  // tint to follow the canvas groups.
  if (t == SelectableTransition::ColorTint) SetUpdateIdle(false);
}

void Selectable::Update() {
  // A CanvasGroup above may have changed whether this element can be used.
  if (transition_ == SelectableTransition::ColorTint)
    RefreshLook();
  else
    SetUpdateIdle(true);
}

void Selectable::OnDisable() {
  if (pressed_) HandlePointerUp({});
  RefreshLook();
}

void Selectable::RefreshLook() {
  Look look = Look::Normal;
  if (isActiveAndEnabled() && !IsDestroyPending()) {
    if (!interactable_ || !CanvasGroup::AllowsInteraction(gameObject()))
      look = Look::Disabled;
    else if (pressed_)
      look = Look::Pressed;
  }
  // Both are called whatever the transition is, so an effect left over from an earlier transition
  // is taken off.
  ApplyTint(transition_ == SelectableTransition::ColorTint ? look : Look::Normal);
  ApplyScale(transition_ == SelectableTransition::Scale && look == Look::Pressed);
}

// While tintLook_ is not Normal, baseColor_ holds the colour to put back, tintedColor_ the one
// written here, and tinted_ the graphic that carries it.
void Selectable::ApplyTint(Look look) {
  Graphic* target = targetGraphic();
  // The tint stays with the graphic it was put on; a new target starts clean.
  if (Graphic* old = tinted_.Get(); tintLook_ != Look::Normal && old != target) {
    if (old && old->color() == tintedColor_) old->SetColor(baseColor_);
    tintLook_ = Look::Normal;
    tinted_.Reset();
  }
  if (!target) return;
  if (tintLook_ != Look::Normal && target->color() != tintedColor_) {
    // The game set a colour while tinted: that colour is the one to keep.
    baseColor_ = target->color();
    if (look == Look::Normal) {
      tintLook_ = Look::Normal;
      tinted_.Reset();
      return;
    }
  }
  if (look == Look::Normal) {
    if (tintLook_ != Look::Normal) target->SetColor(baseColor_);
    tintLook_ = Look::Normal;
    tinted_.Reset();
    return;
  }
  // The base is taken only from an untinted graphic. Going from Pressed to Disabled would
  // otherwise tint the tint: 0.78 of 0.78 leaves about 0.61 of the game's colour.
  if (tintLook_ == Look::Normal) baseColor_ = target->color();
  tintedColor_ = Color::Multiply(baseColor_, look == Look::Pressed ? pressedColor_ : disabledColor_);
  target->SetColor(tintedColor_);
  tintLook_ = look;
  tinted_ = Weak<Graphic>(target);
}

void Selectable::ApplyScale(bool pressed) {
  RectTransform& t = transform();
  // scaled_ lets repeated refreshes during one press pass without shrinking the element again. A
  // scale of 2 goes to 1.84 at the default 0.92 and stays there until release.
  if (pressed && !scaled_) {
    baseScale_ = t.localScale();
    pressedScaleValue_ = baseScale_ * pressedScale_;
    t.SetLocalScale(pressedScaleValue_);
    scaled_ = true;
  } else if (!pressed && scaled_) {
    if (t.localScale() == pressedScaleValue_) t.SetLocalScale(baseScale_);
    scaled_ = false;
  }
}

void Selectable::ReadSelectableProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("interactable", interactable_);
  f.ReadEnum("transition", transition_,
             {{"None", SelectableTransition::None},
              {"ColorTint", SelectableTransition::ColorTint},
              {"Scale", SelectableTransition::Scale}});
  if (transition_ == SelectableTransition::ColorTint) SetUpdateIdle(false);
  f.Read("pressedColor", pressedColor_);
  f.Read("disabledColor", disabledColor_);
  f.Read("pressedScale", pressedScale_);
}

void Selectable::WriteSelectableProperties(nlohmann::json& props) const {
  props["interactable"] = interactable_;
  props["transition"] = kTransitionNames[static_cast<int>(transition_)];
  props["pressedColor"] = {pressedColor_.r, pressedColor_.g, pressedColor_.b, pressedColor_.a};
  props["disabledColor"] = {disabledColor_.r, disabledColor_.g, disabledColor_.b, disabledColor_.a};
  props["pressedScale"] = pressedScale_;
}

}  // namespace engine
