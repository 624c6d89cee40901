// The show policy: the gates of an interstitial opportunity, the 3 s wait
// for a rewarded video, its fallbacks and failure, and test mode.

#include <gtest/gtest.h>

#include "AdFixture.h"
#include "ads/IAdH5Offer.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"

namespace {

using ads_testing::AdTest;
using ads_testing::Counter;
using ads_testing::kIvId;

// Both switches take the same value. The tests here call it before Launch or Start, so that
// start-up already runs in test mode.
void RealTestAds(bool on) {
  GameSetSettings::Set(GameSetSettings::TestMode, on);
  GameSetSettings::Set(GameSetSettings::ADTestMode, on);
}

// The defaults pass the gates, so a case names just the field it changes: 11 spins is one more
// than the 10 that are refused, and 20 s and 12 s lie beyond the 15 s and 10 s cool-downs.
struct GateCase {
  const char* name;
  bool packB = true;
  int spins = 11;
  double ivAgo = 20;   // seconds since the last interstitial ended
  double rvAgo = 12;   // seconds since the last reward
  // With NoRvTimes 2, the values 0 and 1 are stopped and 2 is let through; the default of -1 is
  // let through as well.
  int ivCount = -1;    // opportunities since the last rewarded request
  bool rvShowing = false;
  // A case has to set this one. Left out of the initializer it would be null, and the test builds
  // a string from it and dereferences it.
  const char* tip;     // the debug tip of the step that decided; "" for none
};

// gtest finds this through the namespace of GateCase and prints the name for a failed case;
// without it the raw bytes of the struct would be printed.
void PrintTo(const GateCase& c, std::ostream* out) { *out << c.name; }

class InterstitialGateTest : public AdTest, public ::testing::WithParamInterface<GateCase> {};

// With test and ad-test mode on, each gate says why it stopped, and an
// opportunity that passes every gate is simulated; the caller goes on once.
TEST_P(InterstitialGateTest, StopsOrPassesWithItsTipAndTheCallerGoesOnOnce) {
  const GateCase& c = GetParam();
  RealTestAds(true);
  GameSetSettings::Set(GameSetSettings::ABTestMode, c.packB);  // test mode's edition
  Launch();
  data().GroupId = "A";  // NoRvTimes 2
  data().TodaySpinTimes = c.spins;
  AdPolicy::State& s = AdPolicy::state();
  s.lastPlayIVTime = TimeUtil::Now().AddSeconds(-c.ivAgo);
  s.lastPlayRVTime = TimeUtil::Now().AddSeconds(-c.rvAgo);
  s.mIVCount = c.ivCount;
  AdService::RvShowing = c.rvShowing;
  // Plants a marker tip. A step that decides without a tip leaves "-" in place, which is what a
  // case with an empty tip expects.
  TipsManager::Instance().ShowTip("-", 1);
  // A copy, because s refers to the live state and will show the new moment if the policy changes
  // it.
  const engine::DateTime before = s.lastPlayIVTime;

  Counter goOn;
  AdPolicy::ShowInterstitial(goOn.Callback(), "test", AdPlacement::game);
  const bool passed = std::string(c.tip) == "播放插屏广告";
  EXPECT_EQ(goOn.runs, 1);
  EXPECT_EQ(LastTip(), *c.tip ? c.tip : "-");
  // The request is reported whether or not a gate stops it; the start report below depends on
  // passing.
  EXPECT_EQ(Reports("TrackIvRequest(test,game)"), 1);
  EXPECT_EQ(Reports("TrackStartAd(false,test)"), passed ? 1 : 0);
  // A simulated interstitial restarts its cool-down, while a refused opportunity leaves the old
  // moment alone. Otherwise frequent refusals would keep pushing the next ad back.
  EXPECT_EQ(s.lastPlayIVTime != before, passed);
}

// The time cases sit on both sides of a bound: 14 s is refused and 15 s passes, 9 s is refused and
// 10 s passes, so the bound itself counts as over. Designated initializers must follow the order
// of the fields, and the names must be unique and made of letters, digits or underscores because
// they become test names.
INSTANTIATE_TEST_SUITE_P(
    Gates, InterstitialGateTest,
    ::testing::Values(GateCase{.name = "PassesEveryGate", .tip = "播放插屏广告"},
                      GateCase{.name = "AnotherAdOnScreen", .rvShowing = true, .tip = ""},
                      GateCase{.name = "PackA", .packB = false, .tip = "a包隐藏插屏"},
                      GateCase{.name = "TenSpins", .spins = 10, .tip = "不够10次"},
                      GateCase{.name = "FourteenSecondsAfterAnInterstitial", .ivAgo = 14, .tip = "插屏CD中"},
                      GateCase{.name = "FifteenSecondsAfterAnInterstitial", .ivAgo = 15, .tip = "播放插屏广告"},
                      GateCase{.name = "NineSecondsAfterAReward", .rvAgo = 9, .tip = "视频刚看完9秒"},
                      GateCase{.name = "TenSecondsAfterAReward", .rvAgo = 10, .tip = "播放插屏广告"},
                      GateCase{.name = "SecondOpportunityAfterARewardedRequest", .ivCount = 1, .tip = "未达到计数"},
                      GateCase{.name = "ThirdOpportunityAfterARewardedRequest", .ivCount = 2, .tip = "播放插屏广告"}),
    [](const auto& info) { return std::string(info.param.name); });

class AdPolicyTest : public AdTest {};

// A clock set back a year after an interstitial or a reward (the parameter):
// the cool-down runs from the first opportunity after the move, not until the
// clock has caught up with the old moment.
class ClockSetBackCoolDownTest : public AdTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ClockSetBackCoolDownTest, CoolsDownFromNowNotUntilTheOldMomentComesRound) {
  const bool afterReward = GetParam();
  RealTestAds(true);
  GameSetSettings::Set(GameSetSettings::ABTestMode, true);
  Launch();
  data().TodaySpinTimes = 11;
  AdPolicy::State& s = AdPolicy::state();
  // Both moments first lie past their cool-downs. The assignment that follows throws one of them a
  // year ahead, so that one alone can stop the first opportunity.
  s.lastPlayIVTime = TimeUtil::Now().AddSeconds(-20);
  s.lastPlayRVTime = TimeUtil::Now().AddSeconds(-12);
  (afterReward ? s.lastPlayRVTime : s.lastPlayIVTime) = TimeUtil::Now().AddDays(365);
  Counter first;
  AdPolicy::ShowInterstitial(first.Callback(), "test", AdPlacement::game);
  EXPECT_EQ(first.runs, 1);
  EXPECT_EQ(Reports("TrackStartAd(false,test)"), 0);  // inside the cool-down that starts now
  // Exactly the length of the cool-down in question, with no margin. It passes only if the count
  // began at the refused opportunity above.
  Seconds(afterReward ? 10 : 15);
  Counter next;
  AdPolicy::ShowInterstitial(next.Callback(), "test", AdPlacement::game);
  EXPECT_EQ(next.runs, 1);
  EXPECT_EQ(LastTip(), "播放插屏广告");
  EXPECT_EQ(Reports("TrackStartAd(false,test)"), 1);
}

