// The ad manager on the mediation stand-in: load retries, the Facebook
// daily limit, the reward callback, interstitials without a callback, and
// the bad input it must survive without paying.

#include <gtest/gtest.h>

#include "AdFixture.h"
#include "config/LanguageManager.h"
#include "core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"

namespace {

using ads_testing::AdTest;
using ads_testing::Counter;
using ads_testing::kIvId;
using ads_testing::kRvId;

class AdManagerTest : public AdTest {};

TEST_F(AdManagerTest, FailedLoadsRetryAfterTwoToSixtyFourSecondsAndASuccessStartsAgainAtTwo) {
  Scenario().fill = 0;
  Scenario().loadDelay = 0;
  Launch();
  // With no delay and no fill each load fails at once, so loads come 0, 2, 6, 14, 30, 62, 126 and
  // 190 s after the first: eight of them, with one second to spare. The wait doubles from 2 and
  // stops at 64.
  Seconds(2 + 4 + 8 + 16 + 32 + 64 + 64 + 1);
  for (const std::string& unit : {kRvId, kIvId}) {
    SCOPED_TRACE(unit);
    const std::vector<double> times = LoadTimes(unit);
    ASSERT_EQ(times.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], 0.05) << "after failure " << i + 1;
  }
  EXPECT_EQ(Manager().mRetryAttemptR, 8);  // the eighth load failed at once too

  // The next load (64 s on) fills: the count starts again.
  Scenario().fill = 1;
  // One second of the current 64 s wait has passed, so 65 more are enough to take in the load that
  // fills.
  Seconds(65);
  EXPECT_EQ(Manager().mRetryAttemptR, 0);
  EXPECT_EQ(Manager().mRetryAttemptI, 0);
  ASSERT_TRUE(Manager().IsRewardedAdReady());

  // The load after the video fails again and waits 2 s, not 64.
  Scenario().fill = 0;
  AdPolicy::ShowRewardedVideo({}, "test", AdPlacement::game);
  // The time must cover the video, the failed load after it and the 2 s retry, but end before the
  // next retry 4 s later, or the count would be 3.
  Seconds(18);
  const std::vector<double> times = LoadTimes(kRvId);
  ASSERT_GE(times.size(), 2u);
  EXPECT_NEAR(times[times.size() - 1] - times[times.size() - 2], 2, 0.05);
  EXPECT_EQ(Manager().mRetryAttemptR, 2);  // that load and its retry
}

struct FbLimitCase;
// GoogleTest finds this function by the argument's type. Without it a failing case would be shown
// as the struct's raw bytes.
void PrintTo(const FbLimitCase& c, std::ostream* out);

struct FbLimitCase {
  const char* name;
  std::map<std::string, int> limits;
  int switchesAfter;  // facebook impressions today; 0: never
};

void PrintTo(const FbLimitCase& c, std::ostream* out) { *out << c.name; }

class FacebookLimitTest : public AdTest, public ::testing::WithParamInterface<FbLimitCase> {};

TEST_P(FacebookLimitTest, TheSecondRewardedUnitServesOnceTodaysFacebookImpressionsReachTheLimit) {
  const FbLimitCase& c = GetParam();
  Max().RewardedAdUnitId2 = "rv-second";
  Max().FbLimits = c.limits;
  Scenario().networks = {"Facebook"};  // any case: "facebook" in lower case
  Start();
  LanguageManager::Instance().SetCountryCode("BR");

  for (int shown = 0; shown < 4; ++shown) {
    SCOPED_TRACE(shown);
    // With a limit of 3, videos 0, 1 and 2 come from the first unit and video 3 from the second.
    // The third impression is counted before the reload, so the load after that video already asks
    // for the second unit.
    const bool second = c.switchesAfter > 0 && shown >= c.switchesAfter;
    EXPECT_EQ(AdManager::TodayFbTimes(), shown);
    EXPECT_EQ(Manager().GetRewardedAdUnitId(), second ? "rv-second" : kRvId);
    // The load after the last video used the same unit.
    EXPECT_EQ(Sdk().LoadRequests().back().adUnitId == "rv-second", second && shown > 0);
    Counter paid;
    AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game);
    Seconds(18);  // the video, then the next load
    EXPECT_EQ(paid.runs, 1);
  }

  // The next day counts from 0 again.
  clock().Advance(24 * 3600);
  // Asking is enough to start the new day: no video has been shown since the clock moved, yet the
  // count is 0 and the saved day is today's afterwards.
  EXPECT_EQ(AdManager::TodayFbTimes(), 0);
  EXPECT_EQ(Manager().GetRewardedAdUnitId(), kRvId);
  EXPECT_EQ(Prefs::GetString(AdManager::LAST_GET_TIME_KEY), TimeUtil::Now().Format("yyyyMMdd"));
}

