#pragma once
// The cash icon of the current edition: the money sign in pack B ("cash"),
// the plain points sign in pack A ("cash_A"), both from the atlas "Common".
// Set once, at its start, on the Image of its own object.
//
// Template type "CashIcon" (no properties).

#include "engine/core/Behaviour.h"
#include "player/GameUtil.h"

class CashIcon : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "CashIcon"; }

  static SpriteAddress SpriteFor(bool packB);

 protected:
  void Start() override;
};