INSTANTIATE_TEST_SUITE_P(AfterEitherAd, ClockSetBackCoolDownTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "AfterAReward" : "AfterAnInterstitial"); });

// An H5 page that takes only forced offers; it keeps what it was offered.
struct ForcedOnlyH5 : IAdH5Offer {
  // Both pointers lead to locals of the test, because Install takes ownership of the page and the
  // test still has to read what it recorded. The locals must outlive the installed page.
  std::vector<std::string>* offers;
  std::function<void()>* taken;
  ForcedOnlyH5(std::vector<std::string>* o, std::function<void()>* t) : offers(o), taken(t) {}
  // Returning false declines the offer and drops the callback, so the policy goes on to its wait.
  // A forced offer is accepted, and its callback is kept for the test to run when the page is
  // meant to close.
  bool TryShowH5Ad(std::function<void()> callback, const std::string& placement, bool force) override {
    offers->push_back(placement + (force ? " forced" : ""));
    if (force) *taken = std::move(callback);
    return force;
  }
  void SetNextAdEcpm(double) override {}
};

TEST_F(AdPolicyTest, AnH5PageIsOfferedBeforeTheVideoAndForcedAfterAFruitlessWait) {
  Scenario().fill = 0;
  std::vector<std::string> offers;
  std::function<void()> page;
  IAdH5Offer::Install(std::make_unique<ForcedOnlyH5>(&offers, &page));
  Start();
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::giveaway, failed.Callback());
  EXPECT_EQ(offers, std::vector<std::string>{"test,giveaway"});
  // Half a second more than the 3 s wait, so the forced offer has been made by now.
  Seconds(3.5f);
  EXPECT_EQ(offers, (std::vector<std::string>{"test,giveaway", "test,giveaway forced"}));
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(failed.runs, 0);  // the page took it: no tip, no failure
  // Stops here if no callback was kept, since calling an empty std::function throws.
  ASSERT_TRUE(page);
  const engine::DateTime rvCoolDownStart = AdPolicy::state().lastPlayRVTime;
  page();  // the page closes and pays with the plain callback
  EXPECT_EQ(paid.runs, 1);
  EXPECT_TRUE(AdPolicy::state().lastPlayRVTime == rvCoolDownStart) << "a page's reward starts no video cool-down";
  // Removes the page before offers and page, which it points to, go out of scope.
  IAdH5Offer::Install(nullptr);
}

