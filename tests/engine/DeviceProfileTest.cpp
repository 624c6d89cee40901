/*
 * Exercises a simulated phone whose properties are set by text key or loaded from a JSON file. Set
 * converts and checks one value, returns false with an error in the log when it refuses, and
 * leaves the old value in place; Get reads the stored form back as text. Screen size, safe area
 * and notch height depend on each other, so changing one has to keep the others consistent. The
 * file tests apply the same keys in bulk, where one bad member does not stop the good ones.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/device/DeviceProfile.h"
#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

TEST(DeviceProfileTest, DesktopDefaults) {
  DeviceProfile device;
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(device.localeLanguage(), "en-US");
  EXPECT_EQ(device.country(), "US");
  EXPECT_EQ(device.screenWidth(), 1080);
  EXPECT_EQ(device.screenHeight(), 1920);
  // The default safe area covers the whole screen, which is why the notch height is 0.
  EXPECT_EQ(device.safeArea(), (Rect{0, 0, 1080, 1920}));
  EXPECT_EQ(device.notchHeight(), 0);
  EXPECT_FALSE(device.hasNotch());
  EXPECT_FALSE(device.vpnActive());
  EXPECT_EQ(device.androidSdkLevel(), 0);
  EXPECT_EQ(device.advertisingId(), "");
}

TEST(DeviceProfileTest, LanguageNamesParseExactly) {
  for (const char* name : {"English", "French", "German", "Indonesian", "Japanese", "Korean", "Portuguese", "Russian",
                           "Spanish", "Thai", "Vietnamese", "ChineseTraditional", "Chinese", "ChineseSimplified",
                           "Italian", "Latvian", "Lithuanian", "Norwegian", "Polish", "Turkish", "Ukrainian",
                           "Hindi", "Unknown"}) {
    const auto language = ParseSystemLanguage(name);
    // Stops here on an unknown name, because the next line dereferences the optional.
    ASSERT_TRUE(language) << name;
    EXPECT_EQ(SystemLanguageName(*language), name);
  }
  // Matching is by exact spelling: neither a lower-case first letter nor the words in another
  // order is accepted.
  EXPECT_FALSE(ParseSystemLanguage("japanese"));
  EXPECT_FALSE(ParseSystemLanguage("Simplified Chinese"));
}

// Each accepted value reads back through Get as given (or in its stored form).
TEST(DeviceProfileTest, SetAcceptsGoodValuesAndReadsThemBack) {
  // The "device." prefix is optional, as the bare "language" key shows. Booleans are stored as
  // true or false, so "1" reads back as "true" and "off" as "false". An empty country is allowed,
  // unlike an empty locale, language or model.
  struct Case {
    const char* key;
    const char* value;
    const char* readBack;
  } cases[] = {
      {"device.language", "Japanese", "Japanese"},
      {"language", "ChineseSimplified", "ChineseSimplified"},
      {"device.locale", "fil", "fil"},
      {"device.locale", "hi-IN", "hi-IN"},
      {"device.country", "PH", "PH"},
      {"device.country", "", ""},
      {"device.model", "Pixel 7", "Pixel 7"},
      {"device.os", "Android", "Android"},
      {"device.osVersion", "13", "13"},
      {"device.androidSdk", "27", "27"},
      {"device.screen", "1440x3200", "1440x3200"},
      {"device.screenWidth", "720", "720"},
      {"device.hasNotch", "true", "true"},
      {"device.vpn", "1", "true"},
      {"device.vpn", "off", "false"},
      {"device.advertisingId", "38400000-8cf0-11bd-b23e-10b96e40000d", "38400000-8cf0-11bd-b23e-10b96e40000d"},
  };
  // One profile takes all the cases in turn, so the width of 720 is applied to the 1440x3200
  // screen set just before it.
  DeviceProfile device;
  for (const auto& c : cases) {
    EXPECT_TRUE(device.Set(c.key, c.value)) << c.key << " " << c.value;
    EXPECT_EQ(device.Get(c.key), c.readBack) << c.key;
  }
}

TEST(DeviceProfileTest, SetRefusesBadValuesAndKeepsTheOldOne) {
  // Several cases are about geometry on the default 1080x1920 screen: a safe area 2000 wide does
  // not fit, and a notch of 1920 leaves no height. With x and width both 2000000000 the sum passes
  // the int limit of 2147483647, so a check that wrapped around would let it through.
  struct Case {
    const char* key;
    const char* value;
  } cases[] = {
      {"device.language", "japanese"},  {"device.language", ""},      {"device.locale", ""},
      {"device.locale", "en US"},       {"device.country", "USA1"},   {"device.androidSdk", "abc"},
      {"device.androidSdk", "-1"},      {"device.screen", "1080"},    {"device.screen", "0x1920"},
      {"device.screenHeight", "12.5"},  {"device.safeArea", "0,0,2000,1920"}, {"device.safeArea", "0,0,10"},
      {"device.notchHeight", "1920"},   {"device.hasNotch", "maybe"}, {"device.vpn", "yes please"},
      {"device.model", ""},             {"device.safeArea", "2000000000,0,2000000000,1"},
      {"device.safeArea", "0,2147483647,10,10"},
  };
  for (const auto& c : cases) {
    // A fresh profile for each case keeps one refusal from hiding another.
    DeviceProfile device;
    const auto before = device.Get(c.key);
    LogCapture log;
    EXPECT_FALSE(device.Set(c.key, c.value)) << c.key << " " << c.value;
    EXPECT_EQ(device.Get(c.key), before) << c.key;
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "bad value")) << c.key;
  }
  DeviceProfile device;
  LogCapture log;
  EXPECT_FALSE(device.Set("device.colour", "blue"));
  EXPECT_TRUE(log.Contains("unknown key device.colour"));
}

TEST(DeviceProfileTest, SafeAreaAndNotchDescribeTheSameStrip) {
  DeviceProfile device;
  ASSERT_TRUE(device.Set("device.safeArea", "0,40,1080,1800"));
  // The rectangle's y counts from the bottom of the screen, so the strip above it is 1920 - 40 -
  // 1800 = 80.
  EXPECT_EQ(device.notchHeight(), 80);
  EXPECT_EQ(device.safeArea(), (Rect{0, 40, 1080, 1800}));

  ASSERT_TRUE(device.Set("device.notchHeight", "100"));
  // The notch takes its room from the top: 1920 - 40 - 100 = 1780, with the bottom inset of 40
  // untouched.
  EXPECT_EQ(device.safeArea(), (Rect{0, 40, 1080, 1780}));
  // A notch as tall as an int holds, above the bottom inset, is refused whole.
  EXPECT_FALSE(device.Set("device.notchHeight", "2147483647"));
  EXPECT_EQ(device.safeArea(), (Rect{0, 40, 1080, 1780}));

  // A bigger screen keeps the insets, not the old safe-area size.
  ASSERT_TRUE(device.Set("device.screen", "1440x3040"));
  // The insets stay 40 and 100, so the height is 3040 - 140 = 2900 and the width follows the
  // screen.
  EXPECT_EQ(device.safeArea(), (Rect{0, 40, 1440, 2900}));
  // A screen too small for the insets is refused.
  EXPECT_FALSE(device.Set("device.screenHeight", "140"));
  // A height of 140 less the insets of 40 and 100 would leave a safe area of nothing.
  EXPECT_EQ(device.screenHeight(), 3040);
}

// Gives each test its own temporary folder and removes it with everything in it afterwards.
class DeviceProfileFileTest : public ::testing::Test {
 protected:
  DeviceProfileFileTest() : dir_(testing::FreshTempDir("device")) {}
  ~DeviceProfileFileTest() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path Write(const std::string& text) {
    auto path = dir_ / "phone.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone loads it.
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(DeviceProfileFileTest, LoadsAPhoneFromJson) {
  // The safe area is written before the screen it needs; order in the file does not matter.
  const auto path = Write(R"({
    "safeArea": [0, 0, 1440, 2960], "screen": [1440, 3040], "language": "Portuguese", "locale": "pt-BR",
    "country": "BR", "model": "SM-G991B", "os": "Android", "osVersion": "13", "androidSdk": 33,
    "hasNotch": true, "vpn": false, "device.advertisingId": "abc"
  })");
  DeviceProfile device;
  // Keys work with or without the prefix here too, and sizes are given as arrays rather than as
  // the text Set takes.
  ASSERT_TRUE(device.LoadFile(path));
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::Portuguese);
  EXPECT_EQ(device.localeLanguage(), "pt-BR");
  EXPECT_EQ(device.country(), "BR");
  EXPECT_EQ(device.model(), "SM-G991B");
  EXPECT_EQ(device.androidSdkLevel(), 33);
  EXPECT_EQ(device.screenWidth(), 1440);
  // No notch height is given in the file; it follows from 3040 - 0 - 2960.
  EXPECT_EQ(device.notchHeight(), 80);
  EXPECT_TRUE(device.hasNotch());
  EXPECT_EQ(device.advertisingId(), "abc");
}

TEST_F(DeviceProfileFileTest, BadMembersAreReportedAndTheRestApplies) {
  DeviceProfile device;
  LogCapture log;
  // The result is false if any member fails, even though the country in the same file is applied.
  // The SDK level of 2.5 is refused because it is not a whole number.
  EXPECT_FALSE(device.LoadFile(Write(R"({"language": "Klingon", "country": "JP", "wifi": true, "androidSdk": 2.5})")));
  EXPECT_EQ(device.systemLanguage(), SystemLanguage::English);
  EXPECT_EQ(device.country(), "JP");
  EXPECT_EQ(device.androidSdkLevel(), 0);
  EXPECT_TRUE(log.Contains("unknown key wifi"));
  EXPECT_TRUE(log.Contains("bad value for language"));

  // Broken JSON, a top level that is not an object and an absent file all fail, and the country
  // from the earlier load survives.
  EXPECT_FALSE(device.LoadFile(Write("{ not json")));
  EXPECT_FALSE(device.LoadFile(Write("[1, 2]")));
  EXPECT_FALSE(device.LoadFile(dir_ / "missing.json"));
  EXPECT_EQ(device.country(), "JP");
}

}  // namespace
}  // namespace engine
