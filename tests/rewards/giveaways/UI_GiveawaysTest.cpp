// The giveaways screen on a started game in pack B: a spin takes a token or
// an ad, blocks input until the highlight rests on the prize and pays it;
// the list follows the fragments; the main screen's button opens it.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "rewards/RewardGameTest.h"
#include "rewards/giveaways/GiveawaysBtn.h"
#include "rewards/giveaways/UI_Giveaways.h"

namespace {

using mc_testing::GameTest;

// Plays the giveaways screen inside a launched game, driving it by taps and by stepping game time.
// Open starts pack B, installs an ad policy that pays and notes its requests in requests_, then
// opens the window. Tests that change player data directly publish the matching event afterwards,
// because the open window redraws from events. Nine seconds of game time are enough for a spin to
// end and its prize to be handled.
class UI_GiveawaysTest : public GameTest {
 protected:
  void StartPackB() {
    // Set before Launch so that the game starts in pack B; the pack A test launches without it and
    // finds the button hidden.
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Launch();
    Seconds(16);  // through the loading window
    // A fresh game's first-spin guide covers every page below it.
    if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  }
  UI_Giveaways& Open() {
    StartPackB();
    // The policy writes into requests_ through this pointer, so tests can compare the exact list
    // of ads asked for.
    IAdPolicy::Install(std::make_unique<reward_testing::PayingAdPolicy>(&requests_));
    auto* w = MainController::OpenWindow<UI_Giveaways>();
    EXPECT_NE(w, nullptr);
    Frames(2);
    return *w;
  }
  void Tap(engine::GameObject& root, const std::string& path) {
    engine::GameObject* button = root.Find(path);
    ASSERT_NE(button, nullptr) << path;
    std::string failure;
    // Clicks through the engine's input and reports why a click was refused. A failed ASSERT here
    // leaves only Tap, not the calling test.
    ASSERT_TRUE(engine_.input().Click(*button, &failure)) << path << ": " << failure;
  }
  static constexpr const char* SPIN = "View/RewardPanel/SpinButton";
  std::vector<std::string> requests_;
};

TEST_F(UI_GiveawaysTest, ASpinOnATokenTakesItAndBlocksInputUntilTheHighlightRests) {
  UI_Giveaways& w = Open();
  data().GiveawaysToken = 1;
  // Writing the field alone tells nobody; the event makes the button show its dot.
  EventBus::Instance().PublishNew<GiveawaysTokenChangedEvent>();
  EXPECT_TRUE(w.gameObject().Find("View/RewardPanel/SpinButton/Dot")->activeSelf());
  const int spins = data().GiveawaysPlayCount;
  Tap(w.gameObject(), SPIN);
  // The token is taken when the spin starts, not when the prize is paid.
  EXPECT_EQ(data().GiveawaysToken, 0);
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(w.IsSpinning());
  // Still mid-spin: the four slowing moves at the end of a path alone take 0.15 + 0.25 + 0.35 +
  // 0.45 = 1.2 s.
  Seconds(1);
  EXPECT_TRUE(engine_.input().IsLocked());
  EXPECT_GE(w.Highlighted(), 0);
  // The token is gone: the button asks for an ad now.
  EXPECT_TRUE(w.gameObject().Find("View/RewardPanel/SpinButton/ADIcon")->activeSelf());
  EXPECT_FALSE(w.gameObject().Find("View/RewardPanel/SpinButton/Dot")->activeSelf());
  Seconds(8);
  EXPECT_FALSE(engine_.input().IsLocked());
  EXPECT_FALSE(w.IsSpinning());
  EXPECT_EQ(w.Highlighted(), -1);
  (void)spins;
}

TEST_F(UI_GiveawaysTest, WithoutTokensAnAdRunsTheSpinAndTheCountStaysZero) {
  UI_Giveaways& w = Open();
  data().GiveawaysToken = 0;
  Tap(w.gameObject(), SPIN);
  // An entry reads as the ad kind, the placement and the source; rv marks a rewarded ad.
  EXPECT_EQ(requests_, std::vector<std::string>{"rv:实物抽奖-开始抽奖,giveaway"});
  EXPECT_TRUE(w.IsSpinning());
  Seconds(9);
  // A spin paid by an ad must not take a token as well, which would leave -1.
  EXPECT_EQ(data().GiveawaysToken, 0);
  EXPECT_FALSE(w.IsSpinning());
}

TEST_F(UI_GiveawaysTest, AWonGoldSlotPaysItsAmountAndTheSlotsAreDrawnAnew) {
  UI_Giveaways& w = Open();
  Tap(w.gameObject(), "View/RewardPanel/RefreshButton");
  EXPECT_EQ(requests_, std::vector<std::string>{"rv:实物抽奖-奖励刷新,giveaway"});
  bool wonGold = false;
  // The stop is random, so up to twelve spins are tried until one lands on gold.
  for (int spin = 0; spin < 12 && !wonGold; ++spin) {
    int goldSlot = -1;
    for (int i = 0; i < static_cast<int>(w.Slots().size()); ++i)
      if (w.Slots()[i].RewardType == RewardType::Gold) goldSlot = i;
    ASSERT_GE(goldSlot, 0) << "gold is a lock row";
    // Read before the spin, because the slots are drawn anew after it and the old amount would be
    // lost.
    const int amount = w.Slots()[goldSlot].RewardNum;
    const int goldBefore = data().Gold;
    w.OnSpinClicked();  // a prize popup of an earlier spin may cover the button
    Seconds(9);
    const int gained = data().Gold - goldBefore;
    // Unchanged gold means that the spin stopped on another kind, so try again with the new slots.
    if (gained == 0) continue;
    EXPECT_EQ(gained, amount);
    wonGold = true;
  }
  EXPECT_TRUE(wonGold) << "no spin of twelve stopped on gold";
}

TEST_F(UI_GiveawaysTest, APhysicalPrizePaysItsFirstAmountWhenFirstWonAndItsPlainAmountAfter) {
  UI_Giveaways& w = Open();
  // A fixed seed makes the run of spins repeatable.
  engine_.random().Seed(11);
  // The cash card is a lock row: first 5 fragments, then 1.
  const size_t card = static_cast<size_t>(RewardType::CashCard) - static_cast<size_t>(RewardType::Macbook);
  auto cardAmount = [&w] {
    for (const GiveawaysSlotData& slot : w.Slots())
      if (slot.RewardType == RewardType::CashCard) return slot.RewardNum;
    // Without a cash card slot the -1 fails the comparison with 5 in the loop.
    return -1;
  };
  bool won = false;
  for (int spin = 0; spin < 80 && !won; ++spin) {
    // Spins that stop elsewhere must leave the first amount in place.
    ASSERT_EQ(cardAmount(), 5);
    w.OnSpinClicked();  // a prize popup of an earlier spin may cover the button
    Seconds(9);
    won = data().GiveawaysFirstGet[card];
    // Leaves before the clean-up below, so the winning popup stays open for the checks that
    // follow.
    if (won) break;
    for (const char* popup : {"UI_GetReward", "UI_GetCash"})
      if (IsOpen(popup)) UIManager::Instance().GetWindow(popup)->CloseNow();
  }
  ASSERT_TRUE(won) << "no spin of eighty stopped on the cash card";
  EXPECT_EQ(cardAmount(), 1);  // drawn anew after the win
  // The prize popup pays the first amount.
  ASSERT_TRUE(IsOpen("UI_GetReward"));
  // The flag is set on the win, but the fragments arrive only when the popup closes. The popup
  // keeps the 5 it was opened with, although the new slot already shows 1.
  const int held = data().FragmentNums[card];
  Tap(UIManager::Instance().GetWindow("UI_GetReward")->gameObject(), "Base/CloseBtn");
  Seconds(3);
  EXPECT_EQ(data().FragmentNums[card], held + 5);
}

TEST_F(UI_GiveawaysTest, TheGiftListShowsFragmentsHeldOfNeeded) {
  UI_Giveaways& w = Open();
  // The same index as CashCard minus Macbook in the test above.
  data().FragmentNums[static_cast<int>(RewardType::CashCard) - 5] = 7;
  EventBus::Instance().PublishNew<FragmentChangedEvent>();
  engine::GameObject* first = w.gameObject().Find("View/GiftListBGViewImage/Mask/AllGifts/GiftItem");
  ASSERT_NE(first, nullptr);
  const std::string shown = first->Find("ProgressText")->GetComponent<engine::Text>()->text();
  // Only the held part is compared; the needed count after the slash is left open.
  EXPECT_EQ(shown.substr(0, 2), "7/");
  EXPECT_EQ(w.gameObject().Find("View/GiftListBGViewImage/Mask/AllGifts")->ChildCount(), 11u);
}

TEST_F(UI_GiveawaysTest, TheMainScreensButtonOpensTheScreenAndCyclesItsIcon) {
  StartPackB();
  UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
  ASSERT_NE(menu, nullptr);
  engine::GameObject* button = menu->gameObject().Find("Top2/GiveawaysBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->activeInHierarchy());
  GiveawaysBtn* cycle = button->GetComponent<GiveawaysBtn>();
  ASSERT_NE(cycle, nullptr);
  const int icon = cycle->IconIndex();
  Seconds(1.5f);
  // One step within 1.5 s; the modulo covers a start on the last icon, which is followed by icon
  // 0.
  EXPECT_EQ(cycle->IconIndex(), (icon + 1) % GiveawaysBtn::ICON_COUNT);
  Tap(menu->gameObject(), "Top2/GiveawaysBtn");
  Frames(2);
  EXPECT_TRUE(IsOpen("UI_Giveaways"));
}

TEST_F(UI_GiveawaysTest, InPackATheButtonHidesItself) {
  Launch();
  Seconds(16);
  UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
  ASSERT_NE(menu, nullptr);
  // The button object still exists in pack A, it is only inactive, so Find must succeed here.
  EXPECT_FALSE(menu->gameObject().Find("Top2/GiveawaysBtn")->activeSelf());
}

TEST_F(UI_GiveawaysTest, ANewPeriodEmptiesTheFragmentsAndTheOpenListFollows) {
  UI_Giveaways& w = Open();
  std::function<void()> refresh;
  UI_Giveaways::InstallPeriodRefresh(refresh);
  // Calling an empty std::function would throw, so make sure that the install filled it.
  ASSERT_TRUE(refresh);
  data().FragmentNums[0] = 42;  // Macbook
  EventBus::Instance().PublishNew<FragmentChangedEvent>();
  engine::GameObject* macbook = w.gameObject().Find("View/GiftListBGViewImage/Mask/AllGifts")->Child(1);
  // Reads the label afresh on each call, as it is compared before and after the refresh.
  auto progress = [&] { return macbook->Find("ProgressText")->GetComponent<engine::Text>()->text(); };
  EXPECT_EQ(progress().substr(0, 3), "42/");
  refresh();
  EXPECT_EQ(data().FragmentNums[0], 0);
  // The test publishes no event after refresh, so the refresh itself must bring the open list up
  // to date.
  EXPECT_EQ(progress().substr(0, 2), "0/");
}

}  // namespace