TEST_F(AdPolicyTest, AfterARewardedRequestNoRvTimesOpportunitiesAreSkippedAndTheNextShowsAnInterstitial) {
  // Test mode is off here, so the edition comes from this saved key and not from ABTestMode as in
  // the gate cases.
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Start();
  data().GroupId = "A";  // NoRvTimes 2
  data().TodaySpinTimes = 11;
  Counter paid;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game);
  Seconds(16);
  ASSERT_EQ(paid.runs, 1);
  EXPECT_EQ(AdPolicy::state().mIVCount, 0);
  Seconds(12);  // past both cool-downs

  // The rewarded request left the count at 0. The two passes meet it at 0 and 1, both below
  // NoRvTimes 2, and the opportunity after the loop meets it at 2.
  for (int skipped = 0; skipped < 2; ++skipped) {
    Counter goOn;
    AdPolicy::ShowInterstitial(goOn.Callback(), "test", AdPlacement::game);
    EXPECT_EQ(goOn.runs, 1) << skipped;
    EXPECT_EQ(Sdk().Overlay(), nullptr);
  }
  Counter goOn, failed;
  AdPolicy::ShowInterstitial(goOn.Callback(), "test", AdPlacement::game, failed.Callback());
  Frames(2);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_FALSE(Sdk().Overlay()->settings().rewarded);
  EXPECT_EQ(goOn.runs, 0);  // the caller goes on when the ad closes
  // Taken while the ad is on screen. The later check that lastPlayIVTime is greater shows that the
  // cool-down runs from the close, not from the moment the ad appeared.
  const engine::DateTime shownAt = TimeUtil::Now();
  Seconds(6);
  EXPECT_EQ(goOn.runs, 1);
  EXPECT_EQ(failed.runs, 0);
  EXPECT_GT(AdPolicy::state().lastPlayIVTime, shownAt);
  EXPECT_TRUE(HasReport("TrackAdResult(false,test,game,true)"));

  // Right after it, the next opportunity is inside the cool-down.
  Counter next;
  AdPolicy::ShowInterstitial(next.Callback(), "test", AdPlacement::game);
  EXPECT_EQ(next.runs, 1);
  EXPECT_EQ(Reports("TrackStartAd(false,test)"), 1);
}

TEST_F(AdPolicyTest, AnAllowedInterstitialWithNothingLoadedRunsOnlyTheFailureCallback) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Scenario().fill = 0;
  Start();
  data().TodaySpinTimes = 11;
  Counter goOn, failed;
  AdPolicy::ShowInterstitial(goOn.Callback(), "test", AdPlacement::game, failed.Callback());
  // Unlike an opportunity stopped by a gate, which lets the caller go on, this one passed the
  // gates and found no ad. The failure callback then runs in place of the first one, so a caller
  // must handle both.
  EXPECT_EQ(goOn.runs, 0);
  EXPECT_EQ(failed.runs, 1);
  EXPECT_TRUE(HasReport("TrackAdResult(false,test,game,false)"));
}

