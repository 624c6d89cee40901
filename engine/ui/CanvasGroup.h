#pragma once
// An alpha group: fades and gates a whole branch of the interface at once.
//
// - alpha multiplies down the tree: an element's drawn alpha is its own
//   colour's alpha times the alpha of every enabled group on it and above it
//   (up to and including a group that ignores its parents).
// - interactable false makes every button, toggle and input field on or under
//   the group refuse presses (they still catch them, so nothing below is hit).
// - blocksRaycasts false takes the branch out of the raycast: presses pass
//   through it to whatever is drawn below.
// A disabled group has no effect.
//
// Template properties: "alpha" (0..1, default 1), "interactable" (default
// true), "blocksRaycasts" (default true), "ignoreParentGroups" (default false).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup() { MarkKind(ComponentKind::CanvasGroup); }
  std::string_view TypeName() const override { return "CanvasGroup"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

  // The product of the alphas of the enabled groups on the object and above it.
  static float EffectiveAlpha(const GameObject& object);
  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject& object);
  // False when an enabled group on the object or above it lets rays pass.
  static bool AllowsRaycasts(const GameObject& object);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

template <>
struct ComponentKindOf<CanvasGroup> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::CanvasGroup);
};

}  // namespace engine
