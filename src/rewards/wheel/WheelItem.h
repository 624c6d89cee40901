#pragma once
// One slot of the bonus wheel: its rectangle (turned to its place on the
// face), the prize icon and the amount.
//
// Template children of a slot: "Icon" (Image) and "Num" (Text).

#include <string>

#include "engine/core/Object.h"
#include "rewards/wheel/WheelSlotData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class WheelItem {
 public:
  explicit WheelItem(engine::GameObject& slot);

  void Show(const WheelSlotData& data);
  engine::GameObject* Slot() const { return mSlot.Get(); }
  engine::GameObject* IconObject() const;

  // The amount as the slot shows it: cash units for Cash and Amazon, "1" for
  // a jackpot, the plain number otherwise.
  static std::string NumText(RewardType type, int num);

 private:
  engine::Weak<engine::GameObject> mSlot;
  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::Text> mNum;
};
