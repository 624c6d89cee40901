/*
 * Runs one visit to the nine-chest game as a window. OnInit builds the chests and the prize row
 * once, OnOpen resets the visit's state, and PlayShow pops everything in and then lifts the mask.
 * A tap on a chest draws a prize from mPrizes, takes a key and hands kind and amount to the
 * BoxItem, after which RefreshButtons picks the ways to go on. The size of mVisitPrizes is also
 * the count of opened chests, so the draw must read it before the new prize is added. The claim
 * listener added in OnOpen is removed in OnClose.
 */
#include "rewards/ninebox/UI_DrawBox.h"

#include <algorithm>
#include <string>

#include "ads/IAdPolicy.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "rewards/RewardTracking.h"
#include "rewards/WindowParts.h"

namespace {

constexpr std::string_view DRAW_BOX_WINDOW = "UI_DrawBox";
constexpr int BOX_COLUMNS = 3;
// The chests of a visit after which the `ninebox` event is sent.
constexpr int NINEBOX_REPORTED_CHESTS[] = {1, 4, 7};

// Can be null, so callers check it; Keys() reads a missing record as no keys.
GameData* Player() { return PlayerDataManager::Instance().Data(); }
int Keys() {
  const GameData* data = Player();
  return data ? data->Key : 0;
}

void SetScale(const engine::Weak<engine::GameObject>& part, float scale) {
  if (engine::GameObject* p = part.Get()) p->transform().SetLocalScale({scale, scale, 1});
}

// Pops an element in: to 1.1, then back to 1.
engine::Sequence PopIn(engine::TweenService& tweens, engine::GameObject& part, float upTime, float delay) {
  // The delay is part of the sequence itself: with a delay of 0.2 and an upTime of 0.15 it lasts
  // 0.2 + 0.15 + 0.08 = 0.43 seconds.
  engine::Sequence pop = tweens.CreateSequence();
  pop.AppendInterval(delay)
      .Append(tweens.Scale(part.transform(), 1.1f, upTime))
      .Append(tweens.Scale(part.transform(), 1.f, 0.08f));
  return pop;
}

}  // namespace

// Gives null for an index outside the built chests, so OnRewardClaimed may pass mLastOpened while
// it is still -1.
BoxItem* UI_DrawBox::Box(int index) const {
  return index >= 0 && index < static_cast<int>(mBoxes.size()) ? mBoxes[index].get() : nullptr;
}

// --- elements bound -------------------------------------------------------------

