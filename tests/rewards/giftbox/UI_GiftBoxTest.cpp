// The four-box window on a started game: the shuffle locks input, the first
// chest opened in pack B reveals chest 0's prizes, collecting pays every
// prize shown, and the fourth chest closes the window for the cash bonus.

#include <gtest/gtest.h>

#include <map>

#include "app/MainControllerFixture.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "rewards/RewardGameTest.h"
#include "rewards/giftbox/UI_GiftBox.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"

namespace {

using mc_testing::GameTest;

// Plays the four-box window through real clicks and compares three things: the prizes drawn for a
// chest, the prizes its reward panel shows, and the balances after collecting. OpenGiftBox starts
// the game in the chosen pack, installs an ad policy that pays at once and opens the window. Tests
// that tap must first wait out the opening shuffle, which locks input. Drawn and Shown return the
// same kind of pairs, so they can be compared directly unless a chest holds a Giveaways prize.
class UI_GiftBoxTest : public GameTest {
 protected:
  UI_GiftBox& OpenGiftBox(bool packB) {
    // The pack is set before Launch, so the game starts up with it already in place.
    if (packB) Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Launch();
    Seconds(16);  // through the loading window
    IAdPolicy::Install(std::make_unique<reward_testing::PayingAdPolicy>(&requests_));
    auto* w = MainController::OpenWindow<UI_GiftBox>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  // Clicks through the input system and then gives the window a second to change panels. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void Tap(UI_GiftBox& w, const std::string& path) {
    engine::GameObject* button = w.gameObject().Find(path);
    ASSERT_NE(button, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*button, &failure)) << path << ": " << failure;
    Seconds(1);
  }
  // Chests are numbered from 0 in the window's methods but from 1 in the node names: BoxPath(2)
  // leads to Box3.
  static std::string BoxPath(int i) { return "Base/MainPanel/Boxes/Box" + std::to_string(i + 1) + "/Close"; }
  // What the reward panel shows, as (type, amount) pairs.
  static std::vector<std::pair<RewardType, int>> Shown(const UI_GiftBox& w) {
    std::vector<std::pair<RewardType, int>> shown;
    for (const GiftBoxRewardItem* item : w.ShownPrizes()) shown.emplace_back(item->Type(), item->Num());
    return shown;
  }
  // The prizes as drawn, before the panel turns a Giveaways entry into a particular physical
  // prize.
  static std::vector<std::pair<RewardType, int>> Drawn(const UI_GiftBox& w, int chest) {
    std::vector<std::pair<RewardType, int>> drawn;
    for (const GiftBoxRewardData& p : w.Prizes(chest)) drawn.emplace_back(p.Type(), p.Num);
    return drawn;
  }
  // Token is read from its own field; the other types go through GetRewardNum.
  int Balance(RewardType type) {
    return type == RewardType::Token ? data().Token : PlayerDataManager::Instance().GetRewardNum(type);
  }
  static bool HasGiveaways(const UI_GiftBox& w, int chest) {
    for (const GiftBoxRewardData& p : w.Prizes(chest))
      if (p.Type() == RewardType::Giveaways) return true;
    return false;
  }

  std::vector<std::string> requests_;
};

TEST_F(UI_GiftBoxTest, TheShuffleLocksInputUntilTheChestsRestFaceDown) {
  UI_GiftBox& w = OpenGiftBox(false);
  // Opening the window already counts as a visit.
  EXPECT_EQ(data().GetGiftTimes, 1);
  engine::GameObject& box = *w.gameObject().Find("Base/MainPanel/Boxes/Box1");
  Frames(2);
  EXPECT_TRUE(box.Find("Open")->activeSelf());  // presented face up first
  EXPECT_FALSE(box.Find("Close")->activeSelf());
  Seconds(0.9f);  // into the shuffle
  EXPECT_TRUE(engine_.input().IsLocked());
  EXPECT_FALSE(w.gameObject().Find("Base/MainPanel/ContinueBtnA")->activeSelf());
  // About 2.4 s after opening, the chests lie face down, input is free and pack A's continue
  // button is the one on show.
  Seconds(1.5f);
  EXPECT_FALSE(engine_.input().IsLocked());
  EXPECT_FALSE(box.Find("Open")->activeSelf());
  EXPECT_TRUE(box.Find("Close")->activeSelf());
  EXPECT_TRUE(w.gameObject().Find("Base/MainPanel/ContinueBtnA")->activeSelf());
  EXPECT_FALSE(w.gameObject().Find("Base/MainPanel/ContinueBtnB")->activeSelf());
}

