#pragma once
// Makes the toggles that name it exclusive: at most one is on, and unless
// allowSwitchOff is set one of them always is (when the group starts with
// none on, its first toggle is switched on).
//
// Only toggles that are active and enabled take part; a toggle that becomes
// active while on wins over the one that was on.
//
// Template type "ToggleGroup": "allowSwitchOff" (default false).

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour {
 public:
  std::string_view TypeName() const override { return "ToggleGroup"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }

  bool AnyTogglesOn() const;
  // The toggles taking part that are on (at most one unless misused from code).
  std::vector<Toggle*> ActiveToggles() const;
  // The toggles taking part, in the order they joined.
  std::vector<Toggle*> Toggles() const;
  void SetAllTogglesOff(bool notify = true);

 protected:
  void Start() override { EnsureValidState(); }

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);
  // Turns every other toggle off because `on` came on.
  void NotifyToggleOn(Toggle& on, bool notify);
  void EnsureValidState();

  bool allowSwitchOff_ = false;
  std::vector<Weak<Toggle>> toggles_;
};

}  // namespace engine
