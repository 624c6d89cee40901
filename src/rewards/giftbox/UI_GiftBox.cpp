/*
 * Runs the four-chest gift window: chests are filled, shown face up, shuffled face down and opened
 * by a tap. OnOpen leads to Shuffle and OnShuffleDone, which frees the input and shows the
 * continue button. A tap goes through a rewarded video to OpenChest, which swaps the main panel
 * for the reward panel; collecting swaps them back and, after the fourth opening, leads to Finish.
 * mPrizes, mOpenedCount and mPrizesShown carry the state between these steps.
 */
#include "rewards/giftbox/UI_GiftBox.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <string>

#include "ads/IAdPolicy.h"
#include "analytics/StatisticsManager.h"
#include "config/PackSwitch.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"

namespace {

constexpr std::string_view GIFT_BOX_WINDOW = "UI_GiftBox";

template <class T>
T* GiftBoxChild(engine::GameObject& root, std::string_view path) {
  return UIUtil::RequireChild<T>(root, path, GIFT_BOX_WINDOW);
}

void BindGiftBoxButton(engine::GameObject& root, std::string_view path, std::function<void()> onClick) {
  if (auto* button = GiftBoxChild<engine::Button>(root, path)) UIUtil::BindButton(*button, std::move(onClick));
}

// Does nothing for an element that was not found or is gone.
void SetShown(const engine::Weak<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

std::string GiftBoxHeadlineText(const GiftBoxRewardData& prize) {
  const RewardType type = prize.Type();
  if (type == RewardType::Cash || type == RewardType::Amazon)
    return "+" + MoneyFormat::GetCashText(prize.Num, false);
  return "+" + MoneyFormat::FormatToken(prize.Num);
}

}  // namespace

// --- elements ---------------------------------------------------------------------------

void UI_GiftBox::OnInit() {
  engine::GameObject& root = gameObject();
  mMainPanel = UIUtil::RequireObject(root, "Base/MainPanel", GIFT_BOX_WINDOW);
  mRewardPanel = UIUtil::RequireObject(root, "Base/RewardPanel", GIFT_BOX_WINDOW);
  mCashTips = UIUtil::RequireObject(root, "Base/RewardPanel/GetCashTimesTips", GIFT_BOX_WINDOW);
  mContinueB = UIUtil::RequireObject(root, "Base/MainPanel/ContinueBtnB", GIFT_BOX_WINDOW);
  mContinueA = UIUtil::RequireObject(root, "Base/MainPanel/ContinueBtnA", GIFT_BOX_WINDOW);
  mChannel = UIUtil::RequireObject(root, "Base/MainPanel/Channel", GIFT_BOX_WINDOW);
  mChannelIcon = GiftBoxChild<engine::Image>(root, "Base/MainPanel/Channel/Icon");
  mProgress = GiftBoxChild<engine::Image>(root, "Base/MainPanel/ProgressBg/Progress");
  BindChests();
  BindGiftBoxButton(root, "Base/RewardPanel/CollectBtn", [this] { OnCollectClicked(); });
  BindGiftBoxButton(root, "Base/MainPanel/ContinueBtnB", [this] { OnContinueClicked(); });
  BindGiftBoxButton(root, "Base/MainPanel/ContinueBtnA", [this] { OnContinueClicked(); });
  // The item already in the window becomes view 0, the original that PrizeView copies when a chest
  // has more prizes.
  if (engine::GameObject* item = UIUtil::RequireObject(root, "Base/RewardPanel/AllReward/RewardItem", GIFT_BOX_WINDOW))
    mPrizeViews.push_back(std::make_unique<GiftBoxRewardItem>(*item));

  if (engine::Image* icon = mChannelIcon.Get()) icon->SetSprite(GameUtil::GetChannelIcon());
  SetShown(mChannel, PackSwitch::Instance().IsPackB());
}

void UI_GiftBox::BindChests() {
  engine::GameObject& root = gameObject();
  for (int i = 0; i < GiftBoxPrizes::CHEST_COUNT; ++i) {
    // Element names count from 1 and indices from 0: chest 0 is Box1.
    const std::string path = "Base/MainPanel/Boxes/Box" + std::to_string(i + 1);
    Chest& chest = mChests[i];
    chest.root = UIUtil::RequireObject(root, path, GIFT_BOX_WINDOW);
    chest.open = UIUtil::RequireObject(root, path + "/Open", GIFT_BOX_WINDOW);
    chest.close = UIUtil::RequireObject(root, path + "/Close", GIFT_BOX_WINDOW);
    chest.icon = GiftBoxChild<engine::Image>(root, path + "/Open/Icon");
    chest.text = GiftBoxChild<engine::Text>(root, path + "/Open/Text");
    // The button sits on the closed face, which ShowFaceUp hides, so a chest takes taps only while
    // it lies face down.
    BindGiftBoxButton(root, path + "/Close", [this, i] { OnChestClicked(i); });
  }
}

// --- opening ----------------------------------------------------------------------------

void UI_GiftBox::OnOpen(const UIMessagePtr& /*message*/) {
  // Raised before FillChests reads it: the first visit must count as 1 for FillChest to grant its
  // cash prize. Without a player record the count passed on is 0 and that prize is not given.
  if (GameData* data = PlayerDataManager::Instance().Data()) data->GetGiftTimes += 1;
  StatisticsManager::Instance().TrackEnterFourBox();

  SetShown(mMainPanel, true);
  SetShown(mRewardPanel, false);
  SetShown(mContinueB, false);
  SetShown(mContinueA, false);
  // The window object can be opened again, so the counters of the last visit are cleared; -1
  // stands for no chest opened yet.
  mOpenedCount = 0;
  mShownChest = -1;
  SetProgress(0);

  // Must come before ShowFaceUp, which reads the headline from mPrizes.
  FillChests();
  for (int i = 0; i < GiftBoxPrizes::CHEST_COUNT; ++i) ShowFaceUp(i);

  // Recorded on the first opening only. Shuffles and the swap in OpenChest move chests between
  // these same places, so later visits reuse them. The centre is their average: x values -3, -1, 1
  // and 3 give 0.
  if (!mHomesRecorded) {
    engine::Vec3 sum{};
    for (int i = 0; i < GiftBoxPrizes::CHEST_COUNT; ++i) {
      if (engine::GameObject* chest = mChests[i].root.Get()) mHomes[i] = chest->transform().position();
      sum = sum + mHomes[i];
    }
    CenterPos = sum * (1.f / GiftBoxPrizes::CHEST_COUNT);
    mHomesRecorded = true;
  }

  if (engine::TweenService* tweens = UIAnimUtil::TweenService()) {
    // Drops a sequence left from an earlier opening, such as the delayed Finish, which has the
    // same target.
    tweens->KillTarget(this);
    tweens->CreateSequence().AppendInterval(PRESENT_TIME).AppendCallback([this] { Shuffle(); }).SetTarget(this);
  } else {
    Shuffle();
  }
}

void UI_GiftBox::FillChests() {
  const EEDataManager* tables = GameUtil::DataManager();
  std::vector<const GiftBox_Record*> rows;
  // Without tables or a record list the rows stay empty, and every chest is then empty too.
  if (tables) rows = tables->GetRecordList<GiftBox_Record>().value_or(std::vector<const GiftBox_Record*>{});
  const GameData* data = PlayerDataManager::Instance().Data();
  GiftBoxPrizes::Player player;
  player.balance = [](RewardType type) { return PlayerDataManager::Instance().GetRewardNum(type); };
  player.packB = PackSwitch::Instance().IsPackB();
  player.giftTimes = data ? data->GetGiftTimes : 0;
  // The chests draw independently from the same rows, so two may hold equal prizes. The index
  // matters because chest 0 has the first-visit prize.
  for (int k = 0; k < GiftBoxPrizes::CHEST_COUNT; ++k) mPrizes[k] = GiftBoxPrizes::FillChest(k, rows, player);
}

void UI_GiftBox::ShowFaceUp(int i) {
  Chest& chest = mChests[i];
  SetShown(chest.open, true);
  SetShown(chest.close, false);
  // Null for an empty chest, which then gets the Empty icon and a blank text.
  const GiftBoxRewardData* headline = GiftBoxPrizes::Headline(mPrizes[i]);
  if (engine::Image* icon = chest.icon.Get())
    icon->SetSprite(GameUtil::GetRewardIcon(headline ? headline->Type() : RewardType::Empty));
  if (engine::Text* text = chest.text.Get()) text->SetText(headline ? GiftBoxHeadlineText(*headline) : "");
}

void UI_GiftBox::ShowFaceDown(int i) {
  SetShown(mChests[i].open, false);
  SetShown(mChests[i].close, true);
}

// The chests flip, gather in the middle and spread to the homes in a random
// order; input stays blocked until they rest.
void UI_GiftBox::Shuffle() {
  GameUtil::SetUIInputBlocked(true);
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  // The homes not yet taken, in a fixed array: the shuffle may run while the reels turn.
  std::array<int, GiftBoxPrizes::CHEST_COUNT> free;
  std::iota(free.begin(), free.end(), 0);
  int freeCount = GiftBoxPrizes::CHEST_COUNT;
  for (int i = 0; i < GiftBoxPrizes::CHEST_COUNT; ++i) {
    // Draws homes without repeats: from {0, 1, 2, 3} a pick of 1 takes home 1, the copy closes the
    // gap to {0, 2, 3}, and the next draw covers only those three.
    const int pick = GameUtil::Random().Range(0, freeCount);
    const engine::Vec3 home = mHomes[free[pick]];
    std::copy(free.begin() + pick + 1, free.begin() + freeCount, free.begin() + pick);
    --freeCount;
    engine::GameObject* chest = mChests[i].root.Get();
    if (!chest) continue;
    engine::RectTransform& t = chest->transform();
    // Without tweens each chest flips and jumps to its new home at once.
    if (!tweens) {
      ShowFaceDown(i);
      t.SetPosition(home);
      continue;
    }
    // Stops a movement still running on this chest before the new one takes over its position and
    // width.
    tweens->KillTarget(chest);
    // The engine draws in the plane: the turn about the vertical axis is
    // drawn as the chest narrowing to an edge and widening again.
    engine::Sequence run = tweens->CreateSequence();
    // The faces are swapped at 0.7 s, when the chest has no width and the change can't be seen. It
    // widens by 0.9 s, reaches the centre at 1.2 s, waits until 1.4 s and is home at 1.6 s.
    run.AppendInterval(0.5f)
        .Append(tweens->ScaleX(t, 0.f, 0.2f))
        .AppendCallback([this, i] { ShowFaceDown(i); })
        .Append(tweens->ScaleX(t, 1.f, 0.2f))
        .Append(tweens->Move(t, CenterPos, 0.3f))
        .AppendInterval(0.2f)
        .Append(tweens->Move(t, home, 0.2f))
        .SetTarget(chest);
    // The sequences all last equally long, so the last chest's end stands for the whole shuffle.
    if (i == GiftBoxPrizes::CHEST_COUNT - 1) run.OnComplete([this] { OnShuffleDone(); });
  }
  // With no sequence to report its end, the shuffle is finished here, after every chest has been
  // placed.
  if (!tweens) OnShuffleDone();
}

// The counterpart of the block set at the start of Shuffle; the way out appears only now, so the
// window can't be left by it mid-shuffle.
void UI_GiftBox::OnShuffleDone() {
  GameUtil::SetUIInputBlocked(false);
  ShowContinueButton();
}

void UI_GiftBox::ShowContinueButton() {
  const bool packB = PackSwitch::Instance().IsPackB();
  SetShown(mContinueB, packB);
  SetShown(mContinueA, !packB);
}

void UI_GiftBox::SetProgress(float share) {
  if (engine::Image* progress = mProgress.Get()) progress->SetFillAmount(share);
}

// --- buttons ----------------------------------------------------------------------------

void UI_GiftBox::OnChestClicked(int i) {
  if (i < 0 || i >= GiftBoxPrizes::CHEST_COUNT) return;
  // The window may be gone by the time the video's callback runs; the weak handle then yields null
  // and no chest is opened.
  engine::Weak<UI_GiftBox> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self, i] {
        if (UI_GiftBox* w = self.Get()) w->OpenChest(i);
      },
      "获取四宝箱奖励", AdPlacement::box4);
}

