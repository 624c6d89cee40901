/*
 * Shows the state of the player's piggy bank and opens it for an ad or for gold. OnOpen loads the
 * level rows into mBank and Refresh draws the whole window from them and the player's record. Both
 * buttons lead to OpenPiggy, which lets mBank change the record, announces the change, closes this
 * window and passes the cash to UI_AutoGet. The record and the rows can each be missing, so the
 * methods that use them check first.
 */
#include "rewards/piggybank/UI_PigReward.h"

#include <string>

#include "ads/IAdPolicy.h"
#include "analytics/StatisticsManager.h"
#include "config/LanguageManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/popups/UI_AutoGet.h"
#include "ui/AudioManager.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view PIG_WINDOW = "UI_PigReward";

GameData* PigPlayer() { return PlayerDataManager::Instance().Data(); }

}  // namespace

void UI_PigReward::OnInit() {
  engine::GameObject& root = gameObject();
  // The two opening buttons are kept because Refresh shows, hides and moves them; the close button
  // is only bound.
  mAdBtn = UIUtil::BindChildButton(root, "Base/Btn1", PIG_WINDOW, [this] { OnAdClicked(); });
  mAdText = UIUtil::RequireChild<engine::Text>(root, "Base/Btn1/Text", PIG_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/Btn1/Icon", PIG_WINDOW);
  mGoldBtn = UIUtil::BindChildButton(root, "Base/Btn2", PIG_WINDOW, [this] { OnGoldClicked(); });
  mGoldText = UIUtil::RequireChild<engine::Text>(root, "Base/Btn2/Text", PIG_WINDOW);
  mGoldIcon = UIUtil::RequireObject(root, "Base/Btn2/Icon", PIG_WINDOW);
  mFull = UIUtil::RequireObject(root, "Base/Full", PIG_WINDOW);
  mCoinFrame = UIUtil::RequireObject(root, "Base/ProgressBg", PIG_WINDOW);
  mCoinBar = UIUtil::RequireChild<engine::Image>(root, "Base/ProgressBg/Progress", PIG_WINDOW);
  mCoinText = UIUtil::RequireChild<engine::Text>(root, "Base/ProgressBg/Text", PIG_WINDOW);
  mLevelText = UIUtil::RequireChild<engine::Text>(root, "Base/LvBg/Lv", PIG_WINDOW);
  mLevelBar = UIUtil::RequireChild<engine::Image>(root, "Base/LvBg/ProgressBg/Progress", PIG_WINDOW);
  mLevelBarText = UIUtil::RequireChild<engine::Text>(root, "Base/LvBg/ProgressBg/Text", PIG_WINDOW);
  mDesNow = UIUtil::RequireChild<engine::Text>(root, "Base/LvBg/Des/Now", PIG_WINDOW);
  mDesNext = UIUtil::RequireChild<engine::Text>(root, "Base/LvBg/Des/Next", PIG_WINDOW);
  mCondition = UIUtil::RequireObject(root, "Base/Condition", PIG_WINDOW);
  UIUtil::BindChildButton(root, "Base/CloseBtn", PIG_WINDOW, [this] { OnCloseClicked(); });
}

void UI_PigReward::OnOpen(const UIMessagePtr& /*message*/) {
  // The rows are read again on each opening. With none, Refresh leaves the template's contents as
  // they are and OpenPiggy does nothing.
  mBank = PigBank::FromTables();
  if (mBank.Empty()) Log::Error("UI_PigReward: 没有小猪等级配置 PigReward");
  Refresh();
}

void UI_PigReward::Refresh() {
  const GameData* data = PigPlayer();
  if (!data || mBank.Empty()) return;
  const PigLevel& row = mBank.Row(data->PigRewardLv);
  // At the last level this is the same row as the current one, so the bar and its text below keep
  // using that row's need.
  const PigLevel& next = mBank.NextRow(data->PigRewardLv);

  reward_parts::SetFill(mCoinBar, PigBank::CoinShare(data->CurPigRewardNum));
  reward_parts::SetText(mCoinText, MoneyFormat::GetCashText(row.RewardCash, false));
  reward_parts::SetText(mLevelText, std::to_string(data->PigRewardLv));
  reward_parts::SetFill(mLevelBar, mBank.LevelShare(data->PigRewardLv, data->TotalGetPigRewardCount));
  // The text isn't clamped as the bar is: 25 openings against a need of 20 read "25/20" beside a
  // full bar.
  reward_parts::SetText(mLevelBarText,
                        std::to_string(data->TotalGetPigRewardCount) + "/" + std::to_string(next.NeedOpenTimes));

  // Below the last level the next level's amount follows, set off in yellow.
  const bool last = mBank.IsLastLevel(data->PigRewardLv);
  // Below the last level this reads as the current amount, an arrow and the next amount, split
  // over two texts; at the last level only the current amount remains.
  reward_parts::SetText(mDesNow, MoneyFormat::GetCashText(row.RewardCash, true) + (last ? "" : " \u2192"));
  reward_parts::SetText(mDesNext, last ? std::string() : MoneyFormat::GetCashText(next.RewardCash, true));
  if (engine::Text* nextText = mDesNext.Get()) nextText->gameObject().SetActive(!last);

  reward_parts::SetText(mGoldText, std::to_string(row.CostGold));
  reward_parts::SetText(mAdText, LanguageManager::Instance().GetText("free"));
  if (engine::GameObject* icon = mGoldIcon.Get(); icon && mGoldText.Get())
    GameUtil::AlignIconAndText(*icon, *mGoldText.Get(), 0, -20);
  if (engine::GameObject* icon = mAdIcon.Get(); icon && mAdText.Get())
    GameUtil::AlignIconAndText(*icon, *mAdText.Get(), 20, 0);

  const bool full = PigBank::IsFull(data->CurPigRewardNum);
  // Gold is offered only while the piggy is full and the gold way is unused. This class sets
  // HasBuyPigReward but doesn't clear it.
  const bool goldWay = full && !data->HasBuyPigReward;
  reward_parts::SetActive(mFull, full);
  // The coin bar and the condition give way to the "Full" part when the piggy is full, so the two
  // states never show together.
  reward_parts::SetActive(mCoinFrame, !full);
  reward_parts::SetActive(mCondition, !full);
  if (engine::Button* ad = mAdBtn.Get()) {
    ad->gameObject().SetActive(full);
    engine::RectTransform& rect = ad->gameObject().transform();
    // Only x changes: 195 makes room for the gold button, and 0 is used when the ad button stands
    // alone. The y of the template is kept.
    rect.SetAnchoredPosition({goldWay ? AD_BUTTON_X_BESIDE_GOLD : AD_BUTTON_X_ALONE, rect.anchoredPosition().y});
  }
  if (engine::Button* gold = mGoldBtn.Get()) gold->gameObject().SetActive(goldWay);
}

// --- buttons ---

void UI_PigReward::OnAdClicked() {
  engine::Weak<UI_PigReward> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        UI_PigReward* window = self.Get();
        // The window may be gone when the ad ends; then nothing is tracked and the piggy stays
        // closed.
        if (!window) return;
        StatisticsManager::Instance().TrackPiggyBank(PiggyBankOpenBy::RewardedVideo);
        window->OpenPiggy();
      },
      "开启小猪奖励", AdPlacement::game);
}

