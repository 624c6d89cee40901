// The mediation stand-in: scenario values, loads that fill or fail after
// their delay, the card of a shown ad with its countdown, close button and
// tap-through, and the refusals of bad input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/ads/MaxSdk.h"
#include "sdk/android/UrlOpener.h"

namespace {

TEST(AdScenarioTest, SetsKnownKeysAndRefusesBadValuesWithoutChangingAnything) {
  struct Case {
    const char* key;
    const char* value;
    bool accepted;
  };
  // The refused values stand for different reasons: out of range (1.5, -1, a length of 0), not a
  // number, a wrong form and an unknown key. The text nan deserves its own case, since number
  // parsers commonly accept it and comparisons with it are false, so a plain range check can let
  // it through.
  const Case cases[] = {
      {"ads.fill", "0.25", true},        {"ads.fill", "1.5", false},       {"ads.fill", "half", false},
      {"ads.load_delay", "2", true},     {"ads.load_delay", "-1", false},  {"ads.length", "0", false},
      {"ads.network", "facebook,Mintegral", true},                         {"ads.network", "a;b", false},
      {"ads.revenue", "0.02", true},     {"ads.revenue.facebook", "0.05", true},
      {"ads.revenue", "nan", false},     {"ads.country", "br", true},      {"ads.country", "BRA", false},
      {"ads.country", "none", true},     {"ads.close_early", "1", true},   {"ads.close_early", "yes", false},
      {"ads.click_url", "javascript:alert(1)", false},                      {"ads.unknown", "1", false},
      {"ads.auto_close", "0", true},     {"ads.auto_close", "auto", true}, {"ads.auto_close", "never", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.value);
    // A fresh scenario for each case keeps an accepted value from affecting the cases after it.
    sdk::AdScenario scenario;
    const sdk::AdScenario before = scenario;
    std::string why;
    EXPECT_EQ(scenario.Set(c.key, c.value, why), c.accepted);
    // The reason is filled in exactly when the value is refused.
    EXPECT_EQ(why.empty(), c.accepted) << why;
    if (!c.accepted) {
      EXPECT_EQ(scenario.fill, before.fill);
      EXPECT_EQ(scenario.networks, before.networks);
      EXPECT_EQ(scenario.country, before.country);
    }
  }
  sdk::AdScenario scenario;
  std::string why;
  ASSERT_TRUE(scenario.Set("ads.revenue.facebook", "0.05", why));
  EXPECT_EQ(scenario.RevenueOf("facebook"), 0.05);
  // A revenue set for one network leaves the others on the general value.
  EXPECT_EQ(scenario.RevenueOf("AppLovin"), scenario.revenue);
}

class MaxSdkTest : public engine::testing::EngineTest {
 protected:
  MaxSdkTest() {
    sdk::MaxSdk::ResetForTests();
    sdk::UrlOpener::ResetForTests();
    // Tapping an ad opens its address. With Never the address is recorded for the test to check,
    // but nothing is started on the desktop.
    sdk::UrlOpener::Instance().SetHandOff(sdk::UrlOpener::HandOff::Never);
  }
  // The callbacks set by Start hold a pointer to this fixture and append to its events, so the SDK
  // is reset before that list goes away.
  ~MaxSdkTest() override { sdk::MaxSdk::ResetForTests(); }

  sdk::MaxSdk& Sdk() { return sdk::MaxSdk::Instance(); }
  // Turns seconds into frames at 60 a second. Adding a half rounds to the nearest frame, so 1.9
  // gives 114 even if the float product falls just under it and would otherwise be cut to 113.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // Started, every event recorded as "format:event:unit".
  void Start() {
    Sdk().SetSdkKey("a-well_formed-key-123");
    Sdk().OnSdkInitializedEvent = [this](const sdk::MaxSdkConfiguration& c) { events.push_back("init:" + c.CountryCode); };
    Record(Sdk().Rewarded, "rv");
    Record(Sdk().Interstitial, "iv");
    Sdk().InitializeSdk();
    Seconds(1);
  }
  // Points the callbacks of one ad format at the events list. The format is captured by value,
  // since the callbacks run long after this call has returned. A placement is added after an @
  // when there is one, as in rv:displayed:rv1@p; failures end in their error code instead.
  void Record(sdk::MaxAdEvents& e, const std::string& format) {
    const auto ad = [this, format](const char* name) {
      return [this, format, name](const std::string& unit, const sdk::MaxAdInfo& info) {
        events.push_back(format + ":" + name + ":" + unit + (info.Placement.empty() ? "" : "@" + info.Placement));
      };
    };
    e.OnAdLoadedEvent = ad("loaded");
    e.OnAdDisplayedEvent = ad("displayed");
    e.OnAdClickedEvent = ad("clicked");
    e.OnAdHiddenEvent = ad("hidden");
    e.OnAdReceivedRewardEvent = ad("reward");
    e.OnAdRevenuePaidEvent = ad("revenue");
    e.OnAdLoadFailedEvent = [this, format](const std::string& unit, const sdk::MaxErrorInfo& error) {
      events.push_back(format + ":loadfailed:" + unit + ":" + std::to_string(error.Code));
    };
    e.OnAdDisplayFailedEvent = [this, format](const std::string& unit, const sdk::MaxErrorInfo& error,
                                              const sdk::MaxAdInfo&) {
      events.push_back(format + ":displayfailed:" + unit + ":" + std::to_string(error.Code));
    };
  }
  // Clicks through the engine's input rather than calling the button directly, so a target that
  // cannot be clicked fails with the reason. The overlay must exist when this is called. A failed
  // ASSERT here leaves this helper, not the test that called it.
  void Tap(const std::string& path) {
    engine::GameObject* target = Sdk().Overlay()->gameObject().Find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*target, &failure)) << path << ": " << failure;
  }
  std::vector<std::string> events;
};

