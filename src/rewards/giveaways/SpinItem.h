#pragma once
// One slot of the giveaways lottery: the prize's icon and name, its amount
// (kept hidden) and the highlight that runs around the slots.
//
// Children of its object: "Icon" (Image), "Name" and "Num" (Text), "Select".

#include "engine/core/Object.h"
#include "rewards/giveaways/GiveawaysDraw.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SpinItem {
 public:
  explicit SpinItem(engine::GameObject& view);

  void Show(const GiveawaysSlotData& slot);
  void SetSelected(bool selected);
  bool IsSelected() const;
  engine::GameObject* View() const { return mView.Get(); }

 private:
  engine::Weak<engine::GameObject> mView, mSelect;
  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::Text> mName, mNum;
};
