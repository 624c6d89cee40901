/*
 * Offers a fixed number of tokens through three buttons: a rewarded video, cash and gold. OnInit
 * writes the amount and binds the buttons; OnOpen writes the prices and picks the cash or the gold
 * button by pack. The three ways to pay meet in Grant, which credits the tokens and closes the
 * window. Leaving without a purchase passes through an interstitial first.
 */
#include "windows/UI_GetToken.h"

#include "ads/IAdPolicy.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "ui/AudioManager.h"
#include "ui/TipsManager.h"

namespace {

constexpr std::string_view GET_TOKEN_WINDOW = "UI_GetToken";

void BindTokenButton(engine::GameObject& root, std::string_view path, std::function<void()> onClick) {
  UIUtil::BindChildButton(root, path, GET_TOKEN_WINDOW, std::move(onClick));
}

engine::Text* TextAt(engine::GameObject& root, std::string_view path) {
  return UIUtil::RequireChild<engine::Text>(root, path, GET_TOKEN_WINDOW);
}

// Sets a price or label and lines its icon up with it.
void ShowRow(engine::GameObject& root, std::string_view icon, std::string_view label, const std::string& text,
             float midInterval, float leftPadding) {
  engine::Text* t = TextAt(root, label);
  if (!t) return;
  // The text goes in before the alignment, which places the icon by this label. With no label the
  // icon stays where the template has it.
  t->SetText(text);
  if (engine::GameObject* i = UIUtil::RequireObject(root, icon, GET_TOKEN_WINDOW))
    GameUtil::AlignIconAndText(*i, *t, midInterval, leftPadding);
}

}  // namespace

void UI_GetToken::OnInit() {
  engine::GameObject& root = gameObject();
  if (engine::Text* amount = TextAt(root, "Base/AllExceptButton/Num"))
    amount->SetText("+" + std::to_string(AddTokenNum));
  mCashBtn = UIUtil::RequireObject(root, "Base/Btn2", GET_TOKEN_WINDOW);
  mGoldBtn = UIUtil::RequireObject(root, "Base/Btn3", GET_TOKEN_WINDOW);
  BindTokenButton(root, "Base/Btn1", [this] { OnAdClicked(); });
  BindTokenButton(root, "Base/Btn2", [this] { OnCashClicked(); });
  BindTokenButton(root, "Base/Btn3", [this] { OnGoldClicked(); });
  BindTokenButton(root, "Base/CloseBtn", [this] { OnCloseClicked(); });
}

void UI_GetToken::OnOpen(const UIMessagePtr& /*message*/) {
  engine::GameObject& root = gameObject();
  ShowRow(root, "Base/Btn3/Icon", "Base/Btn3/Num", std::to_string(CostGold), 0, -20);
  ShowRow(root, "Base/Btn2/Icon", "Base/Btn2/Num", MoneyFormat::GetCashText(CostCash, true), 0, -10);
  ShowRow(root, "Base/Btn1/Ad", "Base/Btn1/Content", LanguageManager::Instance().GetText("free"), 20, 0);
  // The two buttons get opposite values, so one way to pay with a balance is on offer at a time,
  // next to the ad.
  const bool packB = PackSwitch::Instance().IsPackB();
  if (mCashBtn) mCashBtn->SetActive(packB);
  if (mGoldBtn) mGoldBtn->SetActive(!packB);
}

void UI_GetToken::OnAdClicked() {
  CallLater(LaterServices::Instance().trackEvent, std::string("energy"), std::string("看广告获得体力"));
  // The ad's callbacks can arrive after the window is gone, so they hold it weakly and do nothing
  // once it no longer exists.
  engine::Weak<UI_GetToken> self(this);
  // The first callback pays out through Grant; the last one just closes the window, without
  // tokens.
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (auto* w = self.Get()) w->Grant();
      },
      "获得更多体力", AdPlacement::game,
      [self] {
        if (auto* w = self.Get()) w->Close();
      });
}

void UI_GetToken::OnGoldClicked() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  // For whole amounts this means at least the price: 20000 passes, as 20000 > 19999, and 19999
  // does not.
  if (player.GetRewardNum(RewardType::Gold) > CostGold - 1) {
    CallLater(LaterServices::Instance().trackEvent, std::string("energy"), std::string("花金币买体力"));
    // The price is a negative reward. It is taken before Grant, which ends by closing the window.
    player.AddReward(RewardType::Gold, -CostGold, true);
    Grant();
  } else {
    TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("gold_not_enough"), 1.f);
  }
}

void UI_GetToken::OnCashClicked() {
  PlayerDataManager& player = PlayerDataManager::Instance();
  if (player.GetRewardNum(RewardType::Cash) > CostCash - 1) {
    CallLater(LaterServices::Instance().trackEvent, std::string("energy"), std::string("花Cash买体力"));
    player.AddReward(RewardType::Cash, -CostCash, true);
    Grant();
  } else {
    TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("cash_not_enough"), 1.f);
  }
}

void UI_GetToken::OnCloseClicked() {
  engine::Weak<UI_GetToken> self(this);
  auto close = [self] {
    if (auto* w = self.Get()) w->Close();
  };
  // The same function fills both callback slots, so the window closes whichever of them is called.
  IAdPolicy::Current().ShowInterstitial(close, "放弃获得更多体力", AdPlacement::game, close);
}

void UI_GetToken::Grant() {
  AudioManager::Instance().PlaySoundOnce("purchase_done", false);
  // The flight starts at the window's own position, so it is launched before Close.
  PlayerDataManager::Instance().AddRewardWithFlight(RewardType::Token, AddTokenNum, gameObject().transform().position());
  Close();
}
