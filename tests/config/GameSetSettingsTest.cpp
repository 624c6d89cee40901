// The test panel's stored switches and the rules of its fields: keys and
// defaults as the readers at the next start expect them, test mode written
// to disk at once, the test language number, the group and the access code.

#include "config/GameSetSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>

#include "core/Prefs.h"
#include "engine/app/Engine.h"

namespace fs = std::filesystem;

namespace {

// Gives every test its own data folder and an engine running on it. Start can be called again
// inside a test to play a restart on the same folder, which is how a test tells saved values from
// those held only in memory.
class GameSetSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("gameset-settings-" + std::to_string(::getpid()) + "-" + info->name());
    // A run that ended before TearDown may have left a folder of the same name; its stored
    // switches would break the checks of defaults.
    fs::remove_all(dir_);
    Start();
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }
  // A new process on the same data folder; what was not saved is gone.
  void Start() {
    // The old engine has to go first. Assigning the new one alone would build it while the old one
    // still exists on the same folder.
    engine_.reset();
    engine::EngineOptions options;
    options.dataDir = dir_;
    engine_ = std::make_unique<engine::Engine>(options);
  }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(GameSetSettingsTest, EverySwitchHasItsKeyAndDefaultAndIsStoredUnderIt) {
  struct Case {
    const GameSetSettings::Switch& which;
    const char* key;
    bool defaultValue;
  };
  const Case cases[] = {
      {GameSetSettings::TestMode, "GameSet_IsTestMode", false},
      {GameSetSettings::ABTestMode, "GameSet_ISABTestMode", false},
      {GameSetSettings::ADTestMode, "GameSet_IsADTestMode", false},
      {GameSetSettings::OpenMaxDebugMode, "GameSet_OpenMaxDebugMode", false},
      {GameSetSettings::OpenAdTips, "GameSet_OpenAdTips", true},
  };
  // A switch added to AllSwitches without a row in this table stops the test here.
  ASSERT_EQ(GameSetSettings::AllSwitches().size(), std::size(cases));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.which.key, c.key);
    EXPECT_EQ(GameSetSettings::Get(c.which), c.defaultValue);  // nothing stored yet
    // Storing the opposite of the default is what proves the key. Had OpenAdTips been stored under
    // another key, Prefs::GetBool would hand back its fallback, true, instead of the false written
    // here.
    GameSetSettings::Set(c.which, !c.defaultValue);
    EXPECT_EQ(Prefs::GetBool(c.key, c.defaultValue), !c.defaultValue);
    EXPECT_EQ(GameSetSettings::Get(c.which), !c.defaultValue);
  }
  // A set drops duplicates, so its size matches the table only if no two switches share a key.
  std::set<std::string_view> keys;
  for (const auto& s : GameSetSettings::AllSwitches()) keys.insert(s.key);
  EXPECT_EQ(keys.size(), std::size(cases));
  EXPECT_EQ(GameSetSettings::CUR_LANGUAGE_KEY, "GameSet_CurLanguage");
  EXPECT_EQ(GameSetSettings::CurLanguage(), 0);
  EXPECT_EQ(GameSetSettings::CurLanguageName(), "English");
}

TEST_F(GameSetSettingsTest, TestModeReachesTheDiskAtOnceOtherSwitchesWithTheNextSave) {
  // The order matters: the save set off by TestMode carries whatever was set before it. With
  // ABTestMode moved above TestMode, it would survive the restart too.
  GameSetSettings::Set(GameSetSettings::ADTestMode, true);
  GameSetSettings::Set(GameSetSettings::TestMode, true);  // saves both
  GameSetSettings::Set(GameSetSettings::ABTestMode, true);  // not saved
  Start();
  EXPECT_TRUE(GameSetSettings::IsTestMode());
  EXPECT_TRUE(GameSetSettings::IsADTestMode());
  EXPECT_FALSE(GameSetSettings::IsABTestMode());
}

TEST_F(GameSetSettingsTest, TheLanguageFieldTakesWholeNumbersAndOutOfRangeOnesMeanEnglish) {
  struct Case {
    const char* typed;
    std::optional<int> language;
  };
  // 14 is the highest number taken as it is. A whole number outside the range gives 0, even one of
  // twenty digits that no int can hold, while text that is not wholly a number gives no value at
  // all.
  const Case cases[] = {
      {"0", 0},  {"3", 3},           {"14", 14},         {"15", 0},       {"-1", 0},
      {"007", 7}, {"99999999999999999999", 0}, {"", std::nullopt}, {"abc", std::nullopt}, {"3a", std::nullopt},
      {" 3", std::nullopt}, {"3.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(GameSetSettings::ParseLanguageInput(c.typed), c.language);
  }
  GameSetSettings::SetCurLanguage(12);
  EXPECT_EQ(GameSetSettings::CurLanguageName(), "Thai");
  // A stored number outside the languages (an old or edited store) reads as English.
  Prefs::SetInt(GameSetSettings::CUR_LANGUAGE_KEY, 40);
  EXPECT_EQ(GameSetSettings::CurLanguage(), 0);
}

TEST_F(GameSetSettingsTest, ATypedGroupIsUpperCasedAndAnUnknownOneIsA) {
  // Knows the group "B" only in upper case, so "b" can resolve to "B" only if it is upper-cased
  // before the lookup.
  const auto onlyB = [](const std::string& key) { return key == "B"; };
  EXPECT_EQ(GameSetSettings::ResolveGroup("b", onlyB), "B");
  EXPECT_EQ(GameSetSettings::ResolveGroup("B", onlyB), "B");
  EXPECT_EQ(GameSetSettings::ResolveGroup("c", onlyB), "A");
  EXPECT_EQ(GameSetSettings::ResolveGroup("", onlyB), "A");
  EXPECT_EQ(GameSetSettings::ResolveGroup("b", {}), "A");  // no tables: the default group
  EXPECT_EQ(GameSetSettings::NormalizeCountryCode("br"), "BR");
}

TEST_F(GameSetSettingsTest, OnlyTheWholeAccessCodeUnlocks) {
  const std::string code = SLOTS_TEST_GAMESET_ACCESS_CODE;
  EXPECT_TRUE(GameSetSettings::Unlocks(code));
  // Near misses on both sides: a comparison that stops at the shorter text, trims spaces or looks
  // for the code inside the input would accept one of these.
  for (const std::string& wrong : {std::string(), code.substr(0, code.size() - 1), code + " ", " " + code, code + code,
                                   std::string("wrong")}) {
    SCOPED_TRACE(wrong);
    EXPECT_FALSE(GameSetSettings::Unlocks(wrong));
  }
}

}  // namespace
