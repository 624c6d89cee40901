#pragma once
// One line of the giveaways gift list: a physical prize, the fragments held
// of it and the fragments that complete it. Tapping it says that there is
// not enough yet.
//
// Children of its object (a button): "Icon" (Image), "Name" and
// "ProgressText" (Text), "ProgressBg/Progress" (a filled Image).

#include "core/RewardType.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class GiftItem {
 public:
  explicit GiftItem(engine::GameObject& view);

  void Show(RewardType type, int held, int need);
  engine::GameObject* View() const { return mView.Get(); }

 private:
  engine::Weak<engine::GameObject> mView;
  engine::Weak<engine::Image> mIcon, mProgress;
  engine::Weak<engine::Text> mName, mProgressText;
};
