#include <gtest/gtest.h>

#include <string>

#include "analytics/AnalyticsFixture.h"
#include "config/PackSwitch.h"

namespace {

using analytics_testing::AnalyticsTest;

class AppsFlyerManagerTest : public AnalyticsTest {
 protected:
  static AppsFlyerManager& Manager() { return *AppsFlyerManager::Instance(); }
  static bool Started() { return sdk::AttributionSdk::Instance().IsStarted(); }
  static void Seconds(float seconds) {
    for (float left = seconds; left > 0; left -= 0.5f) TimerManager::Instance().Tick(0.5f);
  }
};

TEST_F(AppsFlyerManagerTest, StartsAtOnceWhenARewardedAdWasShownBefore) {
  player->ShowRvTimes = 1;
  Manager().ScheduleAttributionStart();
  EXPECT_TRUE(Started());
  EXPECT_FALSE(sdk::AttributionSdk::Instance().debug());
}

TEST_F(AppsFlyerManagerTest, OtherwiseStartsAfterSixtySeconds) {
  Manager().ScheduleAttributionStart();
  Seconds(59.5f);
  EXPECT_FALSE(Started());
  Seconds(0.5f);
  EXPECT_TRUE(Started());
}

TEST_F(AppsFlyerManagerTest, AnInterstitialRevenueFirstDefersTheStartToTheFirstRevenueAfterARewardedAd) {
  Manager().ScheduleAttributionStart();
  Seconds(30);
  Sta().TrackAdRevenue("Interstitial", "applovin", "game", 0.01, "iv-unit");
  Seconds(60);
  EXPECT_FALSE(Started());  // the timer was stopped, and no rewarded ad has been shown

  player->ShowRvTimes = 1;  // the ad manager counts the rewarded show before its revenue report
  Sta().TrackAdRevenue("RewardedVideo", "applovin", "game", 0.02, "rv-unit");
  EXPECT_TRUE(Started());
}

TEST_F(AppsFlyerManagerTest, ANonOrganicInstallMovesToPackB) {
  sdk::AttributionSdk::Instance().SetConversionStatus("Non-organic");
  player->ShowRvTimes = 1;
  Manager().ScheduleAttributionStart();
  EXPECT_FALSE(PackSwitch::Instance().IsPackB());

  Frames(static_cast<int>(sdk::AttributionSdk::DefaultConversionDelay * 60) + 2);
  EXPECT_EQ(Manager().CurResult(), "Non-organic");
  EXPECT_TRUE(PackSwitch::Instance().IsPackB());
  EXPECT_TRUE(PackSwitch::Instance().HasRealSet());
}

TEST_F(AppsFlyerManagerTest, AnOrganicInstallOrDataWithoutAStatusStaysInPackA) {
  for (const std::string status : {"Organic", ""}) {
    SCOPED_TRACE(status);
    sdk::AttributionSdk::ResetForTests();
    AppsFlyerManager::ResetForTests();
    sdk::AttributionSdk::Instance().SetConversionStatus(status);
    engine::LogCapture log;
    Manager().StartAttribution();
    Frames(static_cast<int>(sdk::AttributionSdk::DefaultConversionDelay * 60) + 2);
    if (status.empty()) {
      EXPECT_TRUE(log.Contains("the conversion data has no af_status"));
    } else {
      EXPECT_EQ(Manager().CurResult(), status);
    }
    EXPECT_FALSE(PackSwitch::Instance().IsPackB());
  }
}

}  // namespace