void UI_GiftBox::OpenChest(int i) {
  StatisticsManager::Instance().TrackFourBox();
  // Raised before the pack B test below, which therefore knows the first opening by the value 1.
  ++mOpenedCount;
  // In pack B the first chest opened always reveals chest 0's prizes: chest 0
  // takes the tapped chest's place.
  if (PackSwitch::Instance().IsPackB() && mOpenedCount == 1 && i != 0) {
    engine::GameObject* tapped = mChests[i].root.Get();
    engine::GameObject* first = mChests[0].root.Get();
    if (tapped && first) {
      // The two chests trade places. If chest 2 is tapped, chest 0 appears there, and chest 2
      // moves to chest 0's old place, still closed and with its own prizes.
      const engine::Vec3 place = tapped->transform().position();
      tapped->transform().SetPosition(first->transform().position());
      first->transform().SetPosition(place);
    }
    // From here on the tap counts as chest 0, the one FillChest gives the large cash prize on a
    // first visit.
    i = 0;
  }
  mShownChest = i;
  ShowFaceUp(i);

  const std::vector<GiftBoxRewardData>& prizes = mPrizes[i];
  // Counts the views filled, not the prizes walked, so a prize left out makes no gap in the row or
  // in the delays.
  size_t shown = 0;
  for (const GiftBoxRewardData& prize : prizes) {
    RewardType type = prize.Type();
    // The physical prize is drawn only now, at opening; the closed chest's headline still had the
    // general kind.
    if (type == RewardType::Giveaways) type = GameUtil::RandomGiveawayPrize();
    // With every physical prize at its limit a giveaways prize has nothing to
    // give: it is left out rather than shown and paid as an empty reward.
    if (type == RewardType::Empty) continue;
    GiftBoxRewardItem& view = PrizeView(shown);
    if (engine::GameObject* v = view.View()) v->SetActive(true);
    // The rate is 1 because FillChest has already scaled the amount. The views pop in one after
    // another, at 0, 0.15, 0.3 s and so on.
    view.ShowPrize(type, prize.Num, 1.f, 0.15f * static_cast<float>(shown));
    ++shown;
  }
  // Hides views left over from a chest with more prizes: with three views and two prizes, view 2
  // goes.
  for (size_t j = shown; j < mPrizeViews.size(); ++j)
    if (engine::GameObject* v = mPrizeViews[j]->View()) v->SetActive(false);
  mPrizesShown = shown;

  SetShown(mMainPanel, false);
  SetShown(mRewardPanel, true);
  const GiftBoxRewardData* headline = GiftBoxPrizes::Headline(prizes);
  // Depends on the headline alone: an Amazon prize ahead of a cash one keeps the tip hidden.
  SetShown(mCashTips, headline && headline->Type() == RewardType::Cash);
}

