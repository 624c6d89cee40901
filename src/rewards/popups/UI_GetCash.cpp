/*
 * Runs the cash or Amazon prize popup from opening to payment. OnOpen copies the arguments, works
 * out the claim terms and the cash-out standing, and fills the panel from them. A click then leads
 * straight to Pay, through a rewarded video to the multiplied show and Pay, or through an
 * interstitial to a close with nothing paid. These paths share mDone, which turns clicks away once
 * the result is settled. Ad and tween callbacks hold weak pointers, since the window may be gone
 * when they arrive; OnClose ends the countdown and the animations.
 */
#include "rewards/popups/UI_GetCash.h"

#include <algorithm>
#include <cmath>

#include "ads/IAdPolicy.h"
#include "analytics/StatisticsManager.h"
#include "config/LanguageManager.h"
#include "core/EnumNames.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "engine/tween/TweenService.h"
#include "player/GameConst.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/popups/CashCardGoal.h"
#include "rewards/popups/MultiplierShow.h"
#include "ui/SpriteLoader.h"

namespace {

constexpr std::string_view GET_CASH_WINDOW = "UI_GetCash";

// Used for the still amount and for the steps of the count-up, so the text keeps one format when
// the number starts to run.
std::string CashAmount(int value) { return MoneyFormat::GetCashText(value, false); }

std::string CashProgressText(long long value, int goal) {
  return MoneyFormat::GetCashText(value, true) + "/" + MoneyFormat::GetCashText(goal, true);
}

// The suffix picks a matching pair from one atlas: "Amazon" gives Icon_Amazon and Card_Amazon. An
// element that is gone is skipped without affecting the other.
void SetCardSprites(const engine::Weak<engine::Image>& logo, const engine::Weak<engine::Image>& card,
                    const std::string& suffix) {
  const std::string atlas(GameConst::AtlasCashOutCard);
  if (engine::Image* l = logo.Get()) l->SetSprite(SpriteLoader::GetSprite(atlas, "Icon_" + suffix));
  if (engine::Image* c = card.Get()) c->SetSprite(SpriteLoader::GetSprite(atlas, "Card_" + suffix));
}

}  // namespace

// --- set-up ---