void UI_PigReward::OnGoldClicked() {
  GameData* data = PigPlayer();
  // The gold way is offered for a full piggy, once a day.
  if (!data || mBank.Empty() || !PigBank::IsFull(data->CurPigRewardNum) || data->HasBuyPigReward) return;
  const int cost = mBank.Row(data->PigRewardLv).CostGold;
  // Too little gold shows a tip and changes nothing, so the player can still use the ad. A balance
  // equal to the cost is enough.
  if (data->Gold < cost) {
    TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("gold_not_enough"), 1.f);
    return;
  }
  StatisticsManager::Instance().TrackPiggyBank(PiggyBankOpenBy::Gold);
  // The gold is taken and the daily use marked before the piggy opens. The cost was read above,
  // since opening may raise the level and so change the row.
  PlayerDataManager::Instance().AddReward(RewardType::Gold, -cost, true);
  data->HasBuyPigReward = true;
  OpenPiggy();
}

void UI_PigReward::OnCloseClicked() { Close(); }

void UI_PigReward::OpenPiggy() {
  GameData* data = PigPlayer();
  if (!data || mBank.Empty()) return;
  AudioManager::Instance().PlaySoundOnce("levelup", false);
  // Open returns the cash of the level before any rise and empties the coins, so the amount must
  // be kept from this call and can't be looked up afterwards.
  const int cash = mBank.Open(*data);
  // Published after Open, so listeners read the emptied piggy and the new level.
  EventBus::Instance().PublishNew<PigProgressChangedEvent>();
  // From here on only the local cash and args are used, so nothing below depends on this window
  // still being there.
  CloseNow();
  auto args = std::make_shared<AutoGetArgs>();
  args->Type = RewardType::Cash;
  args->Num = cash;
  // The cash isn't added to the balance here; it travels in the arguments to UI_AutoGet.
  UIManager::Instance().OpenWindow("UI_AutoGet", std::move(args), {}, true);
}
