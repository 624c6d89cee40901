/*
 * Drives the cash-out task manager through a player's actions and reads back item states, progress
 * codes, balances, stored text, log lines and reported events. Rewards and watched ads go in
 * through the player record, whose hooks are the task manager, while presses go straight to
 * AdvanceTask. Time needs both a moved clock and a timer tick, which PassSeconds does in that
 * order. Tasks exist once LoadTasks has run, so a case calls Start or RestartTasks before it
 * expects any item to move. RestartTasks stands for a new process, with the services reset and the
 * tasks loaded from the store.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <functional>
#include <string>
#include <vector>

#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutTasks.h"
#include "cashout/CashOutFixture.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "engine/log/PlatformLog.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace {

using cashout_testing::CashOutTest;
using State = CashOutTaskState;
constexpr CashOutKind Gold = CashOutKind::Gold;
constexpr CashOutKind Cash = CashOutKind::Cash;
constexpr CashOutKind Amazon = CashOutKind::Amazon;

TEST_F(CashOutTest, NewRecordHasOneTaskPerRowAndOnlyCashRecordsCodes) {
  Start();
  // The sizes 2, 3 and 1 are the row counts of the fixture's gold, cash and Amazon sheets, so a
  // row added there has to be followed here.
  ASSERT_EQ(Tasks().GetTasks(Gold).size(), 2u);
  ASSERT_EQ(Tasks().GetTasks(Cash).size(), 3u);
  ASSERT_EQ(Tasks().GetTasks(Amazon).size(), 1u);
  for (CashOutKind kind : {Gold, Cash, Amazon}) {
    for (const CashOutTaskData& task : Tasks().GetTasks(kind)) {
      EXPECT_EQ(task.CurState(), State::None);
      EXPECT_EQ(task.EndTime, Now());
      // A StateIndex of -1 marks kinds that keep no progress code. Cash items start at 0 and take
      // codes from there.
      EXPECT_EQ(task.StateIndex(), kind == Cash ? 0 : -1);
    }
  }
  // The account list starts at its full length of 26 empty texts, not as an empty list.
  EXPECT_EQ(Tasks().Data().CashOutInfos, std::vector<std::string>(26));
  EXPECT_EQ(Tasks().Data().CurCashCashOutType, -1);
  // 7200 is the ActiveDur column of the new player sheet, counted from the moment the record is
  // made.
  EXPECT_EQ(Tasks().Data().NewPlayerActiveEndTime, Now().AddSeconds(7200));
  // Gold codes never record: the gold item's steps leave the highest code alone.
  Manager().AddReward(RewardType::Gold, 1000, false);
  // Gold item 0 asks for 1000 gold and 2 ads, so the second ad completes both needs and moves the
  // state, while the code stays -1 and the highest code 0.
  WatchAds(2);
  EXPECT_EQ(StateOf(Gold, 0), State::CanCashOut);
  EXPECT_EQ(Item(Gold, 0).StateIndex(), -1);
  EXPECT_EQ(CashOutTaskManager::CashMaxIndex(), 0);
}

// NewPlayer runs here without LoadTasks, but the hooks are already set, so the manager receives
// the cash and the ads while its lists are empty and has to take them without a task to move.
TEST_F(CashOutTest, BeforeLoadingThereAreNoTasksAndNothingMoves) {
  NewPlayer();
  EXPECT_TRUE(Tasks().GetTasks(Cash).empty());
  Manager().AddReward(RewardType::Cash, 5000, true);
  WatchAds(3);
  EXPECT_FALSE(Tasks().IsNewPlayer());
}

// One cash item's life: each step, the state it leaves and the code it records.
TEST_F(CashOutTest, CashItemLifeRecordsItsProgressCodes) {
  GameData& player = Start();
  // After `act` has run, the other four values are compared: the item's own state, task number and
  // latest code, then the highest code, which is kept apart from the item and does not fall when
  // its code does.
  struct Step {
    const char* what;
    std::function<void()> act;
    State state;
    int taskIndex;
    int code;
    int highest;
  };
  // Returns a closure holding `success` by value, because the steps run later in the loop, after
  // this call has ended.
  auto advance = [this](bool success) { return [this, success] { Tasks().AdvanceTask(Cash, 0, success); }; };
  // Ads of a cash item's first task come in through this separate call. Those counted by WatchAds
  // leave that task alone, so the table switches to WatchAds from review 1 on.
  auto firstTaskAd = [this] { Tasks().CountCashFirstTaskAd(0); };
  // Each step starts from the state the one before left, so rows cannot be reordered or dropped.
  // In the task codes the second digit is the task number: tasks 1, 2 and 3 start with 3110, 3210
  // and 3310. Codes can go down while the highest stays: redeeming records 10 after 200, and
  // review 1 records 3113 after 3117. Waits of 3601 and 601 seconds go one second past the sheet's
  // 3600 and 600.
  const std::vector<Step> steps = {
      {"still too poor", [this] { Manager().AddReward(RewardType::Cash, 10, true); }, State::None, 0, 1, 1},
      {"affordable", [this] { Manager().AddReward(RewardType::Cash, 990, true); }, State::CanCashOut, 0, 200, 200},
      {"redeem", advance(true), State::PreTask, 0, 10, 200},
      {"wait over", [this] { PassSeconds(3601); }, State::PreTaskEnd, 0, 12, 200},
      {"task 1 starts", advance(true), State::Task, 1, 3110, 3110},
      {"task 1 times out", [this] { PassSeconds(3601); }, State::TaskFail, 1, 3114, 3114},
      {"task 1 restarted", advance(true), State::Task, 1, 3115, 3115},
      {"ad in task 1", firstTaskAd, State::Task, 1, 3116, 3116},
      {"task 1 done", firstTaskAd, State::CanCashOut, 1, 3117, 3117},
      {"review 1", advance(true), State::Review, 1, 3113, 3117},
      {"review 1 done by an ad", [this] { WatchAds(1); }, State::Task, 2, 3210, 3210},
      {"first ad in task 2", [this] { WatchAds(1); }, State::Task, 2, 3211, 3211},
      {"task 2 done", [this] { WatchAds(1); }, State::CanCashOut, 2, 3212, 3212},
      {"review 2", advance(true), State::Review, 2, 3213, 3213},
      {"review 2 timed out", [this] { PassSeconds(601); }, State::Task, 3, 3310, 3310},
  };
  // The checks are EXPECTs, so one wrong step does not stop the rest, and the trace names the step
  // that failed.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(StateOf(Cash, 0), step.state);
    EXPECT_EQ(Item(Cash, 0).TaskIndex, step.taskIndex);
    EXPECT_EQ(Item(Cash, 0).StateIndex(), step.code);
    EXPECT_EQ(CashOutTaskManager::CashMaxIndex(), step.highest);
  }
  EXPECT_EQ(player.Cash, 0);  // the price left once, at the redemption
}

TEST_F(CashOutTest, TheLastReviewEndsInNeedGemForGood) {
  Start();
  Manager().AddReward(RewardType::Amazon, 2500, true);
  // The login day is written straight into the record, and the ads that follow make the manager
  // look at it.
  Manager().Data()->LoginDay = 2;
  WatchAds(3);  // the third ad meets the Amazon condition (3 ads, 2 days) and is counted after it
  ASSERT_EQ(StateOf(Amazon, 0), State::CanCashOut);
  Tasks().AdvanceTask(Amazon, 0, true);
  // The Amazon row has two stages, each with one task ad and one review ad. The first review leads
  // to task 2, and the second has no task after it, so the item ends in NeedGem.
  for (int task = 1; task <= 2; ++task) {
    WatchAds(1);  // the task's one ad
    ASSERT_EQ(StateOf(Amazon, 0), State::CanCashOut);
    Tasks().AdvanceTask(Amazon, 0, true);
    ASSERT_EQ(StateOf(Amazon, 0), State::Review);
    WatchAds(1);  // the review's one ad
  }
  EXPECT_EQ(StateOf(Amazon, 0), State::NeedGem);
  // A press, more ads and a long wait are the three things that move items elsewhere, and none of
  // them may move this state.
  Tasks().AdvanceTask(Amazon, 0, true);
  WatchAds(3);
  PassSeconds(100000);
  EXPECT_EQ(StateOf(Amazon, 0), State::NeedGem);
}

TEST_F(CashOutTest, GoldItemWaitsForItsAdsAfterItsGold) {
  GameData& player = Start();
  Manager().AddReward(RewardType::Gold, 1000, true);
  WatchAds(1);
  EXPECT_EQ(StateOf(Gold, 0), State::None) << "gold enough, ads one short";
  WatchAds(1);
  EXPECT_EQ(StateOf(Gold, 0), State::CanCashOut);
  // Becoming redeemable takes nothing from the balance; the price leaves at the redemption.
  EXPECT_EQ(player.Gold, 1000);
}

TEST_F(CashOutTest, RedeemingDeductsOnceAndSendsOtherItemsOfTheKindBack) {
  GameData& player = Start();
  WatchAds(2);
  // The ads come before the gold here, the reverse of the case above, and 6000 gold covers both
  // prices, 1000 and 5500.
  Manager().AddReward(RewardType::Gold, 6000, true);
  ASSERT_EQ(StateOf(Gold, 0), State::CanCashOut);
  ASSERT_EQ(StateOf(Gold, 1), State::CanCashOut);

  std::vector<std::pair<int, State>> events;
  engine::Object listener;
  // Subscribed after the setup, so the list holds just what the redemption sends. The state is
  // copied out while the event is being handled.
  EventBus::Instance().Subscribe<CashOutTaskChangedEvent>(&listener, [&](const CashOutTaskChangedEvent& e) {
    if (e.Type == Gold) events.emplace_back(e.NewData->Index, e.NewData->CurState());
  });
  const CashOutTaskData after = Tasks().AdvanceTask(Gold, 0, true);
  EXPECT_EQ(after.CurState(), State::Task);
  EXPECT_EQ(after.TaskIndex, 1);
  EXPECT_EQ(after.AdNum, 0);
  EXPECT_EQ(after.EndTime, Now().AddSeconds(3600));
  EXPECT_EQ(player.Gold, 5000);
  EXPECT_EQ(StateOf(Gold, 1), State::None) << "5000 gold no longer buys the 5500 item";
  // The order matters: the price is taken first, 6000 - 1000 = 5000, so item 1 falls back and is
  // announced before item 0 announces its own task.
  EXPECT_EQ((std::vector<std::pair<int, State>>{{1, State::None}, {0, State::Task}}), events);

  // Another press on the moved-on item charges nothing more.
  Tasks().AdvanceTask(Gold, 0, true);
  EXPECT_EQ(player.Gold, 5000);
}

TEST_F(CashOutTest, RedeemingIsRefusedWhenTheBalanceNoLongerCoversThePrice) {
  GameData& player = Start();
  Manager().AddReward(RewardType::Cash, 1000, true);
  ASSERT_EQ(StateOf(Cash, 0), State::CanCashOut);
  player.Cash = 400;  // changed behind the checks' back
  // Writing the field directly skips the check that would have moved the item back, so it still
  // says CanCashOut. AdvanceTask has to compare the price again: 400 is less than 1000, so the
  // item returns to None and nothing is charged.
  Tasks().AdvanceTask(Cash, 0, true);
  EXPECT_EQ(StateOf(Cash, 0), State::None);
  EXPECT_EQ(player.Cash, 400);
}

TEST_F(CashOutTest, RedemptionIsOnDiskAtOnceWithThePlayerRecord) {
  Start();
  Manager().AddReward(RewardType::Cash, 2500, true);
  Tasks().AdvanceTask(Cash, 0, true);

  // A second store opened on the same file sees what has reached the disk, not what the running
  // game holds in memory. Both records must be there, or a crash could leave a paid price without
  // its task, or a task without its payment.
  engine::PreferenceStore onDisk(engine_.prefs().File());
  std::string error;
  const auto player = GameData::FromText(onDisk.GetString(PlayerDataManager::SAVE_KEY), error);
  const auto tasks = CashOutTasks::FromText(onDisk.GetString(CashOutTaskManager::SAVE_KEY), error);
  ASSERT_TRUE(player && tasks) << error;
  EXPECT_EQ(player->Cash, 1500);
  EXPECT_EQ(tasks->CashTasks[0].CurState(), State::PreTask);
  EXPECT_EQ(tasks->CashTasks[1].CurState(), State::None) << "1500 no longer buys the 2000 item";
}

TEST_F(CashOutTest, TaskTimingOutFailsAndItsRestartKeepsTheTaskNumber) {
  Start();
  WatchAds(2);
  Manager().AddReward(RewardType::Gold, 1000, true);
  Tasks().AdvanceTask(Gold, 0, true);
  WatchAds(1);
  ASSERT_EQ(Item(Gold, 0).AdNum, 1);
  // 3599 and then 2 seconds put one check on each side of the 3600-second limit.
  PassSeconds(3599);
  EXPECT_EQ(StateOf(Gold, 0), State::Task);
  PassSeconds(2);
  EXPECT_EQ(StateOf(Gold, 0), State::TaskFail);
  Tasks().AdvanceTask(Gold, 0, true);
  EXPECT_EQ(StateOf(Gold, 0), State::Task);
  // A restart repeats the same task from nothing: the ad already counted is dropped and a whole
  // new hour begins.
  EXPECT_EQ(Item(Gold, 0).TaskIndex, 1);
  EXPECT_EQ(Item(Gold, 0).AdNum, 0);
  EXPECT_EQ(Item(Gold, 0).EndTime, Now().AddSeconds(3600));
}

TEST_F(CashOutTest, CashTaskOneAndThePreTaskCountNoAdsInTheGame) {
  Start();
  // 8000 cash pays for both redemptions, 1000 and then 5000, leaving 2000.
  Manager().AddReward(RewardType::Cash, 8000, true);
  Tasks().AdvanceTask(Cash, 0, true);
  Tasks().AdvanceTask(Cash, 2, true);
  WatchAds(5);
  EXPECT_EQ(Item(Cash, 0).AdNum, 0);
  EXPECT_EQ(Item(Cash, 2).AdNum, 0);
  // Cash item 2 needs 2 pre-task ads: its wait ends by the timer only once they are counted.
  PassSeconds(3601);
  EXPECT_EQ(StateOf(Cash, 0), State::PreTaskEnd);
  EXPECT_EQ(StateOf(Cash, 2), State::PreTask);
  Tasks().AdvanceTask(Cash, 0, true);
  WatchAds(5);
  EXPECT_EQ(Item(Cash, 0).AdNum, 0);
  EXPECT_EQ(StateOf(Cash, 0), State::Task);
}

TEST_F(CashOutTest, TheUncalledPreTaskAdStepCountsAndEndsTheLastItemEarly) {
  Start();
  Manager().AddReward(RewardType::Cash, 5000, true);
  Tasks().AdvanceTask(Cash, 2, true);
  // The clock stands still here. The first of the two ads records code 11 inside the wait, and the
  // second ends it.
  Tasks().CountCashPreTaskAd(2);
  EXPECT_EQ(Item(Cash, 2).StateIndex(), 11);
  EXPECT_EQ(StateOf(Cash, 2), State::PreTask);
  Tasks().CountCashPreTaskAd(2);  // the last item need not wait for its time
  EXPECT_EQ(StateOf(Cash, 2), State::PreTaskEnd);
}

TEST_F(CashOutTest, NewPlayerActivityEndsAtItsTimeOrAtTheCashGoal) {
  GameData& player = Start();
  EXPECT_TRUE(Tasks().IsNewPlayer());
  Manager().AddReward(RewardType::Cash, 999, true);
  EXPECT_TRUE(Tasks().IsNewPlayer());
  WatchAds(1);
  // This counter takes ads watched after the activity has ended, so the ad at 999 cash leaves it
  // at 0 and the later one makes it 1.
  EXPECT_EQ(Tasks().Data().WatchAdTimesOutNewPlayerCash, 0);
  Manager().AddReward(RewardType::Cash, 1, true);
  EXPECT_FALSE(Tasks().IsNewPlayer());
  // Reaching the goal moves the stored end time to now. That is why a balance of 500 afterwards
  // does not bring the activity back.
  EXPECT_EQ(Tasks().Data().NewPlayerActiveEndTime, Now());
  // Spending below the goal again does not restart the activity.
  Manager().AddReward(RewardType::Cash, -500, true);
  EXPECT_FALSE(Tasks().IsNewPlayer());
  WatchAds(1);
  EXPECT_EQ(Tasks().Data().WatchAdTimesOutNewPlayerCash, 1);

  // With no cash the goal of 1000 is out of reach, so the fresh activity can end only by its 7200
  // seconds.
  player.Cash = 0;
  RestartTasks();  // nothing was stored: a fresh activity
  PassSeconds(7201);
  EXPECT_FALSE(Tasks().IsNewPlayer()) << "the time ran out";
}

TEST_F(CashOutTest, AmazonConditionNeedsBothAdsAndLoginDays) {
  GameData& player = Start();
  struct Case {
    int ads, days;
    bool done;
  };
  // Both limits are inclusive, 3 ads and 2 days. The first two cases each miss one of them,
  // however far the other is exceeded.
  for (const Case& c : {Case{2, 5, false}, Case{3, 1, false}, Case{3, 2, true}, Case{12, 9, true}}) {
    player.WatchAdTimes = c.ads;
    player.LoginDay = c.days;
    EXPECT_EQ(Tasks().IsCompletedNewPlayerAmazon(), c.done) << c.ads << " ads, " << c.days << " days";
  }
}

TEST_F(CashOutTest, RecordRoundTripsAndKeepsAccountTextsAsEnteredButOutOfTheLog) {
  Start();
  // Spaces at both ends, a plus sign and letters outside ASCII would show any trimming or
  // re-encoding on the way to the store and back.
  const std::string account = "  Ana.Maria+1@mail.example ñ 账户 ";
  Manager().AddReward(RewardType::Cash, 1000, true);
  // Capture starts before the account is entered, so it covers entering, saving and loading.
  engine::LogCapture log;
  Tasks().SetAccountInfo(PaymentChannel::Gcash, account);
  Tasks().SetCurCashCashOutType(PaymentChannel::Gcash);
  Tasks().AdvanceTask(Cash, 0, true);
  Tasks().SaveTasks();
  const std::string saved = Prefs::GetString(CashOutTaskManager::SAVE_KEY);

  const auto json = nlohmann::json::parse(saved);
  for (const char* key : {"WatchAdTimesOutNewPlayerAmazon", "WatchAdTimesOutNewPlayerCash", "CashOutInfos",
                          "CurCashCashOutType", "NewPlayerActiveEndTime", "CashTasks", "AmazonTasks", "GoldTasks"})
    EXPECT_TRUE(json.contains(key)) << key;
  for (const char* key : {"StateIndex", "Index", "State", "PreState", "AdNum", "TaskIndex", "EndTime"})
    EXPECT_TRUE(json["CashTasks"][0].contains(key)) << key;

  RestartTasks();
  EXPECT_EQ(Tasks().AccountInfo(PaymentChannel::Gcash), account);
  EXPECT_EQ(Tasks().CurCashCashOutType(), static_cast<int>(PaymentChannel::Gcash));
  // Loading and writing again must give the same text to the byte, so no field is lost or changed
  // on the way.
  EXPECT_EQ(Tasks().Data().ToText(), saved);
  // The highest code itself is not carried over: it had reached 200 when the item became
  // affordable, but the stored item holds 10, and that is what loading finds.
  EXPECT_EQ(CashOutTaskManager::CashMaxIndex(), 10) << "loading raises the highest code to the highest stored";
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("Ana.Maria"), std::string::npos) << line.text;
}

// What a redemption and a finished stage report, and that the account
// event names the channel, never the account.
TEST_F(CashOutTest, StepsAreReportedAndTheAccountEventNeverCarriesTheAccount) {
  // The fixture does not reset the analytics, so events left by other cases would spoil the counts
  // of one below.
  sdk::AnalyticsSdk::ResetForTests();
  Start();
  Manager().AddReward(RewardType::Gold, 1000, true);
  WatchAds(2);
  Tasks().SetAccountInfo(PaymentChannel::GooglePlay, "player-account-77");
  Tasks().AdvanceTask(Gold, 0, true);
  WatchAds(2);  // task 1 done

  const sdk::AnalyticsSdk& events = sdk::AnalyticsSdk::Instance();
  const auto redeem = events.RecentNamed("redeem");
  ASSERT_EQ(redeem.size(), 1u);
  EXPECT_EQ(redeem[0].properties["id"], 1);
  EXPECT_EQ(redeem[0].properties["type"], "Gold");
  const auto done = events.RecentNamed("done_redeem");
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].properties["id"], "完成任务阶段1");
  const auto account = events.RecentNamed("newbie_id");
  ASSERT_EQ(account.size(), 1u);
  EXPECT_EQ(account[0].properties["id"], "GooglePlay");
  // The whole of each event's properties is searched, so the account may not hide under another
  // key either.
  for (const auto& event : events.Recent())
    EXPECT_EQ(event.properties.dump().find("player-account-77"), std::string::npos) << event.name;
  EXPECT_EQ(Tasks().AccountInfo(PaymentChannel::GooglePlay), "player-account-77");
}

TEST_F(CashOutTest, DamagedRecordIsKeptAsideAndTheTasksStartOver) {
  // The state and index are pasted in without quotes and become JSON numbers, which lets a case
  // supply a value out of range.
  auto task = [](const std::string& state, const std::string& index) {
    return R"({"StateIndex":10,"Index":)" + index + R"(,"State":)" + state +
           R"(,"PreState":1,"AdNum":0,"TaskIndex":0,"EndTime":"03/14/2026 10:30:00"})";
  };
  auto record = [](const std::string& cashTasks, const std::string& infos, const std::string& end) {
    return R"({"WatchAdTimesOutNewPlayerAmazon":0,"WatchAdTimesOutNewPlayerCash":0,"CashOutInfos":)" + infos +
           R"(,"CurCashCashOutType":13,"NewPlayerActiveEndTime":")" + end + R"(","CashTasks":)" + cashTasks +
           R"(,"AmazonTasks":[],"GoldTasks":[]})";
  };
  const std::string account = R"(["secret-acct"])";
  const std::string end = "03/14/2026 11:30:00";
  struct Case {
    const char* what;
    std::string text;
    const char* why;
  };
  // Each text breaks one rule, and `why` is a piece of the error the log must hold. The cut at 150
  // characters falls after the account list and before the task lists, so even that text contains
  // an account that could leak. In the out-of-order case the second task repeats Index 0 where 1
  // belongs.
  const std::vector<Case> cases = {
      {"cut short", record("[" + task("6", "0") + "]", account, end).substr(0, 150), "not JSON"},
      {"state out of range", record("[" + task("9", "0") + "]", account, end), "state 9"},
      {"out of order", record("[" + task("6", "0") + "," + task("6", "0") + "]", account, end), "has Index 0"},
      {"account list holding a number", record("[" + task("6", "0") + "]", R"([7, "secret-acct"])", end),
       "CashOutInfos"},
      {"a date that is no date", record("[" + task("6", "0") + "]", account, "13/45/2026 11:30:00"),
       "NewPlayerActiveEndTime"},
      {"a task list missing", R"({"CashOutInfos":["secret-acct"]})", "missing"},
  };
  NewPlayer();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prefs::SetString(CashOutTaskManager::SAVE_KEY, c.text);
    // Without this, the copy set aside in the round before could hide a round that sets nothing
    // aside.
    Prefs::DeleteKey(CashOutTaskManager::DAMAGED_KEY);
    engine::LogCapture log;
    RestartTasks();
    // The damaged text is kept unchanged, account included, while the log gives the reason without
    // the account.
    EXPECT_EQ(Prefs::GetString(CashOutTaskManager::DAMAGED_KEY), c.text);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, c.why));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("secret-acct"), std::string::npos) << line.text;
    ASSERT_EQ(Tasks().GetTasks(Cash).size(), 3u);
    EXPECT_EQ(StateOf(Cash, 0), State::None);
    // The fresh record is written back at once, so the damage is met once.
    std::string error;
    EXPECT_TRUE(CashOutTasks::FromText(Prefs::GetString(CashOutTaskManager::SAVE_KEY), error)) << error;
  }
}

TEST_F(CashOutTest, AClockSetBackEndsAStageAndTheNewPlayerActivityNoLaterThanTheirWholeLengthFromNow) {
  Start();
  WatchAds(2);
  Manager().AddReward(RewardType::Gold, 1000, true);
  Tasks().AdvanceTask(Gold, 0, true);
  ASSERT_EQ(StateOf(Gold, 0), State::Task);
  // Nothing has passed since the task began, so this is the stage's whole length, 3600 seconds.
  const double wait = (Tasks().GetTasks(Gold)[0].EndTime - Clock().Now()).TotalSeconds();
  ASSERT_GT(wait, 1);
  // A year back, as a phone whose clock is corrected.
  Clock().Set(Clock().Now().AddDays(-365));
  PassSeconds(1);
  EXPECT_EQ(StateOf(Gold, 0), State::Task);
  // Left alone, the old end time would lie a year and an hour ahead. The first tick after the
  // change pulls it back to one whole stage from now, and the activity's end to 7200 seconds from
  // now.
  EXPECT_EQ(Tasks().GetTasks(Gold)[0].EndTime, Clock().Now().AddSeconds(wait));
  EXPECT_EQ(Tasks().Data().NewPlayerActiveEndTime, Clock().Now().AddSeconds(7200));
  PassSeconds(wait + 1);
  EXPECT_EQ(StateOf(Gold, 0), State::TaskFail);
  PassSeconds(7200);
  EXPECT_FALSE(Tasks().IsNewPlayer());
}

TEST_F(CashOutTest, TheTestPanelShortcutEndsTimedStagesEarlier) {
  Start();
  WatchAds(2);
  Manager().AddReward(RewardType::Gold, 1000, true);
  Tasks().AdvanceTask(Gold, 0, true);
  Tasks().AdvanceTimes(1);
  // One second after the shortcut, a stage of 3600 seconds has already run out.
  PassSeconds(1);
  EXPECT_EQ(StateOf(Gold, 0), State::TaskFail);
}

TEST_F(CashOutTest, GiveawaysMomentMovesOnByWholePeriodsAndAsksForTheRefresh) {
  GameData& player = Start();
  int refreshes = 0;
  Tasks().RefreshGiveaways = [&refreshes] { ++refreshes; };
  const engine::DateTime due = player.GiveawaysRefreshTime;
  // The moment lies one period of 691200 seconds (8 days) ahead, so after two periods and 5
  // seconds one step forward is still 5 seconds in the past and a second is needed. The refresh is
  // asked for once, not once per period.
  PassSeconds(8 * 86400.0 * 2 + 5);  // a whole period and a little past the moment
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(player.GiveawaysRefreshTime, due.AddSeconds(2 * 691200.0));
  PassSeconds(1);
  EXPECT_EQ(refreshes, 1);
}

TEST_F(CashOutTest, AClockSetBackBringsTheGiveawaysMomentWithinOnePeriodOnItsRhythm) {
  GameData& player = Start();
  int refreshes = 0;
  Tasks().RefreshGiveaways = [&refreshes] { ++refreshes; };
  // A count that is not zero, so a reset set off by the clock change would show.
  player.FragmentNums[0] = 4;
  const engine::DateTime due = player.GiveawaysRefreshTime;  // 8 days ahead
  // A year and a day back, as a phone whose clock is corrected.
  Clock().Set(Clock().Now().AddDays(-366));
  PassSeconds(1);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(player.FragmentNums[0], 4);  // nothing is reset by the move
  const double ahead = (player.GiveawaysRefreshTime - Clock().Now()).TotalSeconds();
  EXPECT_GT(ahead, 0);
  EXPECT_LE(ahead, 691200.0);
  const double back = (due - player.GiveawaysRefreshTime).TotalSeconds();
  // The moment moves back by whole periods. From 8 days ahead, with the clock 366 days back, 46
  // periods (368 days) put it 6 days after the new time; a 47th would put it in the past.
  EXPECT_EQ(std::fmod(back, 691200.0), 0.0);

  // The moment within a period stays as it was.
  const engine::DateTime kept = player.GiveawaysRefreshTime;
  PassSeconds(1);
  EXPECT_EQ(player.GiveawaysRefreshTime, kept);
  // One second has already gone by since `ahead` was measured, so this passes the moment by a
  // second and the refresh comes once.
  PassSeconds(ahead);
  EXPECT_EQ(refreshes, 1);
}

}  // namespace
