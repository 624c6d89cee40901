#include "core/Prefs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CashOutKind.h"
#include "core/GuideKind.h"
#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "engine/prefs/PreferenceStore.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogSeverity;

namespace {

// A record shaped like the game's saved ones.
struct SavedTasks {
  std::string Owner;
  int CurCashCashOutType = -1;
  std::vector<std::string> CashOutInfos;
  bool operator==(const SavedTasks&) const = default;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(SavedTasks, Owner, CurCashCashOutType, CashOutInfos)

class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::temp_directory_path() / ("prefs-facade-" + std::to_string(::getpid()) + "-" + info->name());
    fs::remove_all(dir_);
    StartEngine();
  }
  void TearDown() override {
    engine_.reset();
    fs::remove_all(dir_);
  }

  void StartEngine() {
    engine::EngineOptions options;
    options.dataDir = dir_;
    engine_ = std::make_unique<engine::Engine>(options);
  }

  engine::PreferenceStore& Store() { return engine_->prefs(); }

  fs::path dir_;
  std::unique_ptr<engine::Engine> engine_;
};

TEST_F(PrefsTest, PlainValuesReachTheEngineStore) {
  Prefs::SetInt("today_fb_rv_times", 3);
  Prefs::SetFloat("volume", 0.5f);
  Prefs::SetString("country_code", "BR");
  EXPECT_EQ(Store().GetInt("today_fb_rv_times"), 3);
  EXPECT_EQ(Prefs::GetInt("today_fb_rv_times"), 3);
  EXPECT_EQ(Prefs::GetFloat("volume"), 0.5f);
  EXPECT_EQ(Prefs::GetString("country_code"), "BR");
  EXPECT_EQ(Prefs::GetInt("missing", 9), 9);
  EXPECT_EQ(Prefs::GetString("missing", "US"), "US");
}

TEST_F(PrefsTest, BoolIsTrueOnlyForTheInteger1) {
  struct Case {
    const char* name;
    void (*store)(engine::PreferenceStore&);
    bool defaultValue;
    bool expected;
  };
  const Case cases[] = {
      {"one", [](engine::PreferenceStore& s) { s.SetInt("flag", 1); }, false, true},
      {"zero", [](engine::PreferenceStore& s) { s.SetInt("flag", 0); }, true, false},
      {"two", [](engine::PreferenceStore& s) { s.SetInt("flag", 2); }, true, false},
      {"minus one", [](engine::PreferenceStore& s) { s.SetInt("flag", -1); }, true, false},
      {"missing, default true", [](engine::PreferenceStore&) {}, true, true},
      {"missing, default false", [](engine::PreferenceStore&) {}, false, false},
      {"text, not an integer", [](engine::PreferenceStore& s) { s.SetString("flag", "1"); }, false, false},
  };
  for (const auto& c : cases) {
    Store().Delete("flag");
    c.store(Store());
    EXPECT_EQ(Prefs::GetBool("flag", c.defaultValue), c.expected) << c.name;
  }

  Prefs::SetBool("haptic_open", true);
  EXPECT_EQ(Store().GetInt("haptic_open", -1), 1);
  Prefs::SetBool("haptic_open", false);
  EXPECT_EQ(Store().GetInt("haptic_open", -1), 0);
}

TEST_F(PrefsTest, EnumIsStoredByMemberName) {
  Prefs::SetEnum("guide", GuideKind::Cashout_Amazon);
  EXPECT_EQ(Store().GetString("guide"), "Cashout_Amazon");
  EXPECT_EQ(Prefs::GetEnum("guide", GuideKind::Slot), GuideKind::Cashout_Amazon);

  // Every listed member survives the trip through its name.
  for (const auto& member : EnumNames<CashOutKind>::Members) {
    Prefs::SetEnum("kind", member.value);
    EXPECT_EQ(Prefs::GetEnum("kind", CashOutKind::Gold), member.value) << member.name;
  }
}

TEST_F(PrefsTest, EnumNameThatDoesNotParseGivesTheDefaultWithAWarning) {
  LogCapture cap;
  EXPECT_EQ(Prefs::GetEnum("guide", GuideKind::Slot), GuideKind::Slot);
  EXPECT_EQ(cap.Count(LogSeverity::Warning), 0u) << "a missing key is not a fault";

  for (const char* stored : {"cashout_amazon", "Amazon", "", "1"}) {
    cap.Clear();
    Store().SetString("guide", stored);
    EXPECT_EQ(Prefs::GetEnum("guide", GuideKind::Slot), GuideKind::Slot) << '"' << stored << '"';
    EXPECT_TRUE(cap.Contains(LogSeverity::Warning, "guide")) << '"' << stored << '"';
  }
}

