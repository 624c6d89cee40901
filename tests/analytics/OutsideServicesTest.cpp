// The small adapters to the Android side and the outside SDKs: neutral
// answers where the platform cannot answer, pack-B-only starts, and the log
// texts of social login and review.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/AnalyticsFixture.h"
#include "analytics/AndroidBridge.h"
#include "core/Prefs.h"
#include "engine/device/DeviceProfile.h"
#include "sdk/ServiceScenario.h"
#include "sdk/push/PushSdk.h"
#include "sdk/review/ReviewSdk.h"
#include "sdk/social/SocialSdk.h"

namespace {

using analytics_testing::AnalyticsTest;

class OutsideServicesTest : public AnalyticsTest {
 protected:
  void AndroidPhone() {
    ASSERT_TRUE(engine_.device().Set("androidSdk", "29"));
    ASSERT_TRUE(engine_.device().Set("locale", "pt-BR"));
    ASSERT_TRUE(engine_.device().Set("country", "BR"));
    ASSERT_TRUE(engine_.device().Set("vpn", "true"));
  }
  static void MoveToPackB() { Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true); }
  // Long enough for every stand-in's answer.
  void AnswersArrive() { Frames(60); }
  static void Scenario(std::string_view key, std::string_view value) {
    std::string refused;
    ASSERT_TRUE(sdk::SetServiceScenario(key, value, refused)) << refused;
  }
};

TEST_F(OutsideServicesTest, TheAndroidBridgeAnswersFromThePhoneAndNeutrallyElsewhere) {
  // The desktop: no Android side, the device profile's locale.
  EXPECT_EQ(AndroidBridge::GetAndroidVersion(), 0);
  EXPECT_FALSE(AndroidBridge::CheckVPN());
  EXPECT_EQ(AndroidBridge::GetDeviceLanguage(), "en");
  EXPECT_EQ(AndroidBridge::GetDeviceCountry(), "US");

  AndroidPhone();
  EXPECT_EQ(AndroidBridge::GetAndroidVersion(), 29);
  EXPECT_TRUE(AndroidBridge::CheckVPN());
  EXPECT_EQ(AndroidBridge::GetDeviceLanguage(), "pt");
  EXPECT_EQ(AndroidBridge::GetDeviceCountry(), "BR");

  // An app built without the utility class: the neutral answers.
  engine::LogCapture quiet;
  sdk::AndroidRuntime::Instance().SetClassMissing(sdk::AndroidRuntime::UtilClass, true);
  EXPECT_EQ(AndroidBridge::GetAndroidVersion(), 0);
  EXPECT_FALSE(AndroidBridge::CheckVPN());
}

TEST_F(OutsideServicesTest, TheCustomAdAdaptersAreAllowedInPackBOnly) {
  AndroidPhone();
  const sdk::AndroidRuntime& runtime = sdk::AndroidRuntime::Instance();
  AndroidBridge::AllowCustomAdapters();
  EXPECT_FALSE(runtime.CanInit(sdk::AndroidRuntime::TallowAdapterClass));
  EXPECT_FALSE(runtime.CanInit(sdk::AndroidRuntime::CustomAdapterClass));

  MoveToPackB();
  AndroidBridge::AllowCustomAdapters();
  EXPECT_TRUE(runtime.CanInit(sdk::AndroidRuntime::TallowAdapterClass));
  EXPECT_TRUE(runtime.CanInit(sdk::AndroidRuntime::CustomAdapterClass));
}

TEST_F(OutsideServicesTest, ToastsLastFiveAndLinksLeaveFromTheirDialog) {
  AndroidPhone();
  AndroidBridge::ShowToast("+0.02");
  AndroidBridge::OpenExternalUrl("https://store.example.com/app?ref=h5", "H5WebView");
  const sdk::AndroidRuntime& runtime = sdk::AndroidRuntime::Instance();
  ASSERT_EQ(runtime.Toasts().size(), 1u);
  EXPECT_EQ(runtime.Toasts()[0].duration, 5);
  ASSERT_EQ(runtime.Intents().size(), 1u);
  EXPECT_EQ(runtime.Intents()[0].data, "https://store.example.com/app?ref=h5");
  EXPECT_EQ(runtime.Intents()[0].context, "H5WebView");
}

