/*
 * Tracks its toggles through weak references and switches the others off when one comes on.
 * Toggles register themselves and report coming on, and the group answers by calling their Set, so
 * control passes back and forth between the two classes. Start then settles whatever state the
 * toggles began in.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  JsonFields f(props, errors);
  f.Read("allowSwitchOff", allowSwitchOff_);
  f.ReportUnknown({"allowSwitchOff"});
}

void ToggleGroup::WriteProperties(nlohmann::json& props) const { props["allowSwitchOff"] = allowSwitchOff_; }

// Returns a new vector, so a registration change during a caller's loop does not disturb its
// iteration.
std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& w : toggles_)
    if (Toggle* t = w.Get()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool previous = allowSwitchOff_;
  // Without lifting the rule for the loop, the last toggle would find none on and switch itself
  // back on.
  allowSwitchOff_ = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  allowSwitchOff_ = previous;
}

void ToggleGroup::Register(Toggle& toggle) {
  std::erase_if(toggles_, [](const Weak<Toggle>& w) { return !w; });
  // Registering twice keeps one entry and its place in the order.
  if (std::none_of(toggles_.begin(), toggles_.end(), [&](const Weak<Toggle>& w) { return w.Get() == &toggle; }))
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  std::erase_if(toggles_, [&](const Weak<Toggle>& w) { return !w || w.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& on, bool notify) {
  for (Toggle* t : Toggles())
    if (t != &on && t->isOn()) t->Set(false, notify);
}

void ToggleGroup::EnsureValidState() {
  const std::vector<Toggle*> all = Toggles();
  if (all.empty()) return;
  const std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    if (!allowSwitchOff_) all.front()->SetIsOn(true);
    return;
  }
  // The earliest to join wins: with A off and B and C on, C is switched off.
  NotifyToggleOn(*on.front(), true);
}

}  // namespace engine
