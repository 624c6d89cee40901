#pragma once
// One of the nine chests: the closed chest (its button), the reward shown
// once open (icon and amount), the light that plays when it opens.
//
// Template children of a chest: "BoxBtn" (Button), "Reward" with "Icon"
// (Image) and "Num" (Text), "Light".

#include <functional>

#include "core/RewardType.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class BoxItem {
 public:
  static constexpr float LIGHT_SCALE = 1.2f;
  static constexpr float LIGHT_TIME = 1.f;
  static constexpr int LIGHT_LOOPS = 4;

  BoxItem(engine::GameObject& box, int index, std::function<void(int index)> onTap);

  // Closed again, for a new visit.
  void Reset();
  // Opens the chest with its prize: the light, the prize shown, and the prize
  // paid (gold, and cash in pack A, fly to the balance; every other prize
  // goes through its reward popup).
  void Open(RewardType reward, int rewardNum);
  // Shows another amount (what a popup finally paid).
  void SetNum(int rewardNum);

  bool IsOpen() const { return mIsOpen; }
  int Index() const { return mIndex; }
  RewardType Reward() const { return mReward; }
  engine::GameObject* Box() const { return mBox.Get(); }

  // The amount as a chest shows it.
  static std::string NumText(RewardType type, int num);
  // Whether the prize flies straight to the balance (else: its popup).
  static bool FliesToBalance(RewardType type, bool packB);

 private:
  void PlayLight();

  engine::Weak<engine::GameObject> mBox;
  engine::Weak<engine::GameObject> mBoxBtn;
  engine::Weak<engine::GameObject> mRewardPart;
  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::Text> mNum;
  engine::Weak<engine::GameObject> mLight;
  bool mIsOpen = false;
  int mIndex = -1;
  RewardType mReward = RewardType::Empty;
};