void UI_DrawBox::OnInit() {
  engine::GameObject& root = gameObject();
  UIUtil::BindChildButton(root, "Main/ContinueBtn", DRAW_BOX_WINDOW, [this] { OnContinueClicked(); });
  UIUtil::BindChildButton(root, "Main/NoThanksBtn", DRAW_BOX_WINDOW, [this] { OnNoThanksClicked(); });
  UIUtil::BindChildButton(root, "Main/AdBtn", DRAW_BOX_WINDOW, [this] { OnAdClicked(); });
  mTopA = UIUtil::RequireObject(root, "Main/TopA", DRAW_BOX_WINDOW);
  mTop = UIUtil::RequireObject(root, "Main/Top", DRAW_BOX_WINDOW);
  reward_parts::SetActive(mTopA, true);
  reward_parts::SetActive(mTop, false);
  mKeyGroup = UIUtil::RequireObject(root, "Main/Keys", DRAW_BOX_WINDOW);
  // The children are numbered from 1 but the icons are stored from 0, so mKeyIcons[0] is "Key1".
  for (int i = 0; i < EXTRA_KEYS; ++i)
    mKeyIcons.emplace_back(
        UIUtil::RequireObject(root, "Main/Keys/Key" + std::to_string(i + 1) + "/Icon", DRAW_BOX_WINDOW));
  mAdBtn = UIUtil::RequireObject(root, "Main/AdBtn", DRAW_BOX_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Main/AdBtn/ADIcon", DRAW_BOX_WINDOW);
  mAdText = UIUtil::RequireChild<engine::Text>(root, "Main/AdBtn/Text", DRAW_BOX_WINDOW);
  mNoThanksBtn = UIUtil::RequireObject(root, "Main/NoThanksBtn", DRAW_BOX_WINDOW);
  mContinueBtn = UIUtil::RequireObject(root, "Main/ContinueBtn", DRAW_BOX_WINDOW);
  mMask = root.Child(2);

  const EEDataManager* tables = GameUtil::DataManager();
  // Missing tables and a missing record list both end as an empty prize list. The window still
  // opens then, and OnBoxClicked logs the failed draw without taking a key.
  auto rows = tables ? tables->GetRecordList<DrawBox_Record>() : std::nullopt;
  mPrizes.emplace(rows ? *rows : std::vector<const DrawBox_Record*>{}, &GameUtil::IsRewardShown);
  if (mPrizes->OtherRows().empty()) Log::Error("UI_DrawBox: DrawBox表缺少非金币奖励");
  BuildBoxes();
  BuildBestPrizeRow();
}

void UI_DrawBox::BuildBoxes() {
  engine::GameObject* first = UIUtil::RequireObject(gameObject(), "Main/Boxes/Box", DRAW_BOX_WINDOW);
  if (!first) return;
  const engine::Vec2 origin = first->transform().anchoredPosition();
  // One step is the chest's size plus a gap of 30. For a chest of 200 by 200 the step is 230, so i
  // = 4 falls in column 1 and row 1, at x + 230 and y - 230; y is reduced because rows run
  // downwards.
  const engine::Vec2 step = first->transform().Size() + engine::Vec2{30, 30};
  for (int i = 0; i < BOX_COUNT; ++i) {
    engine::GameObject* box = i == 0 ? first : reward_parts::CopyBeside(*first);
    if (!box) return;
    box->SetName("Box" + std::to_string(i + 1));
    box->transform().SetAnchoredPosition(
        {origin.x + step.x * static_cast<float>(i % BOX_COLUMNS), origin.y - step.y * static_cast<float>(i / BOX_COLUMNS)});
    // The index given to each chest is its place in mBoxes, which Box() relies on when the click
    // comes back.
    mBoxes.push_back(std::make_unique<BoxItem>(*box, i, [this](int index) { OnBoxClicked(index); }));
  }
}

void UI_DrawBox::BuildBestPrizeRow() {
  engine::Image* icon =
      UIUtil::RequireChild<engine::Image>(gameObject(), "Main/TopA/Rewards/Item/Icon", DRAW_BOX_WINDOW);
  if (!icon) return;
  engine::GameObject* item = icon->gameObject().parent();
  std::vector<RewardType> shown;
  for (const DrawBox_Record* row : mPrizes->Rows()) {
    // Names that don't parse all count as Empty, so together they take at most one cell.
    const RewardType type = UIUtil::ParseRewardType(row->Name()).value_or(RewardType::Empty);
    if (std::ranges::find(shown, type) != shown.end()) continue;
    // The template item serves the first kind and is copied for the later ones, so no unused
    // template is left over once a row exists.
    engine::GameObject* cell = shown.empty() ? item : reward_parts::CopyBeside(*item);
    if (!cell) return;
    if (auto* image = UIUtil::FindChild<engine::Image>(*cell, "Icon")) image->SetSprite(GameUtil::GetRewardIcon(type));
    shown.push_back(type);
  }
}

// --- opening --------------------------------------------------------------------

void UI_DrawBox::OnOpen(const UIMessagePtr& /*message*/) {
  RewardTracking::Current().TrackEnterNineBox();
  reward_parts::SetActive(mMask, true);
  mVisitPrizes.clear();
  mGoldCount = 0;
  mLastOpened = -1;
  mAwaitingPopup = false;
  for (const auto& box : mBoxes) {
    box->Reset();
    // Chests, header and keys start at scale 0; PlayShow has to bring them back to 1 on both of
    // its paths.
    if (engine::GameObject* b = box->Box()) b->transform().SetLocalScale({0, 0, 1});
  }
  // The keys are shown once the chests are closed again: a window reused
  // after a visit that opened all nine would otherwise hide the keys held.
  RefreshKeys();
  reward_parts::SetActive(mAdBtn, false);
  reward_parts::SetActive(mContinueBtn, false);
  reward_parts::SetActive(mNoThanksBtn, false);
  SetScale(mTopA, 0);
  SetScale(mKeyGroup, 0);
  UIUtil::AddEvent<DrawBoxRewardClaimedEvent>(this, [this](const DrawBoxRewardClaimedEvent& e) { OnRewardClaimed(e); });
}

void UI_DrawBox::PlayShow(std::function<void()> callback) {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::GameObject* header = mTopA.Get();
  engine::GameObject* keys = mKeyGroup.Get();
  // The tween can finish after the window is gone, so the window is held weakly. The caller's
  // callback runs in either case.
  engine::Weak<UI_DrawBox> self(this);
  const auto shown = [self, callback = std::move(callback)] {
    if (UI_DrawBox* w = self.Get()) reward_parts::SetActive(w->mMask, false);
    if (callback) callback();
  };
  // Without tweens or one of the parts there is no intro: everything goes straight to full size
  // and the callback runs at once, so the mask can't stay up.
  if (!tweens || !header || !keys) {
    SetScale(mTopA, 1);
    SetScale(mKeyGroup, 1);
    for (const auto& box : mBoxes)
      if (engine::GameObject* b = box->Box()) b->transform().SetLocalScale({1, 1, 1});
    shown();
    return;
  }
  engine::Sequence intro = tweens->CreateSequence();
  intro.Append(tweens->Scale(header->transform(), 1.1f, 0.3f)).Append(tweens->Scale(header->transform(), 1.f, 0.08f));
  // The header takes 0.3 + 0.08 = 0.38 seconds. Chest i starts at 0.38 + 0.1 * i, overlapping its
  // neighbours since each pop lasts 0.23, and the keys follow the ninth chest at 1.28 and end at
  // 1.51.
  const float chestsStart = intro.Duration();
  for (int i = 0; i < static_cast<int>(mBoxes.size()); ++i)
    if (engine::GameObject* b = mBoxes[i]->Box()) intro.Insert(chestsStart, PopIn(*tweens, *b, 0.15f, 0.1f * i));
  intro.Insert(chestsStart, PopIn(*tweens, *keys, 0.15f, 0.1f * BOX_COUNT));
  intro.OnComplete(shown);
}

void UI_DrawBox::PlayHide(std::function<void()> callback) {
  // Nothing is animated, so the callback has to run here at once.
  if (callback) callback();
}

// --- keys -----------------------------------------------------------------------

void UI_DrawBox::RefreshKeys() {
  const int keys = Keys();
  const bool chestsLeft = std::ranges::any_of(mBoxes, [](const auto& b) { return !b->IsOpen(); });
  reward_parts::SetActive(mKeyGroup, chestsLeft && keys > 0);
  // With two keys the first two icons show; with more than three all of them do.
  for (int i = 0; i < static_cast<int>(mKeyIcons.size()); ++i) reward_parts::SetActive(mKeyIcons[i], i < keys);
  // Both ways out of an empty key ring are hidden here, and only RefreshButtons shows them again.
  // After an opening it must therefore run after this method.
  reward_parts::SetActive(mAdBtn, false);
  reward_parts::SetActive(mNoThanksBtn, false);
}

// --- opening a chest --------------------------------------------------------------

void UI_DrawBox::OnBoxClicked(int index) {
  BoxItem* box = Box(index);
  GameData* data = Player();
  if (!box || box->IsOpen() || !data) return;
  if (data->Key == 0) {
    // Without a key a tap does nothing outside pack B. In pack B it offers the ad for more keys,
    // but the tapped chest stays closed and has to be tapped again.
    if (!PackSwitch::Instance().IsPackB()) return;
    engine::Weak<UI_DrawBox> self(this);
    IAdPolicy::Current().ShowRewardedVideo(
        [self] {
          if (UI_DrawBox* w = self.Get()) w->GrantKeys();
        },
        "九宝箱界面-没有钥匙点击箱子", AdPlacement::box9);
    return;
  }

  // The prize is drawn before the key is taken: a table without a prize to
  // give leaves the player's key where it was.
  const int lifetimeChest = data->TotalOpenBoxTimes + 1;
  const DrawBox_Record* prize =
      mPrizes->Draw(OpenedCount(), mGoldCount, lifetimeChest, PrizeDraw::PlayerBalance, GameUtil::Random());
  if (!prize) {
    Log::Error("UI_DrawBox: DrawBox表没有可抽取的奖励");
    return;
  }
  data->TotalOpenBoxTimes = lifetimeChest;
  PlayerDataManager::Instance().AddReward(RewardType::Key, -1, true);
  RefreshKeys();
  // Read after the key was taken, so 0 means that this chest used the last one.
  const int keysLeft = Keys();

  const bool gold = prize->Name() == "Gold";
  // Draw expects the gold count and the opened count from before this chest, so both grow only
  // after it. From here on OpenedCount() includes this chest: the first of a visit reports 1.
  if (gold) ++mGoldCount;
  mVisitPrizes.push_back(prize);
  IRewardTracker& tracker = RewardTracking::Current();
  tracker.TrackTestNineBoxOpen(OpenedCount());

  const RewardType type = UIUtil::ParseRewardType(prize->Name()).value_or(RewardType::Empty);
  const int amount = NineBoxPrizes::Amount(*prize, lifetimeChest, GameUtil::Random());
  if (std::ranges::find(NINEBOX_REPORTED_CHESTS, OpenedCount()) != std::end(NINEBOX_REPORTED_CHESTS))
    tracker.TrackNineBox();

  RefreshButtons(gold, keysLeft);
  // Set before Open, together with mAwaitingPopup, so a claim or a resume that arrives during that
  // call already finds the right chest and flag.
  mLastOpened = index;
  const bool packB = PackSwitch::Instance().IsPackB();
  // A prize that doesn't fly to the balance is shown in a popup. The next chest is then reported
  // as openable by OnResume, and otherwise right after Open, so it is reported once per prize.
  mAwaitingPopup = !BoxItem::FliesToBalance(type, packB);
  box->Open(type, amount);
  if (!mAwaitingPopup) tracker.TrackTestNineBoxCanOpen(OpenedCount() + 1);
}

void UI_DrawBox::RefreshButtons(bool afterGold, int keysLeft) {
  // Compared with the chests really built, not BOX_COUNT, so a visit can still end when copying a
  // chest failed.
  if (OpenedCount() >= static_cast<int>(mBoxes.size())) {
    reward_parts::SetActive(mContinueBtn, true);
    reward_parts::SetActive(mNoThanksBtn, false);
    return;
  }
  reward_parts::SetActive(mContinueBtn, false);
  if (keysLeft > 0) {
    reward_parts::SetActive(mAdBtn, false);
    reward_parts::SetActive(mNoThanksBtn, false);
    return;
  }
  reward_parts::SetActive(mAdBtn, true);
  const GameData* data = Player();
  // A negative counter means the next keys are free, so the ad icon goes; OnAdClicked makes the
  // same test.
  reward_parts::SetActive(mAdIcon, !(data && data->GetMoreKeysTimes < 0));
  if (engine::GameObject* icon = mAdIcon.Get())
    if (engine::Text* text = mAdText.Get()) GameUtil::AlignIconAndText(*icon, *text, 20, 0);
  // A wait left from an earlier chest is stopped first, so it can't show the button ahead of the
  // new delay.
  mNoThanksDelay.Stop();
  // After gold the way out appears one second late; after other prizes it is there at once.
  if (afterGold) {
    reward_parts::SetActive(mNoThanksBtn, false);
    mNoThanksDelay = StartRoutine(DelayShowNoThanks());
  } else {
    reward_parts::SetActive(mNoThanksBtn, true);
  }
}

engine::Routine UI_DrawBox::DelayShowNoThanks() {
  co_await engine::Wait::Seconds(NO_THANKS_DELAY);
  // The player may have got new keys during the wait. GrantKeys doesn't stop this routine but
  // hides the ad button through RefreshKeys, and a hidden ad button keeps the way out hidden too.
  engine::GameObject* ad = mAdBtn.Get();
  if (ad && ad->activeSelf()) reward_parts::SetActive(mNoThanksBtn, true);
}

void UI_DrawBox::OnResume() {
  // The prize's popup has closed and the chests are on top again.
  if (!mAwaitingPopup) return;
  // Cleared first, so later resumes that follow no prize popup report nothing.
  mAwaitingPopup = false;
  RewardTracking::Current().TrackTestNineBoxCanOpen(OpenedCount() + 1);
}

void UI_DrawBox::OnRewardClaimed(const DrawBoxRewardClaimedEvent& e) {
  // The claimed number replaces nothing in the visit's state; it is only passed to the chest
  // opened last.
  if (BoxItem* box = Box(mLastOpened)) box->SetNum(e.Num);
}

// --- extra keys -------------------------------------------------------------------

void UI_DrawBox::OnAdClicked() {
  const GameData* data = Player();
  // GrantKeys adds one to the counter, so a player at -1 gets one free refill, reaches 0 and needs
  // the ad from then on.
  if (data && data->GetMoreKeysTimes < 0) {
    GrantKeys();
    return;
  }
  engine::Weak<UI_DrawBox> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_DrawBox* w = self.Get()) w->GrantKeys();
      },
      "获得额外钥匙来开箱子", AdPlacement::box9);
}

