// The Android side as the game reaches it: the app's Java utility classes,
// the ad adapters, toasts and view intents, answered from the device profile.

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineFixture.h"
#include "engine/device/DeviceProfile.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/android/ToastOverlay.h"
#include "sdk/android/UrlOpener.h"

namespace {

using sdk::AndroidRuntime;
using sdk::JavaValue;

// Exercises the Java calls, locale answers, adapter flags, toasts and view intents of the runtime
// against a device profile that Phone() fills in. Failures come back as empty results that test as
// false, with warnings in the log for calls that do not exist. View intents travel one step
// further, from the runtime to the URL opener, while toasts are recorded even when nothing is
// drawn. Runtime and opener are both shared instances, so the fixture resets the two together.
class AndroidRuntimeTest : public engine::testing::EngineTest {
 protected:
  // The opener needs its own reset because it keeps a list of opened addresses, and one test
  // compares that whole list. An address left by an earlier test would break the comparison.
  AndroidRuntimeTest() {
    AndroidRuntime::ResetForTests();
    sdk::UrlOpener::ResetForTests();
  }
  ~AndroidRuntimeTest() override {
    AndroidRuntime::ResetForTests();
    sdk::UrlOpener::ResetForTests();
  }

  // Tests that need an Android device call this first. The setters take text for numbers and
  // booleans alike, and each ASSERT stops the helper at the first entry the profile refuses.
  void Phone() {
    ASSERT_TRUE(engine_.device().Set("androidSdk", "27"));
    ASSERT_TRUE(engine_.device().Set("vpn", "true"));
    ASSERT_TRUE(engine_.device().Set("hasNotch", "true"));
    ASSERT_TRUE(engine_.device().Set("locale", "hi-IN"));
    ASSERT_TRUE(engine_.device().Set("country", "IN"));
  }
  static AndroidRuntime& Runtime() { return AndroidRuntime::Instance(); }
};

// The profile is left at its defaults here, which do not describe an Android device, so even calls
// with correct names and arguments get no answer.
TEST_F(AndroidRuntimeTest, OffAndroidEveryCallRaises) {
  engine::LogCapture log;
  EXPECT_FALSE(Runtime().CallStatic(AndroidRuntime::UtilClass, "GetAndroidVersion"));
  EXPECT_FALSE(Runtime().CallStatic(AndroidRuntime::UtilClass, "CheckVPN"));
  EXPECT_FALSE(Runtime().LocaleLanguage());
  EXPECT_FALSE(Runtime().LocaleCountry());
  EXPECT_FALSE(Runtime().ShowToast("hello", 5));
  EXPECT_FALSE(Runtime().StartViewIntent("https://example.com", "WebView"));
  EXPECT_TRUE(Runtime().Toasts().empty());
  EXPECT_TRUE(Runtime().Intents().empty());
}

TEST_F(AndroidRuntimeTest, TheAppsJavaClassesAnswerFromTheDevice) {
  Phone();
  EXPECT_EQ(Runtime().CallStatic<int>(AndroidRuntime::UtilClass, "GetAndroidVersion"), 27);
  EXPECT_EQ(Runtime().CallStatic<int>(AndroidRuntime::GradleUtilClass, "GetAndroidVersion"), 27);
  EXPECT_EQ(Runtime().CallStatic<bool>(AndroidRuntime::UtilClass, "CheckVPN"), true);
  EXPECT_EQ(Runtime().CallStatic<bool>(AndroidRuntime::NotchHelperClass, "hasNotch"), true);
  // Only the language part of the "hi-IN" set in Phone() is returned. The region is asked for
  // separately and is read from the country entry.
  EXPECT_EQ(Runtime().LocaleLanguage(), "hi");
  EXPECT_EQ(Runtime().LocaleCountry(), "IN");
}

// A plain TEST is enough, since the function is static and works on the tag alone, without engine
// or profile.
TEST(AndroidLocaleTest, TheLanguageOfALocaleIsItsCodeAlone) {
  // The tag is cut at the first hyphen or underscore and put in lower case: "EN-us" gives "en" and
  // "zh-Hant-TW" gives "zh", dropping script and region. "fil" shows that the code is not simply
  // the first two letters. A tag that starts with a separator, or is empty, gives an empty
  // language.
  const struct {
    const char* tag;
    const char* language;
  } cases[] = {
      {"pt-BR", "pt"}, {"hi_IN", "hi"}, {"fil", "fil"}, {"fil-PH", "fil"},
      {"zh-Hant-TW", "zh"}, {"EN-us", "en"}, {"-x", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AndroidRuntime::LanguageOfLocaleTag(c.tag), c.language) << c.tag;
}

TEST_F(AndroidRuntimeTest, CallsThatDoNotExistRaise) {
  Phone();
  engine::LogCapture log;
  // The rows cover a wrong class, a wrong method name, too many arguments, too few, and an
  // argument of the wrong type. Method lookup therefore depends on the argument list as well as
  // the name.
  const struct {
    std::string_view className;
    std::string_view method;
    std::vector<JavaValue> args;
  } cases[] = {
      {"com.example.Nothing", "GetAndroidVersion", {}},
      {AndroidRuntime::UtilClass, "getAndroidVersion", {}},  // names are case-sensitive
      {AndroidRuntime::UtilClass, "GetAndroidVersion", {JavaValue(1)}},
      {AndroidRuntime::TallowAdapterClass, "SetCanInit", {}},
      {AndroidRuntime::TallowAdapterClass, "SetCanInit", {JavaValue(1)}},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(Runtime().CallStatic(c.className, c.method, c.args)) << c.className << "." << c.method;
  // The count is compared with the number of rows, so a row added to the table raises the required
  // warnings by itself.
  EXPECT_GE(log.Count(engine::LogSeverity::Warning), std::size(cases));

  // A typed call whose answer has another type raises too.
  EXPECT_FALSE(Runtime().CallStatic<bool>(AndroidRuntime::UtilClass, "GetAndroidVersion"));

  // The class is hidden and then restored, and the second call shows that hiding it leaves no
  // lasting effect.
  Runtime().SetClassMissing(AndroidRuntime::NotchHelperClass, true);
  EXPECT_FALSE(Runtime().CallStatic(AndroidRuntime::NotchHelperClass, "hasNotch"));
  Runtime().SetClassMissing(AndroidRuntime::NotchHelperClass, false);
  EXPECT_TRUE(Runtime().CallStatic(AndroidRuntime::NotchHelperClass, "hasNotch"));
}

TEST_F(AndroidRuntimeTest, TheAdAdaptersRememberWhetherTheyMayStart) {
  Phone();
  // An adapter may not start until it has been told so; a fresh runtime answers false.
  EXPECT_FALSE(Runtime().CanInit(AndroidRuntime::TallowAdapterClass));
  EXPECT_TRUE(Runtime().CallStatic(AndroidRuntime::TallowAdapterClass, "SetCanInit", {JavaValue(true)}));
  EXPECT_TRUE(Runtime().CanInit(AndroidRuntime::TallowAdapterClass));
  EXPECT_FALSE(Runtime().CanInit(AndroidRuntime::CustomAdapterClass));
  // Permission can be withdrawn again, so the flag follows the last value set rather than staying
  // on once granted.
  Runtime().CallStatic(AndroidRuntime::TallowAdapterClass, "SetCanInit", {JavaValue(false)});
  EXPECT_FALSE(Runtime().CanInit(AndroidRuntime::TallowAdapterClass));
}

TEST_F(AndroidRuntimeTest, ToastsAndViewIntentsAreRecordedAsShown) {
  Phone();
  EXPECT_TRUE(Runtime().ShowToast("rv revenue 0.012", 5));
  ASSERT_EQ(Runtime().Toasts().size(), 1u);
  EXPECT_EQ(Runtime().Toasts()[0].text, "rv revenue 0.012");
  EXPECT_EQ(Runtime().Toasts()[0].duration, 5);

  EXPECT_TRUE(Runtime().StartViewIntent("https://play.example.com/store?id=7", "H5Dialog"));
  // The refused empty address must reach neither list: both the recorded intents and the opener's
  // addresses are expected to hold just the first one.
  EXPECT_FALSE(Runtime().StartViewIntent("", "H5Dialog"));
  ASSERT_EQ(Runtime().Intents().size(), 1u);
  EXPECT_EQ(Runtime().Intents()[0].action, "android.intent.action.VIEW");
  EXPECT_EQ(Runtime().Intents()[0].data, "https://play.example.com/store?id=7");
  EXPECT_EQ(Runtime().Intents()[0].context, "H5Dialog");
  // The address goes on to the desktop's opener (which opens it only in the window front end).
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened(), std::vector<std::string>{"https://play.example.com/store?id=7"});
}

TEST_F(AndroidRuntimeTest, AToastIsDrawnOnlyWhenTheEngineDraws) {
  Phone();
  EXPECT_TRUE(Runtime().ShowToast("iv revenue", 5));
  // The overlay is looked up by its root object's name. Finding none while the toast is still
  // recorded shows that recording does not depend on drawing.
  EXPECT_EQ(engine_.scene().Find(sdk::ToastOverlay::ROOT_NAME), nullptr) << "this engine draws nothing";
  EXPECT_EQ(Runtime().Toasts().size(), 1u);
}

}  // namespace