TEST_F(PrefsTest, SettingAnUnlistedEnumValueKeepsTheOldOne) {
  Prefs::SetEnum("guide", GuideKind::Slot);
  LogCapture cap;
  Prefs::SetEnum("guide", static_cast<GuideKind>(7));
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "guide"));
  EXPECT_EQ(Prefs::GetEnum("guide", GuideKind::Cashout_Cash), GuideKind::Slot);
}

TEST_F(PrefsTest, ObjectRoundTripsAsJsonText) {
  const SavedTasks tasks{"玩家", 3, {"paypal@example.com", "", "\"quoted\""}};
  Prefs::SetObject("CashOutTask", tasks);
  EXPECT_EQ(nlohmann::json::parse(Store().GetString("CashOutTask")),
            (nlohmann::json{{"Owner", "玩家"},
                            {"CurCashCashOutType", 3},
                            {"CashOutInfos", {"paypal@example.com", "", "\"quoted\""}}}));
  const auto back = Prefs::GetObject<SavedTasks>("CashOutTask");
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, tasks);
}

TEST_F(PrefsTest, ObjectThatCannotBeReadIsEmptyWithAnError) {
  LogCapture cap;
  EXPECT_FALSE(Prefs::GetObject<SavedTasks>("CashOutTask").has_value());
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u) << "a missing key is the caller's test, not a fault";

  for (const char* stored : {"{\"Owner\": \"x\"", "not json", R"({"Owner": 5})", "[]"}) {
    cap.Clear();
    Store().SetString("CashOutTask", stored);
    EXPECT_FALSE(Prefs::GetObject<SavedTasks>("CashOutTask").has_value()) << stored;
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "CashOutTask")) << stored;
  }
}

TEST_F(PrefsTest, ObjectThatCannotBeWrittenLeavesTheKeyAlone) {
  Prefs::SetObject("CashOutTask", SavedTasks{"ok", 1, {}});
  LogCapture cap;
  Prefs::SetObject("CashOutTask", SavedTasks{"\xff\xfe broken text", 2, {}});
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "CashOutTask"));
  EXPECT_EQ(Prefs::GetObject<SavedTasks>("CashOutTask")->Owner, "ok");
}

TEST_F(PrefsTest, HasDeleteAndSaveAcrossARestart) {
  Prefs::SetInt("HasReview", 1);
  Prefs::SetString("abpack_uuid", "u-1");
  EXPECT_TRUE(Prefs::HasKey("HasReview"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteKey("HasReview");
  Prefs::DeleteKey("never_set");
  EXPECT_FALSE(Prefs::HasKey("HasReview"));
  ASSERT_TRUE(Prefs::Save());
  Prefs::SetInt("unsaved", 1);

  engine_.reset();
  StartEngine();
  EXPECT_FALSE(Prefs::HasKey("HasReview"));
  EXPECT_FALSE(Prefs::HasKey("unsaved"));
  EXPECT_EQ(Prefs::GetString("abpack_uuid"), "u-1");
}

// Two records saved one after the other inside a transaction: what the
// file holds after the first save (a kill there) has neither, after the
// transaction both; nested scopes commit once, at the outermost end.
TEST_F(PrefsTest, TransactionCommitsItsSavesTogetherOrNotAtAll) {
  Prefs::SetString("X028Data", "gold 100");
  Prefs::SetString("CashOutTask", "item 0 redeemable");
  ASSERT_TRUE(Prefs::Save());
  auto onDisk = [this](const char* key) { return engine::PreferenceStore(Store().File()).GetString(key); };
  {
    Prefs::Transaction outer;
    Prefs::SetString("X028Data", "gold 0");
    EXPECT_TRUE(Prefs::Save());  // what the player record's save does
    EXPECT_TRUE(Prefs::InTransaction());
    EXPECT_EQ(onDisk("X028Data"), "gold 100") << "a kill here keeps the old pair";
    {
      Prefs::Transaction inner;
      Prefs::SetString("CashOutTask", "item 0 redeemed");
      EXPECT_TRUE(Prefs::Save());
    }
    EXPECT_EQ(onDisk("CashOutTask"), "item 0 redeemable") << "the inner end does not commit";
  }
  EXPECT_FALSE(Prefs::InTransaction());
  EXPECT_EQ(onDisk("X028Data"), "gold 0");
  EXPECT_EQ(onDisk("CashOutTask"), "item 0 redeemed");
  EXPECT_FALSE(Store().HasUnsavedChanges());
}

TEST_F(PrefsTest, WithoutAnEngineCallsAnswerDefaultsAndReport) {
  engine_.reset();
  ASSERT_FALSE(engine::Engine::HasCurrent());
  LogCapture cap;
  Prefs::SetInt("Gold", 1);
  EXPECT_EQ(Prefs::GetInt("Gold", 4), 4);
  EXPECT_TRUE(Prefs::GetBool("haptic_open", true));
  EXPECT_FALSE(Prefs::HasKey("Gold"));
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "no engine"));
}

}  // namespace
