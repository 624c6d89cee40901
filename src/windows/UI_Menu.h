#pragma once
// The main screen, always behind every other window: the slot machine in the
// middle, the balances at the top, the jackpots and key slots above the
// reels, the spin button with its token counter, the piggy bank, the wheel
// diamonds and the gift-box gauge. It takes a token and starts each spin,
// keeps every gauge in step with the player's record through the EventBus,
// opens the reward games when a gauge fills, and starts the guides.
//
// The slot machine is part of the screen ("Slot/SlotMachine", its
// SlotController): the screen starts its spins and waits for its reels.
//
// Set-up points the application controller fills at start (SetServices):
//  - conversionConfirm: sends the spin to the pack confirmation step.
// An empty slot does nothing.
//
// In pack B the balances lead to the cash-out: gold to the gold catalogue,
// cash to the new-player activity while it runs (else the cash catalogue),
// Amazon points to the Amazon catalogue once its entry condition holds (else
// the Amazon condition window).

#include <array>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "player/GameConst.h"
#include "ui/UIView.h"
#include "windows/JackpotTicker.h"
#include "windows/NoticeBoard.h"
#include "windows/PigGauge.h"

struct CashChangedEvent;
struct GoldChangedEvent;
struct AmazonChangedEvent;
struct KeyChangedEvent;
struct TokenChangedEvent;
struct PigProgressChangedEvent;
struct GiftBoxGemChangedEvent;
struct DiamondChangedEvent;
struct BackgroundChangedEvent;
struct SlotRewardEvent;
struct GuideRequestEvent;
struct GuideClickEvent;
struct GameData;

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class SlotController;

class UI_Menu : public UIView {
 public:
  static constexpr int KEY_SLOTS = 3;
  static constexpr int DIAMOND_SLOTS = 11;
  static constexpr int GIFT_BOX_FULL = GameConst::GiftBoxNeedGem;
  static constexpr float HAND_IDLE_DELAY = 3.f;

  struct Services {
    std::function<void()> conversionConfirm;
  };
  static void SetServices(Services services);
  static Services& CurrentServices();

  UILayer Layer() const override { return UILayer::DefaultLayer; }

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // --- what the screen shows (automation and tests) ---
  const JackpotTicker& Jackpots() const { return mJackpots; }
  const NoticeBoard& Notices() const { return mNoticeBoard; }
  const PigGauge& Pig() const { return mPigGauge; }
  SlotController* Slot() const;

  // The spin request of both spin buttons: a token is needed.
  void RequestSpin();

 protected:
  void OnDestroy() override;

 private:
  void BindElements();
  void ApplyPackALayout();
  void BindButtons();
  void RegisterFlyTargets();

  // --- opening ---
  void RefreshAll();
  void StartJackpots();
  void SubscribeEvents();
  void UnsubscribeEvents();

  // --- buttons ---
  void StartSpin();
  void OnTokenClick();
  void OnGoldClick();
  void OnCashClick();
  void OnAmazonClick();

  // --- events ---
  void OnCashChanged(const CashChangedEvent& e);
  void OnGoldChanged(const GoldChangedEvent& e);
  void OnAmazonChanged(const AmazonChangedEvent& e);
  void OnKeyChanged(const KeyChangedEvent& e);
  void OnTokenChanged(const TokenChangedEvent& e);
  void OnPigProgressChanged(const PigProgressChangedEvent& e);
  void OnGiftBoxGemChanged(const GiftBoxGemChangedEvent& e);
  void OnDiamondChanged(const DiamondChangedEvent& e);
  void OnBackgroundChanged(const BackgroundChangedEvent& e);
  void OnSlotReward(const SlotRewardEvent& e);
  void OnGuideRequest(const GuideRequestEvent& e);
  void OnGuideClick(const GuideClickEvent& e);

  void RefreshKeys();
  void RefreshTokens();
  void RefreshDiamonds();
  void RefreshGiftBox();
  void RefreshBackground();
  void HideRewardPanel();
  void UpdateCountdown();

  // --- guides ---
  void CheckSpinHint();
  engine::Routine WaitIdleThenShowHand();
  void CheckCashOutGuide(bool amazon);
  engine::Routine WaitThenOpenCashOutGuide(bool amazon);
  bool IsReelsAtRest() const;
  bool IsGuideShowing() const;

  static GameData* UserData();
  static bool IsPackB();
  static void Open(const char* className);

  // --- elements ---
  engine::Weak<SlotController> mSlot;
  engine::Weak<engine::Image> mBg;
  engine::Weak<engine::Button> mSettingBtn;
  engine::Weak<engine::Button> mGoldBtn, mCashBtn, mAmazonBtn;
  engine::Weak<engine::Text> mGoldText, mCashText, mAmazonText;
  engine::Weak<engine::GameObject> mGoldIcon, mCashIcon, mAmazonIcon;
  std::array<engine::Weak<engine::Text>, JackpotTicker::COUNT> mJackpotTexts;
  std::array<engine::Weak<engine::GameObject>, KEY_SLOTS> mKeyIcons;
  engine::Weak<engine::Button> mKeyBtn, mShopBtn;
  engine::Weak<engine::Text> mTokenText, mCountdownText;
  engine::Weak<engine::GameObject> mCountdownGroup;
  engine::Weak<engine::Button> mTokenBtn, mPigBtn;
  engine::Weak<engine::Button> mSpinBtn, mSlotBtn;
  engine::Weak<engine::GameObject> mSpinLabel, mHand;
  std::array<engine::Weak<engine::GameObject>, DIAMOND_SLOTS> mDiamonds;
  engine::Weak<engine::Image> mGiftProgress;
  engine::Weak<engine::GameObject> mGiftIcon;
  engine::Weak<engine::Button> mGiftRuleBtn;
  engine::Weak<engine::Text> mRewardGoldText, mRewardCashText, mRewardAmazonText;

  JackpotTicker mJackpots;
  NoticeBoard mNoticeBoard;
  PigGauge mPigGauge;
  bool mIsCheckingGuide = false;
  engine::RoutineHandle mHandCheck;
};
