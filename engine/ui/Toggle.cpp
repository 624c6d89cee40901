/*
 * Keeps an on/off value in step with a graphic and with an optional group, both held weakly.
 * Changes at run time go through Set, which settles the group's rule, updates the graphic and then
 * notifies, while ReadProperties stores the value directly. The toggle is registered with its
 * group only while active and enabled.
 */
#include "engine/ui/Toggle.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/render/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSelectableProperties(props, errors);
  JsonFields f(props, errors);
  f.Read("isOn", isOn_);
  ShowGraphic();
  f.ReportUnknown({"interactable", "transition", "pressedColor", "disabledColor", "pressedScale", "isOn"});
}

void Toggle::WriteProperties(nlohmann::json& props) const {
  WriteSelectableProperties(props);
  props["isOn"] = isOn_;
}

Graphic* Toggle::graphic() const {
  // The child lookup is only for a toggle with no graphic assigned; an assigned graphic that has
  // since been destroyed gives null instead.
  if (!graphic_.IsEmpty()) return graphic_.Get();
  for (const char* path : {"Background/Checkmark", "Checkmark"})
    if (GameObject* o = gameObject().Find(path))
      if (Graphic* g = o->GetComponent<Graphic>()) return g;
  return nullptr;
}

void Toggle::SetGraphic(Graphic* graphic) {
  if (graphic)
    graphic_ = Weak<Graphic>(graphic);
  else
    graphic_.Reset();
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Setting null must still go on when the old group was destroyed, so that the dead reference is
  // cleared.
  if (group_.Get() == group && !(group == nullptr && !group_.IsEmpty())) return;
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  if (group)
    group_ = Weak<ToggleGroup>(group);
  else
    group_.Reset();
  // An inactive toggle only remembers its group; OnEnable registers it later.
  if (group && isActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_) group->NotifyToggleOn(*this, true);
  }
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.Get()) {
    g->Register(*this);
    if (isOn_) g->NotifyToggleOn(*this, true);
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
  Selectable::OnDisable();
}

void Toggle::Set(bool on, bool notify) {
  const bool before = isOn_;
  isOn_ = on;
  ToggleGroup* g = group_.Get();
  const bool inGroup = g && g->isActiveAndEnabled() && isActiveAndEnabled();
  if (inGroup) {
    // The last toggle on stays on unless the group allows none.
    if (!isOn_ && !g->allowSwitchOff() && !g->AnyTogglesOn()) isOn_ = true;
    // isOn_ is already true here, so the others find a toggle on and can go off without switching
    // themselves back on.
    if (isOn_ && !before) g->NotifyToggleOn(*this, notify);
  }
  ShowGraphic();
  // Compared after the group's rule: switching off the last toggle restores true, so nothing is
  // reported.
  if (isOn_ != before && notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() const {
  if (Graphic* g = graphic()) g->SetEnabled(isOn_);
}

}  // namespace engine
