// The nine-chest window: keys open chests, the first chest ever pays its
// cash, the gold schedule shows in a full visit, extra keys come by ad (or
// free), the analytics calls are the right ones, and every way out leaves
// the player without keys.

#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "data/DrawRewardRecords.h"
#include "player/GameData.h"
#include "rewards/RewardGameTest.h"
#include "rewards/ninebox/UI_DrawBox.h"

namespace {

using mc_testing::RecordingAdPolicy;
using reward_testing::PayingAdPolicy;

class UI_DrawBoxTest : public reward_testing::RewardGameTest {
 protected:
  UI_DrawBox& OpenChests(int keys) {
    Start();
    data().Key = keys;
    auto* w = MainController::OpenWindow<UI_DrawBox>();
    EXPECT_NE(w, nullptr);
    Seconds(2);  // the intro
    return *w;
  }
  void OpenChest(UI_DrawBox& w, int index) {
    Tap(w.gameObject(), "Main/Boxes/Box" + std::to_string(index + 1) + "/BoxBtn");
    Frames(1);
  }
  int GoldIn(const UI_DrawBox& w, int from, int to) const {
    int gold = 0;
    for (int i = from; i < to; ++i) gold += w.VisitPrizes()[i]->Name() == "Gold";
    return gold;
  }
};

TEST_F(UI_DrawBoxTest, AFullVisitFollowsTheGoldScheduleAndReportsChestsOneFourAndSeven) {
  UI_DrawBox& w = OpenChests(3);
  data().GetMoreKeysTimes = -2;  // the next two grants of extra keys are free
  EXPECT_EQ(tracked_, std::vector<std::string>{"enter_ninebox"});
  const int cash = data().Cash;
  int sentNineBox = 0;
  for (int i = 0; i < UI_DrawBox::BOX_COUNT; ++i) {
    SCOPED_TRACE("chest " + std::to_string(i + 1));
    if (data().Key == 0) {
      ASSERT_TRUE(Shown(w.gameObject(), "Main/AdBtn"));
      EXPECT_FALSE(Shown(w.gameObject(), "Main/AdBtn/ADIcon")) << "free keys need no ad";
      Tap(w.gameObject(), "Main/AdBtn");
      EXPECT_EQ(data().Key, 3);
    }
    OpenChest(w, i);
    EXPECT_EQ(w.OpenedCount(), i + 1);
    const int now = Count("ninebox");
    EXPECT_EQ(now - sentNineBox, (i == 0 || i == 3 || i == 6) ? 1 : 0);
    sentNineBox = now;
    if (i == 0) {
      // The player's first chest ever holds the cash black box: 2 200 to 2 600.
      EXPECT_EQ(w.VisitPrizes()[0]->Name(), "Cash");
      EXPECT_GE(data().Cash - cash, 2200);
      EXPECT_LE(data().Cash - cash, 2600);
    }
  }
  EXPECT_EQ(GoldIn(w, 0, 3), 2);
  EXPECT_EQ(GoldIn(w, 3, 6), 1);
  EXPECT_EQ(data().TotalOpenBoxTimes, 9);
  EXPECT_EQ(Count("test_ninebox_open:4"), 1);
  EXPECT_TRUE(Shown(w.gameObject(), "Main/ContinueBtn"));
  EXPECT_FALSE(Shown(w.gameObject(), "Main/NoThanksBtn"));
  Tap(w.gameObject(), "Main/ContinueBtn");
  Frames(2);
  EXPECT_FALSE(IsOpen("UI_DrawBox"));
  EXPECT_EQ(tracked_.back(), "leave_ninebox:9");
}

TEST_F(UI_DrawBoxTest, LeavingWithKeysLeftTakesThemAll) {
  UI_DrawBox& w = OpenChests(3);
  OpenChest(w, 4);
  EXPECT_EQ(data().Key, 2);
  w.OnBoxClicked(4);  // an open chest (its button hidden) ignores a late tap
  EXPECT_EQ(data().Key, 2);
  EXPECT_FALSE(Shown(w.gameObject(), "Main/NoThanksBtn"));  // no way out while keys remain
  w.Close();
  Frames(2);
  EXPECT_FALSE(IsOpen("UI_DrawBox"));
  EXPECT_EQ(data().Key, 0);
  EXPECT_EQ(tracked_.back(), "leave_ninebox:1");
  // The main screen heard of it: no key shows in its slots.
  UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
  ASSERT_NE(menu, nullptr);
  for (int i = 1; i <= 3; ++i)
    EXPECT_FALSE(Shown(menu->gameObject(), "Top2/KeyBtn/KeyBg" + std::to_string(i) + "/Key")) << "key " << i;
}

TEST_F(UI_DrawBoxTest, OutOfKeysTheAdButtonOrNoThanksDecide) {
  UI_DrawBox& w = OpenChests(1);
  IAdPolicy::Install(std::make_unique<RecordingAdPolicy>(&ads_));
  OpenChest(w, 0);
  ASSERT_EQ(data().Key, 0);
  EXPECT_TRUE(Shown(w.gameObject(), "Main/AdBtn"));
  EXPECT_TRUE(Shown(w.gameObject(), "Main/AdBtn/ADIcon"));
  Seconds(1.1f);  // after a gold chest no-thanks comes a second later
  ASSERT_TRUE(Shown(w.gameObject(), "Main/NoThanksBtn"));

  const int opened = w.OpenedCount();
  OpenChest(w, 1);  // pack A: a closed chest without keys does nothing
  EXPECT_EQ(w.OpenedCount(), opened);
  Tap(w.gameObject(), "Main/AdBtn");  // the recorder never pays
  EXPECT_EQ(data().Key, 0);
  Tap(w.gameObject(), "Main/NoThanksBtn");
  Frames(2);
  EXPECT_EQ(ads_, (std::vector<std::string>{"rv:获得额外钥匙来开箱子,box9", "iv:放弃九宝箱额外钥匙,box9"}));
  EXPECT_FALSE(IsOpen("UI_DrawBox"));
}

TEST_F(UI_DrawBoxTest, InPackBAChestTappedWithoutKeysAsksForAnAdThatGrantsThree) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  UI_DrawBox& w = OpenChests(0);
  IAdPolicy::Install(std::make_unique<PayingAdPolicy>(&ads_));
  OpenChest(w, 2);
  EXPECT_EQ(ads_, std::vector<std::string>{"rv:九宝箱界面-没有钥匙点击箱子,box9"});
  EXPECT_EQ(data().Key, 3);
  EXPECT_EQ(data().GetMoreKeysTimes, 1);
  EXPECT_EQ(w.OpenedCount(), 0) << "the paid ad gives keys, not a chest";
}

TEST_F(UI_DrawBoxTest, APopupPrizeShowsWhatThePopupFinallyPaid) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  UI_DrawBox& w = OpenChests(3);
  OpenChest(w, 0);  // the first chest ever: the cash black box, paid through its popup in pack B
  ASSERT_EQ(w.VisitPrizes()[0]->Name(), "Cash");
  EXPECT_EQ(Count("test_ninebox_canopen:2"), 0) << "sent only once the popup has closed";
  EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{12345});
  EXPECT_EQ(TextAt(w.gameObject(), "Main/Boxes/Box1/Reward/Num"), BoxItem::NumText(RewardType::Cash, 12345));
}

}  // namespace
