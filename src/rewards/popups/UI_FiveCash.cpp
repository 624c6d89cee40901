/*
 * Offers a spin's cash multiplied for a claim or plain for closing, and pays one of the two.
 * OnOpen decides whether an ad is needed and fills the texts and bars. A claim reaches Claim
 * directly or through the ad's callback, and both claiming and closing end in Pay, which credits
 * the cash and publishes the spin's result. mPaid, reset on each open, blocks a second payment.
 */
#include "rewards/popups/UI_FiveCash.h"

#include "ads/IAdPolicy.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "engine/tween/TweenService.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/popups/CashCardGoal.h"
#include "ui/AudioManager.h"

namespace {

constexpr std::string_view FIVE_CASH_WINDOW = "UI_FiveCash";

}  // namespace

void UI_FiveCash::OnInit() {
  engine::GameObject& root = gameObject();
  mNumText = UIUtil::RequireChild<engine::Text>(root, "Base/Num", FIVE_CASH_WINDOW);
  mIcon = UIUtil::RequireObject(root, "Base/Icon", FIVE_CASH_WINDOW);
  mClaimText = UIUtil::RequireChild<engine::Text>(root, "Base/ClaimBtn/Text", FIVE_CASH_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/ClaimBtn/Ad", FIVE_CASH_WINDOW);
  mCurrent = UIUtil::RequireChild<engine::Image>(root, "Base/ProgressBg/Current", FIVE_CASH_WINDOW);
  mAfter = UIUtil::RequireChild<engine::Image>(root, "Base/ProgressBg/After", FIVE_CASH_WINDOW);
  mProgressText = UIUtil::RequireChild<engine::Text>(root, "Base/ProgressBg/Text", FIVE_CASH_WINDOW);
  mClaimBtn = UIUtil::BindChildButton(root, "Base/ClaimBtn", FIVE_CASH_WINDOW, [this] { OnClaimClicked(); });
  mCloseBtn = UIUtil::BindChildButton(root, "Base/CloseBtn", FIVE_CASH_WINDOW, [this] { OnCloseClicked(); });
  // The bar of the cash after the claim pulses for as long as the popup lives.
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  // Started here and not in OnOpen, so opening the popup again doesn't stack a second endless
  // pulse on the bar.
  if (engine::Image* after = mAfter.Get(); after && tweens)
    tweens->Fade(*after, 0.3f, 0.8f).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
}

void UI_FiveCash::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<FiveCashArgs>(message);
  if (!args) Log::Error("UI_FiveCash: 没有奖励参数");
  mArgs = args ? *args : FiveCashArgs{};
  mPaid = false;
  AudioManager::Instance().PlaySoundOnce("five_cash", false);

  reward_parts::SetActive(mClaimBtn, true);
  // The first five-cash popup of the player's life is claimed without an ad
  // and has no close button.
  mNeedsAd = Prefs::GetBool(HAS_SHOW_KEY);
  reward_parts::OfferClaim(mAdIcon, mClaimText, mCloseBtn, mNeedsAd);
  Prefs::SetBool(HAS_SHOW_KEY, true);

  const long long claimed = static_cast<long long>(mArgs.RewardCash) * RATE;
  reward_parts::SetText(mNumText, MoneyFormat::GetCashText(claimed, false));

  const GameData* data = PlayerDataManager::Instance().Data();
  // Without player data the balance counts as 0, and the bars show the claim alone.
  const int cash = data ? data->Cash : 0;
  const long long after = cash + claimed;
  const CashOutStanding standing = CashOutStanding::Current();
  // With cash 100 and a reward of 40, claimed is 200 and after is 300. For unaffordable cards of
  // 200, 500 and 1000 the walk ends at the second, so the goal is 500 and the bars fill to 0.2 and
  // 0.6.
  mGoal = CashCardGoal::ForFiveCash(standing.CashCards, static_cast<int>(after), standing.NewPlayerGoal);
  reward_parts::SetFill(mCurrent, CashCardGoal::Share(cash, mGoal));
  reward_parts::SetFill(mAfter, CashCardGoal::Share(after, mGoal));
  reward_parts::SetText(mProgressText,
                        MoneyFormat::GetCashText(after, true) + "/" + MoneyFormat::GetCashText(mGoal, true));
}

void UI_FiveCash::OnClaimClicked() {
  if (mPaid) return;
  if (!mNeedsAd) {
    Claim();
    return;
  }
  // An ad that cannot be shown leaves the popup open (the policy shows its tip).
  engine::Weak<UI_FiveCash> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_FiveCash* window = self.Get()) window->Claim();
      },
      "spin获取5倍现金奖励", AdPlacement::game);
}

void UI_FiveCash::Claim() {
  // Checked again because mPaid is set in Pay, not on the tap: while an ad is pending, a second
  // tap or a close still gets through, and the popup may be paid by the time this runs.
  if (mPaid) return;
  Pay(mArgs.RewardCash * RATE);
  Close();
}

void UI_FiveCash::OnCloseClicked() {
  if (mPaid) return;
  Close();
  IAdPolicy::Current().ShowInterstitial({}, "关闭5cash", AdPlacement::game);
  // The plain amount, without RATE: a reward of 40 pays 40 here and 200 through Claim.
  Pay(mArgs.RewardCash);
}

void UI_FiveCash::Pay(int cash) {
  // Set before the credit and the event, so whatever these trigger already finds the popup paid.
  mPaid = true;
  PlayerDataManager::Instance().AddRewardWithFlight(RewardType::Cash, cash,
                                                    reward_parts::FlightStart(mIcon, gameObject()));
  SlotRewardEvent event;
  event.Gold = mArgs.RewardGold;
  // Reports the cash actually paid, multiplied or plain. Gold and Amazon are passed on from the
  // arguments; this method credits cash alone.
  event.Cash = cash;
  event.Amazon = mArgs.RewardAmazon;
  EventBus::Instance().Publish(event);
}
