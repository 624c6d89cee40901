/*
 * Shows a prize with two ways to take it and pays it once, plain or multiplied. OnInit finds the
 * elements and lays out the labels; OnOpen then resets the strip and fills the labels around the
 * rate in mArgs, so the outcome is fixed before anything moves. The close button leads through an
 * interstitial to the plain amount, the other button through a rewarded video to RunStrip and
 * ShowResult. Both paths end in Pay, where mPaid stops a second payment. Callbacks hold the window
 * weakly, since it may be gone when they run.
 */
#include "rewards/multiplier/UI_MultiplicityReward.h"

#include "ads/IAdPolicy.h"
#include "core/EnumNames.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/multiplier/MultiplierStrip.h"
#include "rewards/popups/MultiplierShow.h"
#include "ui/SpriteLoader.h"

namespace {

constexpr std::string_view MULTIPLIER_WINDOW = "UI_MultiplicityReward";

// Also handed to CountUp as its formatter, so the number keeps its plus sign while it runs up.
std::string PlusAmount(int value) { return "+" + std::to_string(value); }

// The multipliers the strip shows: the message's list, or (a message without
// one, as the edition-B wheel sends) the gold row of the multiplier table;
// empty when neither has five.
std::vector<int> StripRates(const MultiplicityRewardArgs& args) {
  if (MultiplierStrip::CanFill(args.Rates)) return args.Rates;
  // The reward type's own row comes before the gold row. A row with fewer than five multipliers
  // counts as missing, so the search goes on.
  if (const EEDataManager* tables = GameTables::Get())
    if (const auto* row = tables->GetRecord<MultiplicityRewardCommon_Record>(std::string(EnumName(args.RewardType))))
      if (MultiplierStrip::CanFill(row->RandomRate())) return row->RandomRate();
  if (const EEDataManager* tables = GameTables::Get())
    if (const auto* row = tables->GetRecord<MultiplicityRewardCommon_Record>("Gold"))
      if (MultiplierStrip::CanFill(row->RandomRate())) return row->RandomRate();
  return {};
}

}  // namespace

// --- set-up ---

