#pragma once
// One prize view of the gift box's reward panel: an icon, an amount and an
// alpha group. It pops in with a short bounce and, when collected, pays its
// prize with a flight from its icon.
//
// Children of its object: "Icon" (Image) and "Text" (Text); the object
// carries the CanvasGroup.

#include "core/RewardType.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GiftBoxRewardItem {
 public:
  explicit GiftBoxRewardItem(engine::GameObject& view);

  // num 0 or less draws a random amount of the kind; the amount shown and
  // paid is the smallest integer not below num × rate. The view pops in
  // after `delay` seconds.
  void ShowPrize(RewardType type, int num, float rate, float delay);
  // Pays the prize shown, flying from the icon.
  void CollectPrize();

  engine::GameObject* View() const { return mView.Get(); }
  RewardType Type() const { return mType; }
  int Num() const { return mNum; }

 private:
  void PlayPopIn(float delay);

  engine::Weak<engine::GameObject> mView;
  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::Text> mText;
  engine::Weak<engine::CanvasGroup> mAlpha;
  RewardType mType = RewardType::Empty;
  int mNum = 0;
};