TEST_F(AdPolicyTest, TheWaitShowsAVideoThatLoadsWithinThreeSecondsWithoutASecondStartReport) {
  // The request has to fall between about 15.5 s and 18.5 s after the start: earlier, and the 3 s
  // wait ends first; later, and the video is ready at once and no mask opens. A change to this
  // delay or to the time Start takes can break that.
  Scenario().loadDelay = 18;  // the first video is ready about 18.5 s after the start
  Start();
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  EXPECT_TRUE(IsOpen("UI_ADMask"));
  Seconds(3);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_TRUE(Sdk().Overlay()->settings().rewarded);
  EXPECT_EQ(Reports("TrackStartAd(true,test)"), 1);
  // One request leaves two results, a failure for the attempt that found no video and a success
  // for the one shown, but a single start report.
  EXPECT_TRUE(HasReport("TrackAdResult(true,test,game,false)"));
  EXPECT_TRUE(HasReport("TrackAdResult(true,test,game,true)"));
  Seconds(16);
  EXPECT_EQ(paid.runs, 1);
  EXPECT_EQ(failed.runs, 0);
}

TEST_F(AdPolicyTest, WithNothingToShowTheWaitEndsInTheTipAndTheFailureCallbackExactlyOnce) {
  Scenario().fill = 0;
  Start();
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  // Still inside the 3 s wait; the further second below brings the total to 3.5 s, past its end.
  Seconds(2.5f);
  EXPECT_TRUE(IsOpen("UI_ADMask"));
  EXPECT_EQ(failed.runs, 0);
  Seconds(1);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(failed.runs, 1);
  EXPECT_EQ(LastTip(), MainController::GetText("ad_not_ready_tips"));
  EXPECT_TRUE(HasReport("TrackAdResult(false,test,game,false)"));
  // Leaves time for a leftover timer to run the failure callback again.
  Seconds(10);
  EXPECT_EQ(failed.runs, 1);
  EXPECT_EQ(paid.runs, 0);
}

TEST_F(AdPolicyTest, WithoutAVideoAReadyInterstitialStandsInAndPaysWhenItCloses) {
  Max().RewardedAdUnitId.clear();  // no video ever loads
  Start();
  ASSERT_TRUE(Manager().IsInterstitialAdReady());
  const engine::DateTime rvBefore = AdPolicy::state().lastPlayRVTime;
  const engine::DateTime ivBefore = AdPolicy::state().lastPlayIVTime;
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  Seconds(3.5f);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_FALSE(Sdk().Overlay()->settings().rewarded);
  EXPECT_EQ(paid.runs, 0);
  Seconds(6);
  EXPECT_EQ(paid.runs, 1);
  EXPECT_EQ(failed.runs, 0);
  EXPECT_EQ(data().WatchAdTimes, 1);
  EXPECT_EQ(AdPolicy::state().lastPlayRVTime, rvBefore);
  EXPECT_EQ(AdPolicy::state().lastPlayIVTime, ivBefore);
  EXPECT_TRUE(HasReport("TrackAdResult(false,test,game,true)"));
}

TEST_F(AdPolicyTest, TestModePaysAtOnceAndCountsTheWatchedAd) {
  RealTestAds(true);
  // With nothing to load, the payment can come from the simulation alone.
  Scenario().fill = 0;
  Start();
  Counter paid, failed;
  AdPolicy::ShowRewardedVideo(paid.Callback(), "test", AdPlacement::game, failed.Callback());
  EXPECT_EQ(paid.runs, 1);
  EXPECT_EQ(failed.runs, 0);
  EXPECT_EQ(data().WatchAdTimes, 1);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(LastTip(), "播放视频广告");
  // The simulated reward stamps its moment, so the 10 s gate after a reward holds in test mode
  // too.
  EXPECT_EQ(TimeUtil::SecondsSince(AdPolicy::state().lastPlayRVTime), 0);
}

}  // namespace