// Grows the list up to index j, and views once made are kept for later chests. If no copy can be
// had, a bare child stands in; its missing icon and text are logged by the item's constructor. The
// items are held by pointer, so a returned reference outlives the list's growth.
GiftBoxRewardItem& UI_GiftBox::PrizeView(size_t j) {
  while (mPrizeViews.size() <= j) {
    engine::GameObject* original = mPrizeViews.empty() ? nullptr : mPrizeViews.front()->View();
    engine::GameObject* copy =
        original ? engine::Engine::Current().assets().Instantiate(*original, original->parent()) : nullptr;
    if (!copy) copy = &gameObject().AddChild("RewardItem");
    mPrizeViews.push_back(std::make_unique<GiftBoxRewardItem>(*copy));
  }
  return *mPrizeViews[j];
}

// The window keeps ownership of the items. The list is empty before the first opening and again
// once the prizes are collected.
std::vector<const GiftBoxRewardItem*> UI_GiftBox::ShownPrizes() const {
  std::vector<const GiftBoxRewardItem*> shown;
  for (size_t j = 0; j < mPrizesShown && j < mPrizeViews.size(); ++j) shown.push_back(mPrizeViews[j].get());
  return shown;
}

void UI_GiftBox::OnCollectClicked() {
  for (size_t j = 0; j < mPrizesShown && j < mPrizeViews.size(); ++j) mPrizeViews[j]->CollectPrize();
  // Cleared so that another tap on the collect button finds nothing left to pay.
  mPrizesShown = 0;
  SetShown(mMainPanel, true);
  SetShown(mRewardPanel, false);
  // A quarter for each opened chest: three opened fill 0.75 of the bar.
  SetProgress(static_cast<float>(mOpenedCount) * 0.25f);
  if (mOpenedCount < GiftBoxPrizes::CHEST_COUNT) return;
  if (engine::TweenService* tweens = UIAnimUtil::TweenService()) {
    // Leaves the full bar in view for half a second. Targeting the window lets the KillTarget in
    // OnOpen cancel a Finish still waiting.
    tweens->CreateSequence().AppendInterval(0.5f).AppendCallback([this] { Finish(); }).SetTarget(this);
  } else {
    Finish();
  }
}

// The bonus is separate from the chest prizes and is reached only when all four chests were opened
// and collected.
void UI_GiftBox::Finish() {
  Close();
  GameUtil::ShowRewardWindow(RewardType::Cash, BONUS_CASH, RewardSource::GiftBox, 0, {}, false);
}

void UI_GiftBox::OnContinueClicked() {
  engine::Weak<UI_GiftBox> self(this);
  // Passed for both callback arguments, so the window closes whichever one is called; a call after
  // the window is gone does nothing.
  auto close = [self] {
    if (UI_GiftBox* w = self.Get()) w->Close();
  };
  IAdPolicy::Current().ShowInterstitial(close, "放弃四宝箱奖励", AdPlacement::box4, close);
}

// --- closing ----------------------------------------------------------------------------

void UI_GiftBox::OnClose() {
  // The count is still that of this visit, as only the next OnOpen resets it; it is 0 when the
  // player left without opening a chest.
  StatisticsManager::Instance().TrackLeaveFourBox(mOpenedCount);
}
