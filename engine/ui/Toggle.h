#pragma once
// An on/off switch. A click flips it; in a ToggleGroup turning one on turns
// the others off, and (unless the group allows switching off) clicking the
// one that is on leaves it on.
//
// onValueChanged(isOn) runs when the value really changes: by a click or by
// SetIsOn. The group's other toggles report their switching off first, then
// the toggle that came on reports.
//
// The "graphic" (a check mark) is enabled while on and disabled while off.
//
// Template type "Toggle": "isOn" (default false) and the Selectable
// properties; references "graphic" (default: the graphic on the child
// "Background/Checkmark" or "Checkmark") and "group" (a ToggleGroup).

#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  ~Toggle() override;
  std::string_view TypeName() const override { return "Toggle"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  ToggleGroup* group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  Graphic* graphic() const;
  void SetGraphic(Graphic* graphic);

  UiEvent<bool> onValueChanged;

 protected:
  void OnClick(const PointerEvent&) override { SetIsOn(!isOn_); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic() const;

  bool isOn_ = false;
  Weak<ToggleGroup> group_;
  Weak<Graphic> graphic_;
};

}  // namespace engine