void UI_DrawBox::GrantKeys() {
  GameData* data = Player();
  if (!data) return;
  PlayerDataManager::Instance().AddReward(RewardType::Key, EXTRA_KEYS, false);
  ++data->GetMoreKeysTimes;
  // Runs last so the icons show the new keys and the ad and leave buttons disappear.
  RefreshKeys();
}

void UI_DrawBox::OnNoThanksClicked() {
  engine::Weak<UI_DrawBox> self(this);
  auto close = [self] {
    if (UI_DrawBox* w = self.Get()) w->Close();
  };
  // The same closure is given for both callbacks, so the window closes whichever of them the ad
  // policy runs.
  IAdPolicy::Current().ShowInterstitial(close, "放弃九宝箱额外钥匙", AdPlacement::box9, close);
}

void UI_DrawBox::OnContinueClicked() { Close(); }

// --- closing --------------------------------------------------------------------

void UI_DrawBox::OnClose() {
  // The count is still that of this visit, because mVisitPrizes is cleared only by the next
  // OnOpen.
  RewardTracking::Current().TrackLeaveNineBox(OpenedCount());
  // Key is written directly instead of through AddReward, so the change is announced by hand, and
  // after the write, so listeners read 0.
  if (GameData* data = Player()) data->Key = 0;
  EventBus::Instance().PublishNew<KeyChangedEvent>();
  UIUtil::RemoveEvent<DrawBoxRewardClaimedEvent>(this);
  // Keeps a pending wait from showing the button on a closed or reopened window.
  mNoThanksDelay.Stop();
}
