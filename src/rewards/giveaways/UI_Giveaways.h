#pragma once
// The giveaways screen, a prize lottery for physical prizes: eight slots in
// two rows of four, a highlight that runs around them and stops on the prize,
// the gift list with the fragments held of every prize, and the time left
// until the fragments return to 0. A spin costs one giveaways token, or a
// rewarded ad without tokens; the slots can be redrawn for an ad.
//
// A full-screen page on MainLayer, opened from the main screen's giveaways
// button (pack B only). Template children: "HelpPanel" (rules, with
// "CloseButton"), "UpLayer" ("ClockBGImage/TimeText", "TokenBg/Num",
// "HelpButton", "BackButton"), "View" ("TitleBg", "GiftListBGViewImage/
// Mask/AllGifts/GiftItem", "RewardPanel" with "AllReward/RewardItem",
// "SpinButton" ("ADIcon", "EnergyIconImage", "Dot") and "RefreshButton").

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "rewards/giveaways/GiftItem.h"
#include "rewards/giveaways/GiveawaysDraw.h"
#include "rewards/giveaways/SpinItem.h"
#include "ui/UIView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class UI_Giveaways : public UIView {
 public:
  static constexpr float STOP_PAUSE = 0.5f;   // the highlight rests on the prize
  static constexpr float REDRAW_PAUSE = 0.2f;  // before the slots are drawn anew

  UILayer Layer() const override { return UILayer::MainLayer; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // --- taps (buttons and tests) ---
  void OnSpinClicked();
  void OnRefreshClicked();

  // --- state (tests) ---
  const std::vector<GiveawaysSlotData>& Slots() const { return mSlots; }
  // The slot highlighted now; -1 when none.
  int Highlighted() const;
  bool IsSpinning() const { return mSpinning; }

  // The lottery's new 8-day period (the cash-out task manager's check, once
  // the moment has passed and moved on): every prize's fragments return to 0
  // and an open screen shows the new period at once.
  static void StartNewPeriod();
  // Fills the slot through which the cash-out task manager starts the new
  // period (CashOutTaskManager::RefreshGiveaways).
  static void InstallPeriodRefresh(std::function<void()>& refreshSlot) { refreshSlot = StartNewPeriod; }

 private:
  void BuildLists();
  void LocalizeTexts();
  void ShowCountdown();
  void ShowGiftList();
  void ShowTokens();
  void DrawSlots();
  void PlayAnimAsync(int target);
  void Highlight(int slot);
  void PayPrize(int target);
  void FinishSpin();

  std::vector<std::unique_ptr<SpinItem>> mItems;
  std::vector<std::unique_ptr<GiftItem>> mGifts;
  std::vector<GiveawaysSlotData> mSlots;
  int mHighlighted = -1;
  bool mSpinning = false;

  engine::Weak<engine::GameObject> mHelpPanel, mAdIcon, mEnergyIcon, mDot;
  engine::Weak<engine::Text> mTimeText, mTokenText;
};
