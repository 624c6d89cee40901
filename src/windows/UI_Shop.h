#pragma once
// The background shop: six backgrounds, each owned or locked; buying with
// gold or cash unlocks a random one of those not yet owned, at the price of
// the `Shop` row for the number already owned. An owned cell puts its
// background in use.
//
// Template children under "Base": "MidBg/Item1".."Item6" (ShopItem cells),
// "Btn1" (gold) and "Btn2" (cash) with "Icon" and "Text", "Des", "CloseBtn".

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "player/GameConst.h"
#include "ui/UIWindowBase.h"
#include "windows/ShopItem.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class UI_Shop : public UIWindowBase {
 public:
  static constexpr int BACKGROUND_COUNT = GameConst::BackgroundCount;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // --- taps (buttons and tests) ---
  void OnGoldClicked();
  void OnCashClicked();

  const std::vector<std::unique_ptr<ShopItem>>& Items() const { return mItmes; }

 private:
  void RefreshPrice();
  void UnlockBackground(bool paidWithGold);

  std::vector<std::unique_ptr<ShopItem>> mItmes;
  engine::Weak<engine::GameObject> mGoldIcon, mCashIcon;
  engine::Weak<engine::Text> mGoldText, mCashText;
  engine::Weak<engine::Button> mGoldBtn, mCashBtn;
  engine::Weak<engine::GameObject> mDes;
};
