// The analytics room's start: the slots it fills for the rooms below and
// above it, and the one a test already set that it keeps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AnalyticsServices.h"
#include "core/Prefs.h"

namespace {

using analytics_testing::AnalyticsTest;

class AnalyticsServicesTest : public AnalyticsTest {};

TEST_F(AnalyticsServicesTest, TheSlotsReachTheEventTracker) {
  int ownCloses = 0;
  LaterServices& later = LaterServices::Instance();
  later.closePage = [&](const std::string&) { ++ownCloses; };
  InstallAnalyticsServices();

  later.initStatistics();
  later.reportStart();
  later.showPage("UI_Shop");
  later.closePage("UI_Shop");
  later.trackEvent("energy", "花金币买体力");
  later.trackEvent("fb_click", "");
  later.reportPackB();
  later.reportPackB();
  EXPECT_EQ(ownCloses, 1) << "the test's own slot is kept";
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"app_install", "app_start", "USER_FIRST", "open", "show_page",
                                                   "energy", "fb_click", "packb"}));
  EXPECT_EQ(sdk::AnalyticsSdk::Instance().RecentNamed("energy").back().properties["type"], "花金币买体力");

  // Presses and progress marks run the stuck-interface watch.
  for (int i = 0; i < StatisticsManager::STUCK_TOUCH_COUNT; ++i) later.reportTouch();
  EXPECT_EQ(SentNames().back(), "maybe_bug");
  later.markProgress();
  EXPECT_EQ(SentNames().back(), "bug_recover");

  // The save step stores the attribution counters.
  later.statisticsLeave();
  EXPECT_TRUE(Prefs::HasKey(AFEventManager::SAVE_KEY));
  ASSERT_TRUE(later.hasReviewed);
  EXPECT_EQ(later.hasReviewed(), std::optional<bool>(false));
}

// A window opening or closing resets the idle touches (the window manager's
// slot), a button binding or a spin request marks progress: either closes an
// open stuck-interface report with its id, and the count starts again.
TEST_F(AnalyticsServicesTest, EveryProgressSlotClosesTheStuckInterfaceReport) {
  InstallAnalyticsServices();
  LaterServices& later = LaterServices::Instance();
  const std::vector<std::pair<std::string, std::function<void()>>> slots = {
      {"resetIdleTouch", [&later] { later.resetIdleTouch(); }},
      {"markProgress", [&later] { later.markProgress(); }},
  };
  for (const auto& [name, progress] : slots) {
    SCOPED_TRACE(name);
    for (int i = 0; i < StatisticsManager::STUCK_TOUCH_COUNT; ++i) later.reportTouch();
    ASSERT_EQ(SentNames().back(), "maybe_bug");
    const nlohmann::ordered_json bugId = LastSent().properties["id"];

    progress();
    EXPECT_EQ(SentNames().back(), "bug_recover");
    EXPECT_EQ(LastSent().properties["id"], bugId);
    EXPECT_EQ(Sta().TouchCount(), 0);
    EXPECT_TRUE(Sta().BugId().empty());
  }
}

TEST_F(AnalyticsServicesTest, AnEventNameTheTrackerDoesNotKnowIsLoggedAndNotSent) {
  InstallAnalyticsServices();
  engine::LogCapture log;
  LaterServices::Instance().trackEvent("energy", "found under the sofa");
  EXPECT_TRUE(log.Contains("no event \"energy\""));
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
