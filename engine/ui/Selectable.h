#pragma once
// Base of the elements a press can land on: Button, Toggle, InputField.
//
// The input system hands a press to the nearest selectable at or above the
// element the raycast hit. A selectable that cannot be used (interactable
// false, or under a CanvasGroup that is not interactable) still takes the
// press, so nothing below it is reached, but does nothing with it.
//
// Press feedback ("transition"):
//   None       nothing changes.
//   ColorTint  the target graphic's colour is multiplied by pressedColor while
//              pressed and by disabledColor while not usable. The colour the
//              game set is put back afterwards, unless the game changed it in
//              the meantime (then the game's colour stands).
//   Scale      the element's scale is multiplied by pressedScale while
//              pressed and put back on release (unless something else, a
//              tween say, changed it meanwhile).
//
// onPointerDown / onPointerUp report a press and its end on a usable element
// (the end comes also when the press turns into a drag or the element goes).
//
// Template properties: "interactable" (default true), "transition" ("None",
// "ColorTint", "Scale"), "pressedColor", "disabledColor", "pressedScale";
// reference "targetGraphic" (default: the graphic on the same object).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvent.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Graphic;

enum class SelectableTransition { None, ColorTint, Scale };

class Selectable : public Behaviour {
 public:
  Selectable() { MarkKind(ComponentKind::Selectable); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on);
  // Interactable, active and enabled, and allowed by every CanvasGroup above.
  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  SelectableTransition transition() const { return transition_; }
  void SetTransition(SelectableTransition t);
  Color pressedColor() const { return pressedColor_; }
  void SetPressedColor(Color c) { pressedColor_ = c; }
  Color disabledColor() const { return disabledColor_; }
  void SetDisabledColor(Color c) { disabledColor_ = c; }
  float pressedScale() const { return pressedScale_; }
  void SetPressedScale(float s) { pressedScale_ = s; }

  // The graphic tinted by ColorTint: the one set, else the one on this object.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);

  UiEvent<> onPointerDown;
  UiEvent<> onPointerUp;

  // --- called by the input system ---
  void HandlePointerDown(const PointerEvent& event);
  // Ends a press without a click (release elsewhere, drag, lock).
  void HandlePointerUp(const PointerEvent& event);
  // A press and its release both landed here.
  void HandlePointerClick(const PointerEvent& event);

 protected:
  virtual void OnClick(const PointerEvent& event) = 0;

  void OnEnable() override { RefreshLook(); }
  // Only a colour tint follows the canvas groups above every frame; with
  // another transition the element leaves the frame's list until it gets one.
  void Update() final;
  void OnDisable() override;

  void ReadSelectableProperties(const nlohmann::json& props, PropertyErrors& errors);
  void WriteSelectableProperties(nlohmann::json& props) const;

 private:
  enum class Look { Normal, Pressed, Disabled };
  void RefreshLook();
  void ApplyTint(Look look);
  void ApplyScale(bool pressed);

  bool interactable_ = true;
  bool pressed_ = false;
  SelectableTransition transition_ = SelectableTransition::None;
  Color pressedColor_{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor_{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale_ = 0.92f;
  Weak<Graphic> targetGraphic_;

  // ColorTint bookkeeping: the game's colour and the tinted one we set.
  Look tintLook_ = Look::Normal;
  Color baseColor_;
  Color tintedColor_;
  Weak<Graphic> tinted_;
  // Scale bookkeeping.
  bool scaled_ = false;
  Vec3 baseScale_;
  Vec3 pressedScaleValue_;
};

template <>
struct ComponentKindOf<Selectable> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::Selectable);
};

}  // namespace engine