TEST_F(MaxSdkTest, ALoadFillsAfterItsDelayOrFailsWithNoFill) {
  Sdk().scenario().loadDelay = 2;
  Start();
  Sdk().LoadRewardedAd("rv1");
  // The delay of 2 seconds is 120 frames: after 114 the ad is not ready yet, and after 12 more, at
  // 126, it is.
  Seconds(1.9f);
  EXPECT_FALSE(Sdk().IsRewardedAdReady("rv1"));
  Seconds(0.2f);
  EXPECT_TRUE(Sdk().IsRewardedAdReady("rv1"));
  EXPECT_FALSE(Sdk().IsInterstitialReady("rv1"));  // a unit serves one format
  // The fill is changed after rv1 has loaded, so it decides only the load that follows.
  Sdk().scenario().fill = 0;
  Sdk().LoadInterstitial("iv1");
  Seconds(2.1f);
  EXPECT_EQ(events, (std::vector<std::string>{"init:US", "rv:loaded:rv1", "iv:loadfailed:iv1:204"}));
}

TEST_F(MaxSdkTest, AShownVideoTakesTheScreenPausesTheSoundAndEarnsItsRewardAtTheEnd) {
  Sdk().scenario().rewardedLength = 4;
  Start();
  Sdk().LoadRewardedAd("rv1");
  Seconds(2.1f);
  // Drops the init and load entries, so the list at the end holds just what the showing caused.
  events.clear();
  Sdk().ShowRewardedAd("rv1", "des,game");
  Frames(2);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_TRUE(engine_.audio().paused());
  // Two frames have passed and about 3.97 seconds are left, so the countdown rounds up to 4.
  EXPECT_EQ(Sdk().Overlay()->gameObject().Find("Countdown")->GetComponent<engine::Text>()->text(), "4");
  EXPECT_FALSE(Sdk().Overlay()->closeShown());
  Tap("Card/LearnMore");
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened(), std::vector<std::string>{Sdk().scenario().clickUrl});
  Seconds(4.1f);  // headless: it closes itself at its end
  EXPECT_EQ(Sdk().Overlay(), nullptr);
  EXPECT_FALSE(engine_.audio().paused());
  EXPECT_FALSE(Sdk().IsRewardedAdReady("rv1"));  // spent
  // The order matters to a game that acts on these events: the revenue comes with the display, and
  // the reward comes before the ad is hidden. The comma in the placement passes through unchanged.
  EXPECT_EQ(events, (std::vector<std::string>{"rv:displayed:rv1@des,game", "rv:revenue:rv1@des,game",
                                              "rv:clicked:rv1@des,game", "rv:reward:rv1@des,game",
                                              "rv:hidden:rv1@des,game"}));
}

// As in the window front end: the player closes the ad, and only once the
// close button is there (a video's reward earned, an interstitial run out).
TEST_F(MaxSdkTest, WithoutAutoCloseTheCloseButtonAppearsAtTheEndAndTheTapCloses) {
  Sdk().scenario().autoClose = sdk::AdScenario::AutoClose::Never;
  Sdk().scenario().interstitialLength = 3;
  Start();
  Sdk().LoadInterstitial("iv1");
  Seconds(2.1f);
  events.clear();
  Sdk().ShowInterstitial("iv1", "p");
  Frames(2);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  // The button is in the overlay from the start but inactive, so what is checked is its active
  // state and not whether it exists.
  EXPECT_FALSE(Sdk().Overlay()->gameObject().Find("Close")->activeSelf());
  // Together with the two frames above this is just past the length of 3 seconds.
  Seconds(3);
  ASSERT_NE(Sdk().Overlay(), nullptr);
  EXPECT_TRUE(Sdk().Overlay()->closeShown());
  Seconds(10);
  ASSERT_NE(Sdk().Overlay(), nullptr) << "it waits for the player";
  Tap("Close");
  Frames(2);
  EXPECT_EQ(Sdk().Overlay(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"iv:displayed:iv1@p", "iv:revenue:iv1@p", "iv:hidden:iv1@p"}));
}

TEST_F(MaxSdkTest, BadInputIsRefusedWithALogLine) {
  engine::LogCapture log;
  Sdk().SetSdkKey("not a key");
  Sdk().InitializeSdk();
  Seconds(1);
  EXPECT_FALSE(Sdk().IsInitialized());
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "SDK key"));

  // Start sets a well-formed key on the same instance, so a refused key does not stop a later
  // initialization.
  Start();
  events.clear();
  Sdk().LoadRewardedAd("");
  Sdk().ShowInterstitial("iv-never-loaded", "p");
  Sdk().LoadRewardedAd("rv1");
  Seconds(2.1f);
  Sdk().ShowRewardedAd("rv1", "p");
  Sdk().ShowRewardedAd("rv1", "again");  // while the first is on screen
  Frames(2);
  // The double colon in the first entry is the empty unit id. The second show of rv1 fails with
  // its own code and leaves the first ad as it is: no hidden event follows.
  EXPECT_EQ(events, (std::vector<std::string>{"rv:loadfailed::-5603", "iv:displayfailed:iv-never-loaded:-24",
                                              "rv:loaded:rv1", "rv:displayed:rv1@p", "rv:revenue:rv1@p",
                                              "rv:displayfailed:rv1:-23"}));
}

}  // namespace