TEST_F(OutsideServicesTest, PushStartsOnceAndOnlyInPackB) {
  const sdk::PushSdk& push = sdk::PushSdk::Instance();
  PushService::Instance().Start("push-app");
  EXPECT_EQ(push.initializeCount(), 0);

  MoveToPackB();
  PushService::Instance().Start("push-app");
  PushService::Instance().Start("push-app");
  EXPECT_EQ(push.initializeCount(), 1);
  EXPECT_EQ(push.appId(), "push-app");
  EXPECT_FALSE(push.launchUrlsInApp());
}

TEST_F(OutsideServicesTest, SocialLoginCallsBackOnlyForALoggedInPlayer) {
  int successes = 0;
  SocialLogin::Instance().Login([&] { ++successes; });  // before the SDK runs: nothing
  AnswersArrive();
  EXPECT_EQ(successes, 0);

  SocialLogin::Instance().Init();
  AnswersArrive();
  EXPECT_EQ(sdk::SocialSdk::Instance().activations(), 1);
  SocialLogin::Instance().Login([&] { ++successes; });
  AnswersArrive();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(sdk::SocialSdk::Instance().lastPermissions(), (std::vector<std::string>{"public_profile", "email"}));

  Scenario("social.login", "cancel");
  engine::LogCapture log;
  SocialLogin::Instance().Login([&] { ++successes; });
  AnswersArrive();
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(log.Contains("User cancelled login"));

  // A later start finds the SDK running and only reports the activation.
  SocialLogin::Instance().Init();
  EXPECT_EQ(sdk::SocialSdk::Instance().activations(), 2);
}

TEST_F(OutsideServicesTest, ASocialSdkThatCannotStartIsLogged) {
  Scenario("social.init", "fail");
  engine::LogCapture log;
  SocialLogin::Instance().Init();
  AnswersArrive();
  EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
  EXPECT_EQ(sdk::SocialSdk::Instance().activations(), 0);
}

TEST_F(OutsideServicesTest, AReviewFlowLogsHowItEnded) {
  struct Case {
    const char* request;
    const char* launch;
    const char* logged;
    int launched;
  };
  for (const Case& c : {Case{"ok", "ok", "open review over !", 1}, Case{"-1", "ok", "requestFlowOperation:-1", 0},
                        Case{"ok", "-100", nullptr, 0}}) {
    SCOPED_TRACE(std::string(c.request) + " / " + c.launch);
    sdk::ReviewSdk::ResetForTests();
    Scenario("review.request", c.request);
    Scenario("review.launch", c.launch);
    engine::LogCapture log;
    ReviewService::Instance().RequestReview();
    AnswersArrive();
    EXPECT_EQ(sdk::ReviewSdk::Instance().launchedFlows(), c.launched);
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    } else {
      EXPECT_FALSE(log.Contains("open review over !"));
    }
  }
}

TEST_F(OutsideServicesTest, HasReviewIsTheStoredKey) {
  EXPECT_FALSE(ReviewService::Instance().HasReview());
  ReviewService::Instance().SetHasReview(false);  // stored, whatever its value
  EXPECT_TRUE(ReviewService::Instance().HasReview());
}

TEST_F(OutsideServicesTest, ScenarioValuesAreCheckedBeforeTheyApply) {
  struct Case {
    const char* key;
    const char* value;
    bool accepted;
  };
  for (const Case& c : std::vector<Case>{{"attribution.status", "Non-organic", true},
                                         {"attribution.status", "none", true},
                                         {"attribution.status", "", false},
                                         {"attribution.delay", "0.5", true},
                                         {"attribution.delay", "-1", false},
                                         {"attribution.delay", "soon", false},
                                         {"attribution.fail", "timeout", true},
                                         {"social.login", "maybe", false},
                                         {"review.request", "0", false},
                                         {"review.launch", "12x", false},
                                         {"review.color", "ok", false}}) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    std::string refused;
    EXPECT_EQ(sdk::SetServiceScenario(c.key, c.value, refused), c.accepted);
    EXPECT_EQ(refused.empty(), c.accepted) << refused;
  }
  EXPECT_TRUE(sdk::IsServiceScenarioKey("social.login"));
  EXPECT_FALSE(sdk::IsServiceScenarioKey("backend.mode"));
}

}  // namespace