void UI_MultiplicityReward::OnInit() {
  engine::GameObject& root = gameObject();
  mBase = UIUtil::RequireObject(root, "Base", MULTIPLIER_WINDOW);
  mStrip = UIUtil::RequireObject(root, "Base/StripBg/Strip", MULTIPLIER_WINDOW);
  mReward = UIUtil::RequireChild<engine::Image>(root, "Base/Reward", MULTIPLIER_WINDOW);
  mNumText = UIUtil::RequireChild<engine::Text>(root, "Base/Num", MULTIPLIER_WINDOW);
  mResultText = UIUtil::RequireChild<engine::Text>(root, "Base/Result", MULTIPLIER_WINDOW);
  mMoreBtn = UIUtil::RequireObject(root, "Base/MoreBtn", MULTIPLIER_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/MoreBtn/Ad", MULTIPLIER_WINDOW);
  mMoreText = UIUtil::RequireChild<engine::Text>(root, "Base/MoreBtn/Text", MULTIPLIER_WINDOW);
  UIUtil::BindChildButton(root, "Base/MoreBtn", MULTIPLIER_WINDOW, [this] { OnMoreClicked(); });
  mCloseBtn = UIUtil::BindChildButton(root, "Base/CloseBtn", MULTIPLIER_WINDOW, [this] { OnCloseClicked(); });
  BuildLabels();
}

// Makes the row of labels once. The template itself becomes label 0, so a full row needs 30
// copies; if copying fails the row is just shorter, and OnOpen fills only the labels that exist.
void UI_MultiplicityReward::BuildLabels() {
  engine::GameObject* strip = mStrip.Get();
  engine::GameObject* label = strip ? UIUtil::RequireObject(*strip, "Label", MULTIPLIER_WINDOW) : nullptr;
  if (!label) return;
  // All positions are measured from the template's own place. Label 2 lies at first.x + 262 and
  // label 27 at first.x + 3537, so moving the strip by STOP_X = -3275 brings label 27 exactly to
  // where label 2 was.
  const engine::Vec2 first = label->transform().anchoredPosition();
  std::vector<engine::GameObject*> labels{label};
  for (int i = 1; i < MultiplierStrip::LABEL_COUNT; ++i) {
    engine::GameObject* copy = reward_parts::CopyBeside(*label);
    if (!copy) break;
    copy->SetName("Label" + std::to_string(i));
    labels.push_back(copy);
  }
  for (size_t i = 0; i < labels.size(); ++i) {
    labels[i]->transform().SetAnchoredPosition(
        {first.x + static_cast<float>(i) * MultiplierStrip::LABEL_WIDTH, first.y});
    mLabels.emplace_back(UIUtil::RequireChild<engine::Text>(*labels[i], "Text", MULTIPLIER_WINDOW));
  }
}

// --- opening ---

void UI_MultiplicityReward::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<MultiplicityRewardArgs>(message);
  if (!args) Log::Error("UI_MultiplicityReward: 没有奖励参数");
  mArgs = args ? *args : MultiplicityRewardArgs{};
  mPaid = false;
  mRates = StripRates(mArgs);

  if (engine::Text* result = mResultText.Get()) result->gameObject().SetActive(false);

  if (engine::GameObject* strip = mStrip.Get()) {
    // A slide left from an earlier opening would go on moving the strip after the reset below.
    // RunStrip sets this transform as the sequence's target so that it can be found here.
    if (engine::TweenService* tweens = UIAnimUtil::TweenService()) tweens->KillTarget(&strip->transform());
    const engine::Vec2 at = strip->transform().anchoredPosition();
    strip->transform().SetAnchoredPosition({0, at.y});
  }
  engine::Random& random = GameUtil::Random();
  // The labels are only a display of mArgs.Rate; the random numbers choose the multipliers around
  // it and have no effect on the prize. With an empty mRates every text is "X?".
  const std::vector<std::string> texts =
      MultiplierStrip::Labels(mArgs.Rate, mRates, [&random](int count) { return random.Range(0, count); });
  for (size_t i = 0; i < mLabels.size() && i < texts.size(); ++i)
    if (engine::Text* label = mLabels[i].Get()) label->SetText(texts[i]);

  // Without five multipliers there is no strip to run: only the plain amount is offered.
  if (mRates.empty()) Log::Error("UI_MultiplicityReward: 倍率列表不足5个，无法转动");
  if (engine::GameObject* more = mMoreBtn.Get()) more->SetActive(!mRates.empty());
  reward_parts::OfferClaim(mAdIcon, mMoreText, mCloseBtn, true);

  if (engine::Image* reward = mReward.Get())
    reward->SetSprite(
        SpriteLoader::GetSprite("MultiplicityReward", "reward_" + std::string(EnumName(mArgs.RewardType))));
  if (engine::Text* num = mNumText.Get()) num->SetText(PlusAmount(mArgs.RewardNum));
}

// Labels whose text object is gone are skipped, so an index in the result matches the strip
// position only while all labels exist.
std::vector<std::string> UI_MultiplicityReward::LabelTexts() const {
  std::vector<std::string> texts;
  for (const auto& label : mLabels)
    if (const engine::Text* t = label.Get()) texts.push_back(t->text());
  return texts;
}

// --- buttons ---

void UI_MultiplicityReward::OnCloseClicked() {
  engine::Weak<UI_MultiplicityReward> self(this);
  // Given to the ad call in both callback places, so the plain amount is paid by whichever one
  // runs; if both do, mPaid lets only the first payment through.
  auto takePlain = [self] {
    UI_MultiplicityReward* window = self.Get();
    if (!window) return;
    window->Close();
    window->Pay(window->mArgs.RewardNum);
  };
  IAdPolicy::Current().ShowInterstitial(takePlain, "放弃多倍奖励" + std::string(EnumName(mArgs.RewardType)),
                                        GameUtil::GetAdPlacement(mArgs.OpenBy), takePlain);
}

void UI_MultiplicityReward::OnMoreClicked() {
  engine::Weak<UI_MultiplicityReward> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_MultiplicityReward* window = self.Get()) window->RunStrip();
      },
      "多倍奖励" + std::string(EnumName(mArgs.RewardType)), GameUtil::GetAdPlacement(mArgs.OpenBy));
}