// The game is in BR. A limit for BR itself comes before the one for ALL, so {BR 1, ALL 3} switches
// after one impression, while a list with just DE sets no limit. The case names become part of the
// test names, so they must not contain spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Limits, FacebookLimitTest,
    ::testing::Values(FbLimitCase{"AllOnly", {{"ALL", 3}}, 3}, FbLimitCase{"OnlyAnotherCountry", {{"DE", 3}}, 0},
                      FbLimitCase{"OwnCountryBeforeAll", {{"BR", 1}, {"ALL", 3}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ARewardedVideoClosedBeforeItsRewardPaysNothingAndFailsNothing) {
  Scenario().closeEarly = true;
  Start();
  Counter paid, failed;
  const int watched = data().WatchAdTimes;
  // Both callbacks are given to show that an early close is neither a reward nor a failure.
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  Frames(2);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_TRUE(Sdk().Overlay()->closeShown());  // the player may skip at once
  Seconds(10);
  EXPECT_EQ(Sdk().Overlay(), nullptr);
  EXPECT_EQ(paid.runs, 0);
  EXPECT_EQ(failed.runs, 0);
  EXPECT_EQ(data().WatchAdTimes, watched);
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_TRUE(HasReport("TrackAdClose(RewardedVideo,AppLovin,0.01,test,game)"));
  // A reward that comes after the close is not this video's: still nothing.
  Sdk().Rewarded.OnAdReceivedRewardEvent(kRvId, sdk::MaxAdInfo{});
  EXPECT_EQ(paid.runs, 0);
}

TEST_F(AdManagerTest, AWatchedVideoReportsEachEventPaysOnceAndCountsTheImpression) {
  Start();
  Counter paid;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "获取四宝箱奖励", AdPlacement::box4);
  Frames(2);
  EXPECT_TRUE(AdService::RvShowing);
  EXPECT_TRUE(AdService::IsRvBack);
  EXPECT_TRUE(engine_.audio().paused());
  // The card covers the game: its buttons cannot be reached.
  engine::GameObject* spin = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("Bottom/SpinBtn");
  ASSERT_NE(spin, nullptr);
  // The same click is tried again after the video, so the refusal here is down to the card and not
  // to a missing or disabled button.
  std::string failure;
  EXPECT_FALSE(engine_.input().Click(*spin, &failure));
  Seconds(16);
  EXPECT_EQ(paid.runs, 1);
  EXPECT_TRUE(engine_.input().Click(*spin, &failure)) << failure;
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_FALSE(AdService::IsRvBack);  // the game had its focus back and cleared it
  EXPECT_FALSE(engine_.audio().paused());
  EXPECT_EQ(data().ShowRvTimes, 1);
  EXPECT_EQ(data().WatchAdTimes, 1);
  const std::string p = "获取四宝箱奖励,box4";
  // Each line must come exactly once, so an event reported twice fails as well. `p` is the
  // description and the placement joined by a comma, the form in which the ad calls take them.
  for (const std::string& line : std::vector<std::string>{
           "TrackStartAd(true,获取四宝箱奖励)", "TrackAdInventory(RewardedVideo)", "TrackAdResult(true," + p + ",true)",
        "TrackAdImpression(RewardedVideo,AppLovin,0.01," + p + ")",
        "ShowToast(" + LanguageManager::Instance().GetText("android_toast_text_rv") + ")",
        "TrackAdRevenue(RewardedVideo,AppLovin," + p + ",0.01," + kRvId + ")",
        "TrackAdClose(RewardedVideo,AppLovin,0.01," + p + ")"})
    EXPECT_EQ(Reports(line), 1) << line;
  // The video's sound pause held every player: the next load has started.
  EXPECT_EQ(LoadTimes(kRvId).size(), 2u);
}

TEST_F(AdManagerTest, AnInterstitialWithoutCallbackOnlyReportsAndReloads) {
  Start();
  ASSERT_TRUE(Manager().IsInterstitialAdReady());
  // An empty callback must be tested before it is run, as calling an empty std::function throws.
  // The close must still free the screen and start the next load.
  AdService::Instance().ShowInterstitial({}, "test,game");
  Seconds(7);
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_TRUE(HasReport("TrackAdClose(Interstitial,AppLovin,0.01,test,game)"));
  EXPECT_EQ(data().ShowIvTimes, 1);
  EXPECT_EQ(LoadTimes(kIvId).size(), 2u);
  // The second load has been asked for by now but may still be under way, so readiness is checked
  // a little later.
  Seconds(3);
  EXPECT_TRUE(Manager().IsInterstitialAdReady());
}

struct BrokenSetting {
  const char* name;
  std::function<void(MaxConfig&)> breakIt;
  const char* logged;
};

void PrintTo(const BrokenSetting& c, std::ostream* out) { *out << c.name; }

class BrokenMaxSettingTest : public AdTest, public ::testing::WithParamInterface<BrokenSetting> {};

TEST_P(BrokenMaxSettingTest, IsLoggedAndARewardedRequestEndsInTheTipWithoutPaying) {
  GetParam().breakIt(Max());
  // The setting is broken and the capture begun before the launch, since the error is logged while
  // the game starts. The fixture's destructor puts the `Max` section back.
  engine::LogCapture log;
  Start();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, GetParam().logged)) << GetParam().logged;
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  Seconds(4);
  EXPECT_EQ(paid.runs, 0);
  EXPECT_EQ(failed.runs, 1);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(LastTip(), MainController::GetText("ad_not_ready_tips"));
  EXPECT_EQ(data().WatchAdTimes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, BrokenMaxSettingTest,
    ::testing::Values(
        BrokenSetting{"UnitIdsMissing",
                      [](MaxConfig& m) {
                        m.RewardedAdUnitId.clear();
                        m.InterstitialAdUnitId.clear();
                      },
                      "ad unit ids missing from the configuration (RewardedAdUnitId, InterstitialAdUnitId)"},
        BrokenSetting{"SdkKeyOfTheWrongForm", [](MaxConfig& m) { m.SdkKey = "not a key; drop"; }, "Max.SdkKey"},
        BrokenSetting{"SdkKeyMissing", [](MaxConfig& m) { m.SdkKey.clear(); }, "Max.SdkKey"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdManagerTest, ASecondShowWhileAnAdIsOnScreenIsRefusedAndOnlyTheFirstPays) {
  Start();
  Counter first, second;
  AdService::Instance().ShowRewarded(first.Callback(), "first,game");
  Frames(2);
  // Starting the capture after the first show ties the warning to the second. The second callback
  // is dropped: it neither replaces the first nor runs when the first ad closes.
  engine::LogCapture log;
  AdService::Instance().ShowRewarded(second.Callback(), "second,game");
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "another ad is on screen"));
  Seconds(16);
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(second.runs, 0);
  EXPECT_FALSE(AdService::RvShowing);
}