void UI_GetCash::OnInit() {
  engine::GameObject& root = gameObject();
  mBase = UIUtil::RequireObject(root, "Base", GET_CASH_WINDOW);
  mLogo = UIUtil::RequireObject(root, "Base/Logo", GET_CASH_WINDOW);
  mLogoImage = UIUtil::RequireChild<engine::Image>(root, "Base/Logo", GET_CASH_WINDOW);
  mCardImage = UIUtil::RequireChild<engine::Image>(root, "Base/Card", GET_CASH_WINDOW);
  mNumText = UIUtil::RequireChild<engine::Text>(root, "Base/Num", GET_CASH_WINDOW);
  mMultiplyGroup = UIUtil::RequireObject(root, "Base/MultiplyGroup", GET_CASH_WINDOW);
  mResultText = UIUtil::RequireChild<engine::Text>(root, "Base/Result", GET_CASH_WINDOW);
  mClaimText = UIUtil::RequireChild<engine::Text>(root, "Base/ClaimBtn/Text", GET_CASH_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/ClaimBtn/Ad", GET_CASH_WINDOW);
  mUnderLine = UIUtil::RequireObject(root, "Base/NoThanksBtn/UnderLineImage", GET_CASH_WINDOW);
  mAmazonDes = UIUtil::RequireObject(root, "Base/AmazonDes", GET_CASH_WINDOW);
  mCashGroup = UIUtil::RequireObject(root, "Base/CashGroup", GET_CASH_WINDOW);
  mCashDes = UIUtil::RequireChild<engine::Text>(root, "Base/CashGroup/Des", GET_CASH_WINDOW);
  mProgress = UIUtil::RequireChild<engine::Image>(root, "Base/CashGroup/ProgressBg/Progress", GET_CASH_WINDOW);
  mProgressText = UIUtil::RequireChild<engine::Text>(root, "Base/CashGroup/ProgressBg/Text", GET_CASH_WINDOW);
  mNewPlayer = UIUtil::RequireObject(root, "Base/NewPlayer", GET_CASH_WINDOW);
  mTimeText = UIUtil::RequireChild<engine::Text>(root, "Base/NewPlayer/Time", GET_CASH_WINDOW);
  mChannelIcon = UIUtil::RequireObject(root, "Base/NewPlayer/Channel", GET_CASH_WINDOW);
  mChannelImage = UIUtil::RequireChild<engine::Image>(root, "Base/NewPlayer/Channel", GET_CASH_WINDOW);
  mWalletText = UIUtil::RequireChild<engine::Text>(root, "Base/NewPlayer/Wallet", GET_CASH_WINDOW);
  mNewPlayerProgress = UIUtil::RequireChild<engine::Image>(root, "Base/NewPlayer/ProgressBg/Progress", GET_CASH_WINDOW);
  mClaimBtn = UIUtil::BindChildButton(root, "Base/ClaimBtn", GET_CASH_WINDOW, [this] { OnClaimClicked(); });
  mNoThanksBtn = UIUtil::BindChildButton(root, "Base/NoThanksBtn", GET_CASH_WINDOW, [this] { OnNoThanksClicked(); });
}

// --- opening ---

std::string UI_GetCash::RewardTypeName() const { return std::string(EnumName(mArgs.RewardType)); }

void UI_GetCash::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<GetCashArgs>(message);
  if (!args) Log::Error("UI_GetCash: 没有奖励参数");
  // Without arguments the popup opens on default ones, so nothing of the previous opening's prize
  // remains in mArgs.
  mArgs = args ? *args : GetCashArgs{};
  // Left set from the last opening, this flag would make both buttons dead.
  mDone = false;
  GameData* data = PlayerDataManager::Instance().Data();
  if (!data) return;
  StatisticsManager::Instance().TrackShowPage2(mArgs.RewardType);

  reward_parts::SetActive(mResultText, false);
  reward_parts::SetActive(mClaimBtn, true);
  reward_parts::SetActive(mUnderLine, true);
  // Decided before ShowCash sets FirstGetCash, so the claim terms are drawn from the player data
  // as it stood before this prize was shown.
  mClaim = CashClaim::For(mArgs.RewardType, mArgs.OpenBy, *data);
  const long long adAmount = static_cast<long long>(mArgs.RewardNum) * CashClaim::AD_RATE;
  reward_parts::SetText(mClaimText, mClaim.AdClaim ? MoneyFormat::GetCashText(adAmount, false)
                                                   : LanguageManager::Instance().GetText("claim"));
  reward_parts::OfferClaim(mAdIcon, mClaimText, mNoThanksBtn, mClaim.AdClaim);

  const bool cash = mArgs.RewardType == RewardType::Cash;
  // Must be read before the new-player header is switched below and before ShowCash, which takes
  // the goal from it.
  mStanding = CashOutStanding::Current();
  reward_parts::SetActive(mCashGroup, cash);
  reward_parts::SetActive(mAmazonDes, !cash);
  reward_parts::SetActive(mNewPlayer, cash && mStanding.IsNewPlayer);
  reward_parts::SetActive(mMultiplyGroup, mClaim.ShowMultiplierGroup);
  reward_parts::SetText(mNumText, CashAmount(mArgs.RewardNum));
  if (cash)
    ShowCash();
  else
    ShowAmazon();
  // Comes last because the logo is placed against the amount text, which has to be set by then.
  reward_parts::Align(mLogo, mNumText, 20, 0);
}

void UI_GetCash::ShowAmazon() { SetCardSprites(mLogoImage, mCardImage, "Amazon"); }