// Runs once the rewarded video calls back. Closing has to be blocked from here on: a tap on it
// could pay the plain amount first, and mPaid would then turn the multiplied payment away.
void UI_MultiplicityReward::RunStrip() {
  if (engine::GameObject* more = mMoreBtn.Get()) more->SetActive(false);
  if (engine::Button* close = mCloseBtn.Get()) close->SetInteractable(false);
  engine::GameObject* strip = mStrip.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::Weak<UI_MultiplicityReward> self(this);
  auto stopped = [self] {
    if (UI_MultiplicityReward* window = self.Get()) window->ShowResult();
  };
  // The video has been watched by now, so without a strip or tweens the result follows at once and
  // only the animation is lost.
  if (!strip || !tweens) {
    stopped();
    return;
  }
  engine::RectTransform& rect = strip->transform();
  // From x = 0 the strip slides to -3295 in three seconds, 20 units too far, then settles back to
  // -3275 in one second.
  tweens->CreateSequence()
      .Append(tweens->AnchorPosX(rect, MultiplierStrip::STOP_X - MultiplierStrip::OVERSHOOT, SLIDE_TIME)
                  .SetEase(engine::Ease::InOutSine))
      .Append(tweens->AnchorPosX(rect, MultiplierStrip::STOP_X, SETTLE_TIME).SetEase(engine::Ease::OutSine))
      .SetTarget(&rect)
      .OnComplete(stopped);
}

// Pays and closes after the strip has stopped. The multiplied path is a chain of callbacks: the
// result show, then payAndCount, then the count-up, then closeLater, which waits CLOSE_PAUSE
// before closing.
void UI_MultiplicityReward::ShowResult() {
  engine::Weak<UI_MultiplicityReward> self(this);
  const int rate = mArgs.Rate;
  // A rate of 1 changes nothing, so there is no result text or count-up, just a short pause before
  // the plain amount is paid.
  if (rate == 1) {
    MultiplierShow::AfterRealtime(gameObject(), PLAIN_PAY_PAUSE, [self] {
      UI_MultiplicityReward* window = self.Get();
      if (!window) return;
      window->Pay(window->mArgs.RewardNum);
      window->Close();
    });
    return;
  }
  engine::Text* result = mResultText.Get();
  engine::GameObject* base = mBase.Get();
  // For example, 200 at rate 3 pays 600, and the amount text counts from +200 to +600.
  const int paid = mArgs.RewardNum * rate;
  auto closeLater = [self] {
    if (UI_MultiplicityReward* window = self.Get())
      MultiplierShow::AfterRealtime(window->gameObject(), MultiplierShow::CLOSE_PAUSE, [self] {
        if (UI_MultiplicityReward* w = self.Get()) w->Close();
      });
  };
  auto payAndCount = [self, paid, closeLater] {
    UI_MultiplicityReward* window = self.Get();
    if (!window) return;
    // Paid before the count-up starts, so the prize does not depend on that animation reaching its
    // end.
    window->Pay(paid);
    if (engine::Text* num = window->mNumText.Get())
      MultiplierShow::CountUp(*num, window->mArgs.RewardNum, paid, PlusAmount, closeLater);
    else
      closeLater();
  };
  // The show needs both the text and the panel; without either, the prize is still paid and
  // counted up.
  if (!result || !base) {
    payAndCount();
    return;
  }
  MultiplierShow::Play(*result, rate, base->transform(), payAndCount, {});
}

// Both paths pay through here, and OnOpen clears mPaid for the next prize. The flight starts at
// the reward image, or at the window itself when the image is gone.
void UI_MultiplicityReward::Pay(int amount) {
  if (mPaid) return;  // a prize is paid once
  mPaid = true;
  engine::Image* reward = mReward.Get();
  PlayerDataManager::Instance().AddRewardWithFlight(
      mArgs.RewardType, amount,
      reward ? reward->gameObject().transform().position() : gameObject().transform().position());
  // Carries the amount really paid, which after a multiplier differs from the one the chest was
  // opened with.
  if (mArgs.OpenBy == RewardSource::DrawBox) EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{amount});
}

// Stops the show on the same three elements ShowResult gave it; an element already gone is passed
// as null.
void UI_MultiplicityReward::OnClose() {
  engine::GameObject* base = mBase.Get();
  MultiplierShow::Stop(mResultText.Get(), base ? &base->transform() : nullptr, mNumText.Get());
}
