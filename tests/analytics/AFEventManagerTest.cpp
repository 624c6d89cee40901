/*
 * Checks how ad revenue, impressions, clicks, openings and stage ends become named analytics
 * events. A call on the manager updates the saved counters in Info(), compares them with the
 * thresholds of the rules and queues the events that are due; the timer then sends them one by
 * one. Tests read the queue and empty it between steps, so that each expectation holds just the
 * new events. The rules come from the statistics sheet unless a test sets its own, and the
 * player's registration day decides which of them apply.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "analytics/AnalyticsFixture.h"
#include "core/Prefs.h"

namespace {

using analytics_testing::AnalyticsTest;

class AFEventManagerTest : public AnalyticsTest {
 protected:
  // A player registered long ago: only the lifetime rules apply.
  void RegisteredDaysAgo(int days) { player->RegisterTime = Now().AddDays(-days); }

  // Names in the order the SDK received them, which tells an event that has left from one that is
  // still queued.
  std::vector<std::string> SentToSdk() const {
    std::vector<std::string> names;
    for (const sdk::AttributionEvent& event : sdk::AttributionSdk::Instance().Recent()) names.push_back(event.name);
    return names;
  }
  // Empties the queue by sending, so the events end up in the SDK's record. The limit of 100 keeps
  // a queue that does not shrink from hanging the test.
  void ClearQueue() {
    for (int i = 0; i < 100 && !Af().Queue().empty(); ++i) Af().SendNextAfEvent();
  }
};

TEST_F(AFEventManagerTest, RevenueThresholdsInCentsAreReportedAsTheSumPassesThem) {
  RegisteredDaysAgo(5);
  // Gives the other events a placeholder without thresholds, so that only the revenue rule can
  // report here. A banner is used because its revenue brings no impression events into the queue.
  std::vector<AFEventManager::Rule> rules(AFEventTypeCount, {"x_", {}});
  rules[static_cast<int>(AFEventType::LTV)] = {"ltv_", {10, 50, 100}};
  Af().SetRulesForTests(rules);

  // 0.6 is 60 cents and passes 10 and 50 in one call. The next 0.5 makes 110 cents and passes 100
  // alone.
  Af().OnAdRevenue("Banner", 0.6);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ltv_10", "ltv_50"}));
  ClearQueue();
  Af().OnAdRevenue("Banner", 0.5);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ltv_100"}));
  EXPECT_DOUBLE_EQ(Af().Info().LTV, 1.1);
}

TEST_F(AFEventManagerTest, ARevenueThresholdIsReportedOnceEvenWhenTheSumStopsOnIt) {
  RegisteredDaysAgo(5);
  std::vector<AFEventManager::Rule> rules(AFEventTypeCount, {"x_", {}});
  rules[static_cast<int>(AFEventType::LTV)] = {"ltv_", {10, 30}};
  Af().SetRulesForTests(rules);

  // The sum lands exactly on 10 cents and stays there through the zero revenue. Comparing just the
  // current sum with the threshold would report ltv_10 again, so a threshold must count once, when
  // the sum reaches it.
  Af().OnAdRevenue("Banner", 0.1);
  Af().OnAdRevenue("Banner", 0.0);  // adds nothing
  Af().OnAdRevenue("Banner", 0.2);  // 0.1 + 0.2 reaches 30 cents
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ltv_10", "ltv_30"}));
}

TEST_F(AFEventManagerTest, RegistrationDayAndTheDayAfterHaveTheirOwnRules) {
  // Registration day (the new player registered now): d1 rules and lifetime rules.
  Af().OnAdRevenue("RewardedVideo", 0.2);
  // 20 cents reach two thresholds of the first day but one of the lifetime rule. The eCPM is 0.2
  // times 1000, or 200, and is reported as 50, the largest threshold it reaches.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ad_impression", "rv_impression", "d1_ltv_10", "d1_ltv_20", "ltv_10",
                                                "rv_first_ecpm_50"}));
  ClearQueue();
  for (int i = 0; i < 5; ++i) Af().OnAdImpression("Interstitial");
  EXPECT_EQ(Queued(), (std::vector<std::string>{"d1_imp_5"}));
  ClearQueue();

  // The day after: its own impression count and revenue sum.
  RegisteredDaysAgo(1);
  // The five of yesterday and these five make 10 for the lifetime rule, while the second day's own
  // count starts from 0 and reaches 5.
  for (int i = 0; i < 5; ++i) Af().OnAdImpression("RewardedVideo");
  EXPECT_EQ(Queued(), (std::vector<std::string>{"d2_imp_5", "lt_imp_10"}));
  ClearQueue();
  // The second day's sum is 10 cents and reports. The lifetime sum goes from 20 to 30 cents and
  // passes no threshold.
  Af().OnAdRevenue("Interstitial", 0.1);
  EXPECT_EQ(Queued(), (std::vector<std::string>{"ad_impression", "iv_impression", "d2_ltv_10", "iv_first_ecpm_50"}));
  EXPECT_EQ(Af().Info().AdImpCount, 10);
  EXPECT_EQ(Af().Info().AdImpCount2, 5);
  EXPECT_DOUBLE_EQ(Af().Info().LTV2, 0.1);
}

TEST_F(AFEventManagerTest, FirstAndFifthPaidImpressionsReportTheLargestEcpmThresholdReached) {
  RegisteredDaysAgo(5);
  std::vector<AFEventManager::Rule> rules(AFEventTypeCount, {"x", {}});
  rules[static_cast<int>(AFEventType::RV_FIRST_ECPM)] = {"rv_first_", {1, 3, 5}};
  rules[static_cast<int>(AFEventType::RV_5TIMES_ECPM)] = {"rv_fifth_", {1, 3, 5}};
  rules[static_cast<int>(AFEventType::IV_FIRST_ECPM)] = {"iv_first_", {1, 3, 5}};
  Af().SetRulesForTests(rules);
  // Paid impressions also queue their plain events, which carry the placeholder name "x" here and
  // are left out.
  auto ecpmEvents = [] {
    std::vector<std::string> names;
    for (const std::string& name : Queued())
      if (name != "x") names.push_back(name);
    return names;
  };

  Af().OnAdRevenue("RewardedVideo", 0.004);  // eCPM 4
  EXPECT_EQ(ecpmEvents(), (std::vector<std::string>{"rv_first_3"}));
  ClearQueue();
  // With the impression above, the three paid ones make four, so nothing is due yet.
  for (double revenue : {0.001, 0.009, 0.0, 0.002}) Af().OnAdRevenue("RewardedVideo", revenue);
  EXPECT_EQ(ecpmEvents(), std::vector<std::string>{});  // the revenue of 0 is not a paid impression
  // Its own eCPM of 0.5 reaches no threshold. The fifth report uses the highest revenue so far,
  // 0.009 or an eCPM of 9, and gives 5.
  Af().OnAdRevenue("RewardedVideo", 0.0005);             // the fifth: the highest so far was 0.009
  EXPECT_EQ(ecpmEvents(), (std::vector<std::string>{"rv_fifth_5"}));
  EXPECT_EQ(Af().Info().RVRewardCount, 5);
  EXPECT_DOUBLE_EQ(Af().Info().RVRewardMax, 0.009);

  Af().OnAdRevenue("Interstitial", 0.0004);  // below every threshold
  // An eCPM of 0.4 is below the smallest threshold and is still reported, with 0 as its number.
  // The queue was not cleared, so the last entry is the one to look at.
  EXPECT_EQ(ecpmEvents().back(), "iv_first_0");
}

TEST_F(AFEventManagerTest, BannersCountNoImpressionOrClick) {
  for (int i = 0; i < 10; ++i) {
    Af().OnAdImpression("Banner");
    Af().OnAdClick("Banner");
  }
  Af().OnAdRevenue("Banner", 0.0);
  EXPECT_EQ(Af().Info().AdImpCount, 0);
  EXPECT_EQ(Af().Info().AdClickCount, 0);
  EXPECT_EQ(Af().Info().RVRewardCount + Af().Info().IVRewardCount, 0);
  EXPECT_TRUE(Queued().empty());

  Af().OnAdClick("Interstitial");
  // The number is 1, so the ten banner clicks did not move the counter.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"d1_click_ad_1", "lt_click_ad_1"}));
}

TEST_F(AFEventManagerTest, QueuedEventsLeaveOneEveryTenthOfASecond) {
  for (int i = 0; i < 5; ++i) Af().OnPackC();
  ASSERT_EQ(Queued().size(), 5u);
  for (int tick = 1; tick <= 5; ++tick) {
    TimerManager::Instance().Tick(0.1f);
    EXPECT_EQ(SentToSdk().size(), static_cast<size_t>(tick));
  }
  // A tick with an empty queue sends nothing more.
  TimerManager::Instance().Tick(0.1f);
  EXPECT_EQ(SentToSdk(), std::vector<std::string>(5, "pack_c"));
  EXPECT_TRUE(Af().Queue().empty());
}

TEST_F(AFEventManagerTest, OpeningCountsLoginDaysAndRegistersOnce) {
  Af().OnOpen();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"game_open", "register"}));
  ClearQueue();
  Af().OnOpen();  // the same day
  EXPECT_EQ(Queued(), (std::vector<std::string>{"game_open"}));
  ClearQueue();

  engine_.virtualClock()->Set(Now().AddDays(1));
  Af().OnOpen();
  // The number in the retention event is the count of days with an opening, here 2, not the three
  // openings so far.
  EXPECT_EQ(Queued(), (std::vector<std::string>{"game_open", "retention_2"}));
  EXPECT_EQ(Af().Info().LoginCount, 2);
  EXPECT_TRUE(Af().Info().HasReg);
}

TEST_F(AFEventManagerTest, StageEndsMatchThePlayCounter) {
  // The manager reads this counter and does not advance it, so it must be up to date before
  // OnStageEnd is called.
  player->PlayGameTimes = 3;
  Af().OnStageEnd();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"stage_end", "d1_stage_end_3", "lt_stage_end_3"}));
}

TEST_F(AFEventManagerTest, TheCountersSurviveASaveAndAFreshStart) {
  Af().OnAdImpression("RewardedVideo");
  Af().OnAdRevenue("RewardedVideo", 0.25);
  Af().OnOpen();
  Af().SaveAfEvents();

  // Drops the counters in memory, so the values below can come from the save alone.
  AFEventManager::ResetForTests();
  Af().LoadAfEvents();
  EXPECT_EQ(Af().Info().AdImpCount, 1);
  EXPECT_EQ(Af().Info().RVRewardCount, 1);
  EXPECT_DOUBLE_EQ(Af().Info().LTV, 0.25);
  EXPECT_TRUE(Af().Info().HasReg);
  EXPECT_EQ(Af().Info().LastLoginTime.ToSaveText(), Now().ToSaveText());

  // A record that does not read starts anew instead of stopping the game.
  Prefs::SetString(AFEventManager::SAVE_KEY, R"({"AdImpCount":"many"})");
  AFEventManager::ResetForTests();
  engine::LogCapture quiet;
  Af().LoadAfEvents();
  EXPECT_EQ(Af().Info().AdImpCount, 0);
  EXPECT_EQ(Af().Info().LoginCount, 1);
}

TEST_F(AFEventManagerTest, ARevenueThatIsNoFiniteNumberAddsNothingAndTheCountersStillLoad) {
  RegisteredDaysAgo(5);
  std::vector<AFEventManager::Rule> rules(AFEventTypeCount, {"x_", {}});
  // The second threshold is out of reach for ordinary sums, but an infinite one would pass it and
  // show up in the queue.
  rules[static_cast<int>(AFEventType::LTV)] = {"ltv_", {10, 100000}};
  Af().SetRulesForTests(rules);
  Af().OnAdRevenue("RewardedVideo", 0.2);
  ClearQueue();

  // One such value added to the sum would stay in it for good, as no later revenue brings infinity
  // or NaN back to a finite number.
  for (const double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()})
    Af().OnAdRevenue("RewardedVideo", bad);
  for (const std::string& name : Queued()) EXPECT_EQ(name.find("ltv_"), std::string::npos) << name;
  EXPECT_DOUBLE_EQ(Af().Info().LTV, 0.2);
  EXPECT_EQ(Af().Info().RVRewardCount, 1);
  EXPECT_DOUBLE_EQ(Af().Info().RVRewardMax, 0.2);

  // The counters read back after a save: a lost record would send every
  // once-per-install event a second time.
  Af().SaveAfEvents();
  AFEventManager::ResetForTests();
  Af().LoadAfEvents();
  EXPECT_DOUBLE_EQ(Af().Info().LTV, 0.2);
  EXPECT_EQ(Af().Info().RVRewardCount, 1);
}

TEST_F(AFEventManagerTest, AShortSheetLeavesItsMissingEventsUnsent) {
  // Column names, column types, then a single row for event 0. The log counts that row alone. The
  // impression is reported through it, while the opening, whose events have no row, queues
  // nothing.
  UseTables({{"Statistics_Statistics_Sheet", "Id\tName\tTime\nint\tstring\tint[]\n0\td1_imp_\t1\n"}});
  engine::LogCapture log;
  Af().LoadAfEvents();
  EXPECT_TRUE(log.Contains("Statistics sheet has 1 rows"));
  Af().OnAdImpression("Interstitial");
  Af().OnOpen();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"d1_imp_1"}));
}

}  // namespace