TEST_F(UI_GiftBoxTest, InPackBTheFirstChestOpenedShowsChestZerosPrizes) {
  UI_GiftBox& w = OpenGiftBox(true);
  Seconds(3);
  // A Giveaways entry would appear in the panel under another type and break the equality below,
  // so it is ruled out first.
  ASSERT_FALSE(HasGiveaways(w, 0)) << "chest 0 of the first visit holds gold, cash and a third prize";
  const auto expected = Drawn(w, 0);
  // The third box is tapped on purpose: the panel must still show what was drawn for chest 0.
  Tap(w, BoxPath(2));
  EXPECT_EQ(Shown(w), expected);
  EXPECT_EQ(requests_, std::vector<std::string>{"rv:获取四宝箱奖励,box4"});
  EXPECT_TRUE(w.gameObject().Find("Base/RewardPanel")->activeSelf());
  EXPECT_FALSE(w.gameObject().Find("Base/MainPanel")->activeSelf());
  // The first visit's chest 0 holds the large cash prize of the table's second row.
  ASSERT_GE(expected.size(), 2u);
  EXPECT_EQ(expected[1].first, RewardType::Cash);
  EXPECT_GE(expected[1].second, 9000);
  EXPECT_LE(expected[1].second, 11000);
}

TEST_F(UI_GiftBoxTest, InPackATheTappedChestShowsItsOwnPrizes) {
  UI_GiftBox& w = OpenGiftBox(false);
  Seconds(3);
  const auto expected = Drawn(w, 2);
  Tap(w, BoxPath(2));
  EXPECT_EQ(Shown(w), expected);
}

TEST_F(UI_GiftBoxTest, FourChestsCollectedPayEveryPrizeAndCloseForTheCashBonus) {
  UI_GiftBox& w = OpenGiftBox(true);
  Seconds(3);
  // Capturing starts before the first chest, so that a failed request for the bonus popup at the
  // end is still in the log.
  engine::LogCapture log;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Tap(w, BoxPath(i));
    const auto shown = Shown(w);
    ASSERT_FALSE(shown.empty());
    // Keyed by type and read before collecting, because a chest may hold the same type twice.
    std::map<RewardType, int> before;
    for (const auto& [type, num] : shown) before[type] = Balance(type);
    std::map<RewardType, int> owed;
    // Amounts of one type are added up: gold prizes of 23 and 5 would be owed as 28, and the
    // balance is then checked once against that sum.
    for (const auto& [type, num] : shown) owed[type] += num;
    Tap(w, "Base/RewardPanel/CollectBtn");
    Seconds(2);  // the flights land
    for (const auto& [type, num] : owed)
      EXPECT_EQ(Balance(type), before[type] + num) << EnumName(type);
    EXPECT_EQ(w.OpenedCount(), i + 1);
  }
  Seconds(2);
  EXPECT_FALSE(IsOpen("UI_GiftBox"));
  // If the bonus window is registered it must be open with its amount; otherwise the request can
  // be recognised only by the log line about the unknown type.
  if (WindowRegistry::Instance().Find("UI_GetCash")) {
    ASSERT_TRUE(IsOpen("UI_GetCash"));
    // The bonus is exactly 5000 cash units, offered free at face value.
    engine::GameObject& cash = UIManager::Instance().GetWindow("UI_GetCash")->gameObject();
    EXPECT_EQ(cash.Find("Base/Num")->GetComponent<engine::Text>()->text(), MoneyFormat::GetCashText(5000, false));
    // With the ad mark off, claiming this bonus does not ask for a video.
    EXPECT_FALSE(cash.Find("Base/ClaimBtn/Ad")->activeSelf());
  } else {
    bool asked = false;
    for (const engine::LogLine& line : log.Lines()) asked = asked || line.text == "未找到类型：UI_GetCash";
    EXPECT_TRUE(asked) << "the cash bonus popup was not asked for";
  }
}

