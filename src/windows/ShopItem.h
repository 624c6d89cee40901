#pragma once
// One cell of the background shop: the background's picture, a lock while
// it is not owned and a mark while it is in use. Tapping an owned cell that
// is not in use puts its background in use.
//
// Children of its object (a button): "Icon" (Image), "Lock", "Selected".

#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
}  // namespace engine
struct BackgroundChangedEvent;

class ShopItem {
 public:
  explicit ShopItem(engine::GameObject& cell);
  ~ShopItem();
  ShopItem(const ShopItem&) = delete;
  ShopItem& operator=(const ShopItem&) = delete;

  // Gives the cell its background number (1 to 6) and refreshes it.
  void SetIndex(int index);
  int Index() const { return mIndex; }
  void Refresh();
  void OnClicked();

 private:
  engine::Weak<engine::GameObject> mCell;
  engine::Weak<engine::Button> mBtn;
  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::GameObject> mLock, mSelectedIcon;
  int mIndex = 0;
};