void UI_GetCash::ShowCash() {
  GameData* data = PlayerDataManager::Instance().Data();
  // Set as soon as a cash prize is shown, before any payment, so it stays set even if the player
  // then gives the prize up.
  data->FirstGetCash = true;
  SetCardSprites(mLogoImage, mCardImage, LanguageManager::Instance().GetMainPayChannel());
  // Copies the logo's sprite, so it has to follow SetCardSprites; earlier it would pick up the
  // previous picture.
  if (engine::Image* channel = mChannelImage.Get(); channel && mLogoImage.Get())
    channel->SetSprite(mLogoImage.Get()->sprite());

  // Nothing is credited yet, so the prize is added by hand. It is the face value: with 300 held
  // and a prize of 200 the progress shows 500, whatever an ad may add later.
  const int after = data->Cash + mArgs.RewardNum;
  if (mStanding.IsNewPlayer) {
    // The goal must be set before the header is filled, because ShowNewPlayerHeader reads mGoal
    // for its text and its bar.
    mGoal = mStanding.NewPlayerGoal;
    ShowNewPlayerHeader(after);
  } else {
    // The card is chosen from the cash held before this prize, while the bar is filled with the
    // total after it.
    mGoal = CashCardGoal::ForCashPopup(mStanding.CashCards, data->Cash, mStanding.NewPlayerGoal);
  }
  reward_parts::SetText(
      mCashDes, LanguageManager::Instance().GetText("get_money_window_text3", {MoneyFormat::GetCashText(mGoal, true)}));
  FillProgress(after);
}

void UI_GetCash::ShowNewPlayerHeader(int after) {
  reward_parts::SetText(mWalletText, CashProgressText(after, mGoal));
  reward_parts::Align(mChannelIcon, mWalletText, 20, 0);
  reward_parts::SetFill(mNewPlayerProgress, CashCardGoal::Share(after, mGoal));
  const engine::DateTime end = mStanding.NewPlayerActiveEndTime;
  engine::Weak<engine::Text> time = mTimeText;
  // The timer is registered under this window and goes on until OnClose removes it. It captures a
  // weak label and a copy of the end time, so a tick does not touch the window itself.
  UIUtil::AddTimer(this, 1, 0, [time, end] {
    if (engine::Text* t = time.Get()) t->SetText(TimeUtil::FormatCountdownHMS(end));
  });
}

// Shows an empty bar at first, then runs one value p from 0 to 1 and derives both the bar and the
// text from it, which keeps the two in step.
void UI_GetCash::FillProgress(int after) {
  const int goal = mGoal;
  reward_parts::SetText(mProgressText, CashProgressText(0, goal));
  reward_parts::SetFill(mProgress, 0);
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::Text* text = mProgressText.Get();
  // Without a tween service or a label to act as the tween's target, the final state is set at
  // once instead of leaving the bar at zero.
  if (!tweens || !text) {
    reward_parts::SetFill(mProgress, CashCardGoal::Share(after, goal));
    reward_parts::SetText(mProgressText, CashProgressText(after, goal));
    return;
  }
  // The label is the key of this tween. A fill still running from an earlier opening would
  // otherwise write to the same bar and text.
  tweens->KillTarget(text);
  // The getter and setter outlive this call, so the value they share lives on the heap and goes
  // away with them.
  auto share = std::make_shared<float>(0.f);
  engine::Weak<engine::Image> bar = mProgress;
  engine::Weak<engine::Text> label = mProgressText;
  tweens
      ->To(
          text, [share] { return *share; },
          [share, bar, label, after, goal](float p) {
            *share = p;
            // A goal of 0 or less would break the division and counts as reached. With after 300
            // and goal 1000, p = 0.5 gives a bar of 0.15 and a text amount of 150; a total above
            // the goal is held at a full bar.
            reward_parts::SetFill(bar, goal > 0 ? std::clamp(p * after / goal, 0.f, 1.f) : 1.f);
            reward_parts::SetText(label, CashProgressText(static_cast<long long>(std::trunc(p * after)), goal));
          },
          1.f, PROGRESS_FILL_TIME)
      .SetEase(engine::Ease::Linear);
}

// --- buttons ---

void UI_GetCash::OnClaimClicked() {
  if (mDone) return;
  // A free claim pays the face value and closes in the same click, with no ad and no multiplier
  // show.
  if (!mClaim.AdClaim) {
    Pay(mArgs.RewardNum);
    Close();
    return;
  }
  engine::Weak<UI_GetCash> self(this);
  // The first callback leads to the multiplied payment, the last one closes with nothing paid.
  // mDone stays false until one of them runs.
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_GetCash* window = self.Get()) window->ShowMultiplied();
      },
      "获取5倍现金奖励" + RewardTypeName(), GameUtil::GetAdPlacement(mArgs.OpenBy),
      [self] {
        if (UI_GetCash* window = self.Get()) window->CloseWithoutPaying();
      });
}