TEST_F(UI_GiftBoxTest, AGiveawaysPrizeShowsAndPaysAPhysicalPrizeOrIsLeftOutWhenNoneIsLeft) {
  UI_GiftBox& w = OpenGiftBox(true);
  // The fixed seed keeps the search for a suitable visit below from varying between runs.
  engine_.random().Seed(7);
  for (const bool everyPrizeAtItsLimit : {false, true}) {
    SCOPED_TRACE(everyPrizeAtItsLimit ? "every physical prize at its limit" : "physical prizes left");
    // Visits until one draws a giveaways prize (about one in eight third positions).
    int chest = -1;
    // The cap of 60 visits makes a table that never yields a Giveaways prize fail at the ASSERT
    // below instead of looping for ever.
    for (int visit = 0; visit < 60 && chest < 0; ++visit) {
      w.CloseNow();
      Frames(1);
      // Reopening has to return the same window object, since w is used throughout the loop; each
      // visit draws new prizes for it.
      ASSERT_EQ(MainController::OpenWindow<UI_GiftBox>(), &w);
      Frames(1);
      for (int k = 0; k < 4 && chest < 0; ++k)
        if (HasGiveaways(w, k)) chest = k;
    }
    ASSERT_GE(chest, 0) << "no visit drew a giveaways prize";
    // The search stopped one frame after opening, so the shuffle still has to finish before a
    // chest can be tapped.
    Seconds(3);
    // In pack B the first chest opened shows chest 0's prizes, so chest 0 goes first.
    if (chest != 0) {
      Tap(w, BoxPath(0));
      Tap(w, "Base/RewardPanel/CollectBtn");
      Seconds(2);
    }
    // The holdings are filled after the draw, so the chest still contains its Giveaways prize and
    // it is the opening that must leave it out.
    if (everyPrizeAtItsLimit)
      for (int& held : data().FragmentNums) held = 100;  // every limit is 100 or less
    const std::vector<int> fragmentsBefore = data().FragmentNums;
    const auto drawn = Drawn(w, chest);
    Tap(w, BoxPath(chest));
    const auto shown = Shown(w);
    std::map<RewardType, int> before, owed;
    for (const auto& [type, num] : shown) before[type] = Balance(type), owed[type] += num;
    // j walks the shown prizes while the loop walks the drawn ones, and a skipped entry does not
    // move it. Drawn as gold, giveaways, cash with nothing left to give, the panel shows gold and
    // cash, so cash is compared at j = 1 and j ends at 2.
    size_t j = 0;
    for (const auto& [type, num] : drawn) {
      if (type == RewardType::Giveaways && everyPrizeAtItsLimit) continue;  // nothing to give: not shown
      ASSERT_LT(j, shown.size());
      EXPECT_EQ(shown[j].second, num);
      if (type == RewardType::Giveaways) {
        // The physical prizes are the run of enum values from Macbook to CashCard; which one is
        // given is left open, but the amount must be the drawn one.
        EXPECT_GE(shown[j].first, RewardType::Macbook);
        EXPECT_LE(shown[j].first, RewardType::CashCard);
      } else {
        EXPECT_EQ(shown[j].first, type);
      }
      ++j;
    }
    // Catches extra prizes in the panel that match no drawn entry.
    EXPECT_EQ(j, shown.size());
    Tap(w, "Base/RewardPanel/CollectBtn");
    Seconds(2);
    // Only physical prizes are checked here, as the four-chest test covers the payment of the
    // types it shows. With the limits reached none is owed, so the unchanged fragment counts are
    // the check instead.
    for (const auto& [type, num] : owed)
      if (type >= RewardType::Macbook && type <= RewardType::CashCard) {
        EXPECT_EQ(Balance(type), before[type] + num) << EnumName(type);
      }
    if (everyPrizeAtItsLimit) {
      EXPECT_EQ(data().FragmentNums, fragmentsBefore);
    }
  }
}

TEST_F(UI_GiftBoxTest, ContinueLeavesThroughAnInterstitial) {
  UI_GiftBox& w = OpenGiftBox(false);
  Seconds(3);
  Tap(w, "Base/MainPanel/ContinueBtnA");
  // No chest was opened, so the interstitial for giving up is the sole request, and the window
  // closes once it lets the caller go on.
  EXPECT_EQ(requests_, std::vector<std::string>{"iv:放弃四宝箱奖励,box4"});
  EXPECT_FALSE(IsOpen("UI_GiftBox"));
}

}  // namespace