TEST_F(AdManagerTest, AHiddenEventWithoutADisplayIsLoggedPaysNothingAndLeavesNothingOnScreen) {
  Start();
  AdService::RvShowing = true;  // as an H5 page would have left it
  engine::LogCapture log;
  sdk::MaxAdInfo stray;
  stray.AdUnitIdentifier = kRvId;
  // Both events arrive though no ad was shown. The flag must still be cleared, or the game would
  // go on as if an ad were on screen, but no close is reported and no watched video is counted.
  Sdk().Rewarded.OnAdHiddenEvent(kRvId, stray);
  Sdk().Interstitial.OnAdHiddenEvent(kIvId, stray);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "rewarded video hidden without being shown"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "interstitial hidden without being shown"));
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_EQ(Reports("TrackAdClose"), 0);
  EXPECT_EQ(data().WatchAdTimes, 0);
}

TEST_F(AdManagerTest, ADisplayFailurePaysNothingReloadsAndFreesTheScreen) {
  Scenario().displayFail = true;
  Start();
  Counter paid, ivDone;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game);
  Seconds(1);
  // The rewarded failure must free the screen before the interstitial is tried, or that one could
  // be refused because another ad is on screen.
  EXPECT_FALSE(AdService::RvShowing);
  AdService::Instance().ShowInterstitial(ivDone.Callback(), "test,game");
  Seconds(1);
  EXPECT_EQ(paid.runs, 0);
  EXPECT_EQ(ivDone.runs, 1);  // the caller goes on as after a close
  EXPECT_FALSE(AdService::RvShowing);
  // Two loads for each unit: the one from the start and the one that replaces the ad that failed
  // to show.
  EXPECT_EQ(LoadTimes(kRvId).size(), 2u);
  EXPECT_EQ(LoadTimes(kIvId).size(), 2u);
}

}  // namespace
