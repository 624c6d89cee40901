// The Android side as the game reaches it: the app's Java utility classes,
// the ad adapters, toasts and view intents, answered from the device profile.

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/device/DeviceProfile.h"
#include "sdk/android/AndroidBridge.h"

namespace {

using sdk::AndroidBridge;
using sdk::JavaValue;

// Calls the bridge as game code does and checks both the answers and what the bridge records. A
// test first describes a phone through Phone(), or leaves the profile alone to stand for a device
// that is not Android, and then calls Java methods by class and method name. A call that fails
// gives an empty result that tests as false, so a test can go on to its next check. The bridge is
// one shared instance, which is why the fixture resets it around each test.
class AndroidBridgeTest : public engine::testing::EngineTest {
 protected:
  // Resetting on both sides keeps toasts, intents, adapter flags and missing classes from passing
  // between these tests and others in the same process.
  AndroidBridgeTest() { AndroidBridge::ResetForTests(); }
  ~AndroidBridgeTest() override { AndroidBridge::ResetForTests(); }

  // Profile values go in as text and come back typed, such as "27" as the int 27. An ASSERT that
  // fails here leaves only this helper, not the calling test.
  void Phone() {
    ASSERT_TRUE(engine_.device().Set("androidSdk", "27"));
    ASSERT_TRUE(engine_.device().Set("vpn", "true"));
    ASSERT_TRUE(engine_.device().Set("hasNotch", "true"));
    ASSERT_TRUE(engine_.device().Set("locale", "hi-IN"));
    ASSERT_TRUE(engine_.device().Set("country", "IN"));
  }
  static AndroidBridge& Bridge() { return AndroidBridge::Instance(); }
};

// Phone() is deliberately not called. Failed toasts and intents must also leave no record behind.
TEST_F(AndroidBridgeTest, OffAndroidEveryCallRaises) {
  engine::LogCapture log;
  EXPECT_FALSE(Bridge().CallStatic(AndroidBridge::UtilClass, "GetAndroidVersion"));
  EXPECT_FALSE(Bridge().CallStatic(AndroidBridge::UtilClass, "CheckVPN"));
  EXPECT_FALSE(Bridge().LocaleLanguage());
  EXPECT_FALSE(Bridge().LocaleCountry());
  EXPECT_FALSE(Bridge().ShowToast("hello", 5));
  EXPECT_FALSE(Bridge().StartViewIntent("https://example.com", "WebView"));
  EXPECT_TRUE(Bridge().Toasts().empty());
  EXPECT_TRUE(Bridge().Intents().empty());
}

TEST_F(AndroidBridgeTest, TheAppsJavaClassesAnswerFromTheDevice) {
  Phone();
  EXPECT_EQ(Bridge().CallStatic<int>(AndroidBridge::UtilClass, "GetAndroidVersion"), 27);
  EXPECT_EQ(Bridge().CallStatic<int>(AndroidBridge::GradleUtilClass, "GetAndroidVersion"), 27);
  EXPECT_EQ(Bridge().CallStatic<bool>(AndroidBridge::UtilClass, "CheckVPN"), true);
  EXPECT_EQ(Bridge().CallStatic<bool>(AndroidBridge::NotchHelperClass, "hasNotch"), true);
  // The language answer is the whole locale tag, region included, while the country comes from its
  // own profile entry.
  EXPECT_EQ(Bridge().LocaleLanguage(), "hi-IN");
  EXPECT_EQ(Bridge().LocaleCountry(), "IN");
}

TEST_F(AndroidBridgeTest, CallsThatDoNotExistRaise) {
  Phone();
  engine::LogCapture log;
  // Each row gets one thing wrong: an unknown class, a method name in the wrong case, an extra
  // argument, a lacking argument, and an int where a bool is needed. The int 1 is not taken as
  // true.
  const struct {
    std::string_view className;
    std::string_view method;
    std::vector<JavaValue> args;
  } cases[] = {
      {"com.example.Nothing", "GetAndroidVersion", {}},
      {AndroidBridge::UtilClass, "getAndroidVersion", {}},  // names are case-sensitive
      {AndroidBridge::UtilClass, "GetAndroidVersion", {JavaValue(1)}},
      {AndroidBridge::TallowAdapterClass, "SetCanInit", {}},
      {AndroidBridge::TallowAdapterClass, "SetCanInit", {JavaValue(1)}},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(Bridge().CallStatic(c.className, c.method, c.args)) << c.className << "." << c.method;
  // At least one warning per failed call, so five here; further warnings are allowed.
  EXPECT_GE(log.Count(engine::LogSeverity::Warning), std::size(cases));

  // A typed call whose answer has another type raises too.
  EXPECT_FALSE(Bridge().CallStatic<bool>(AndroidBridge::UtilClass, "GetAndroidVersion"));

  // The same call on the same profile fails and then works again, so the missing-class switch
  // alone makes the difference and can be undone.
  Bridge().SetClassMissing(AndroidBridge::NotchHelperClass, true);
  EXPECT_FALSE(Bridge().CallStatic(AndroidBridge::NotchHelperClass, "hasNotch"));
  Bridge().SetClassMissing(AndroidBridge::NotchHelperClass, false);
  EXPECT_TRUE(Bridge().CallStatic(AndroidBridge::NotchHelperClass, "hasNotch"));
}

TEST_F(AndroidBridgeTest, TheAdAdaptersRememberWhetherTheyMayStart) {
  Phone();
  EXPECT_FALSE(Bridge().CanInit(AndroidBridge::TallowAdapterClass));
  EXPECT_TRUE(Bridge().CallStatic(AndroidBridge::TallowAdapterClass, "SetCanInit", {JavaValue(true)}));
  EXPECT_TRUE(Bridge().CanInit(AndroidBridge::TallowAdapterClass));
  // The flag is held per adapter class: allowing one adapter leaves the other at its initial
  // false.
  EXPECT_FALSE(Bridge().CanInit(AndroidBridge::CustomAdapterClass));
  Bridge().CallStatic(AndroidBridge::TallowAdapterClass, "SetCanInit", {JavaValue(false)});
  EXPECT_FALSE(Bridge().CanInit(AndroidBridge::TallowAdapterClass));
}

TEST_F(AndroidBridgeTest, ToastsAndViewIntentsAreRecordedAsShown) {
  Phone();
  EXPECT_TRUE(Bridge().ShowToast("rv revenue 0.012", 5));
  ASSERT_EQ(Bridge().Toasts().size(), 1u);
  EXPECT_EQ(Bridge().Toasts()[0].text, "rv revenue 0.012");
  EXPECT_EQ(Bridge().Toasts()[0].duration, 5);

  EXPECT_TRUE(Bridge().StartViewIntent("https://play.example.com/store?id=7", "H5Dialog"));
  // An empty address is refused and not recorded, so the list below holds one intent rather than
  // two.
  EXPECT_FALSE(Bridge().StartViewIntent("", "H5Dialog"));
  ASSERT_EQ(Bridge().Intents().size(), 1u);
  EXPECT_EQ(Bridge().Intents()[0].action, "android.intent.action.VIEW");
  EXPECT_EQ(Bridge().Intents()[0].data, "https://play.example.com/store?id=7");
  EXPECT_EQ(Bridge().Intents()[0].context, "H5Dialog");
}

}  // namespace