void UI_GetCash::OnNoThanksClicked() {
  if (mDone) return;
  engine::Weak<UI_GetCash> self(this);
  auto giveUp = [self] {
    if (UI_GetCash* window = self.Get()) window->CloseWithoutPaying();
  };
  // Both callbacks are the same function: whichever way the interstitial ends, the prize is given
  // up and the window closes.
  IAdPolicy::Current().ShowInterstitial(giveUp, "放弃现金奖励" + RewardTypeName(),
                                        GameUtil::GetAdPlacement(mArgs.OpenBy), giveUp);
}

void UI_GetCash::ShowMultiplied() {
  if (mDone) return;
  mDone = true;  // no second claim while the show runs
  reward_parts::SetActive(mNoThanksBtn, false);
  reward_parts::SetActive(mClaimBtn, false);
  if (engine::Button* noThanks = mNoThanksBtn.Get()) noThanks->SetInteractable(false);
  reward_parts::SetActive(mUnderLine, false);

  const int paid = mArgs.RewardNum * CashClaim::AD_RATE;
  engine::Weak<UI_GetCash> self(this);
  // Runs the amount from the face value up to the paid one. The logo is aligned again at each
  // step, because the text changes width as digits are added.
  auto countUp = [self, paid] {
    UI_GetCash* window = self.Get();
    engine::Text* num = window ? window->mNumText.Get() : nullptr;
    if (!num) return;
    MultiplierShow::CountUp(*num, window->mArgs.RewardNum, paid, [self](int value) {
      UI_GetCash* w = self.Get();
      if (w) reward_parts::Align(w->mLogo, w->mNumText, 20, 0);
      return CashAmount(value);
    });
  };
  // Pays first and closes after a pause, so the final amount stays readable. The window is looked
  // up again after the pause.
  auto payAndClose = [self, paid] {
    UI_GetCash* window = self.Get();
    if (!window) return;
    window->Pay(paid);
    MultiplierShow::AfterRealtime(window->gameObject(), MultiplierShow::CLOSE_PAUSE, [self] {
      if (UI_GetCash* w = self.Get()) w->Close();
    });
  };
  engine::Text* result = mResultText.Get();
  engine::GameObject* base = mBase.Get();
  // The show is decoration only: if its text or the panel is missing, the player is still paid,
  // just without the animation.
  if (!result || !base) {
    payAndClose();
    return;
  }
  MultiplierShow::Play(*result, CashClaim::AD_RATE, base->transform(), countUp, payAndClose);
}

// Credits the reward and starts its flight from the logo. It does not close the window; the
// callers do, at once for a free claim and after the pause for a multiplied one.
void UI_GetCash::Pay(int amount) {
  mDone = true;
  PlayerDataManager::Instance().AddRewardWithFlight(mArgs.RewardType, amount,
                                                    reward_parts::FlightStart(mLogo, gameObject()));
  // The event carries the amount really paid, so after a multiplied claim it is the multiplied
  // one.
  if (mArgs.OpenBy == RewardSource::DrawBox) EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{amount});
}

void UI_GetCash::CloseWithoutPaying() {
  mDone = true;
  // A prize from the draw box is reported even when given up, with 0 as its amount.
  if (mArgs.OpenBy == RewardSource::DrawBox) EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{0});
  Close();
}

void UI_GetCash::OnClose() {
  UIUtil::RemoveTimer(this);
  engine::GameObject* base = mBase.Get();
  // Stop receives the same text, panel and number that ShowMultiplied animates. The progress tween
  // is ended separately below, by the label it was started with.
  MultiplierShow::Stop(mResultText.Get(), base ? &base->transform() : nullptr, mNumText.Get());
  if (engine::TweenService* tweens = UIAnimUtil::TweenService())
    if (engine::Text* text = mProgressText.Get()) tweens->KillTarget(text);
}
