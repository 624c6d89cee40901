/*
 * Checks how LanguageManager loads its asset, picks a language block, answers texts and tells
 * subscribers about a change, and how it handles the stored country and the main payment channel.
 * The usual path is to set a loader with Serve, call SelectLanguage and then look texts up. The
 * manager is a process-wide singleton, so the fixture resets it around each test, and tests that
 * loop over cases reset it again on each turn. Prefs keeps the country under "country_code", which
 * both the lookup and the payment channel depend on.
 */
#include "config/LanguageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LanguageTestData.h"
#include "core/Prefs.h"
#include "data/CountryRecords.h"
#include "data/DataCatalogue.h"
#include "data/EEDataManager.h"
#include "data/GameSheets.h"
#include "engine/app/Engine.h"
#include "engine/ui/Text.h"
#include "engine/log/PlatformLog.h"

using engine::LogCapture;
using engine::LogSeverity;
using language_test::AssetText;
using language_test::Block;

namespace {

class LanguageManagerTest : public ::testing::Test {
 protected:
  LanguageManagerTest() : dir_(language_test::FreshTempDir("language")) {
    engine::EngineOptions options;
    options.dataDir = dir_ / "data";
    options.assetsDir = dir_ / "assets";
    // One test writes its asset file into this folder, and an output stream does not create
    // missing folders.
    std::filesystem::create_directories(options.assetsDir);
    engine_ = std::make_unique<engine::Engine>(options);
    LanguageManager::ResetForTests();
  }
  ~LanguageManagerTest() override {
    // The loader set by Serve holds a pointer to this fixture, and the manager outlives the
    // fixture, so it is reset while the fixture still exists.
    LanguageManager::ResetForTests();
    engine_.reset();
    // With an error code, a failed removal does not throw out of the destructor, which would end
    // the test program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  LanguageManager& Manager() { return LanguageManager::Instance(); }

  // Serves `text` as the asset "LanguageData" and counts the loads.
  void Serve(std::string text) {
    Manager().SetAssetLoader([this, text = std::move(text)](const std::string& address) -> std::optional<std::string> {
      // Counts each call, also one for another address, so a test can prove that the data was
      // asked for only once.
      ++loads_;
      // Asking for any other address looks like a missing asset, which ties the tests to the exact
      // name.
      if (address != "LanguageData") return std::nullopt;
      return text;
    });
  }

  std::filesystem::path dir_;
  std::unique_ptr<engine::Engine> engine_;
  int loads_ = 0;
};

TEST_F(LanguageManagerTest, SelectsTheLanguageBlockAndAnswersItsTexts) {
  // The two blocks share their keys, so an answer shows which block it came from. For Japanese,
  // "{0}で受け取る" with "X2~X5" gives "X2~X5で受け取る".
  Serve(AssetText({{"English", {{"spin", "SPIN"}, {"more_claim", "Claim {0}"}}},
                   {"Japanese", {{"spin", "スピン"}, {"more_claim", "{0}で受け取る"}}}}));
  Manager().SelectLanguage(LanguageEnum::Japanese);

  EXPECT_EQ(Manager().CurLanguage().languageTypeEnum, LanguageEnum::Japanese);
  EXPECT_EQ(Manager().GetText("spin"), "スピン");
  EXPECT_EQ(Manager().GetText(LanguageKey::spin), "スピン");
  EXPECT_EQ(Manager().GetText(LanguageKey::more_claim, {"X2~X5"}), "X2~X5で受け取る");
  // An empty list leaves the pattern as it stands.
  EXPECT_EQ(Manager().GetText("more_claim", {}), "{0}で受け取る");
  // Texts break their lines by Japanese rules from now on.
  EXPECT_EQ(engine::Text::Locale(), "ja");
}

TEST_F(LanguageManagerTest, ALanguageWithoutABlockGetsTheFirstBlock) {
  // French stands first on purpose: the fallback is the first block in the data, not English.
  Serve(AssetText({{"French", {{"spin", "JOUER"}}}, {"English", {{"spin", "SPIN"}}}}));
  Manager().SelectLanguage(LanguageEnum::Laothian);

  EXPECT_EQ(Manager().CurLanguage().languageTypeEnum, LanguageEnum::French);
  EXPECT_EQ(Manager().GetText(LanguageKey::spin), "JOUER");
  // The language asked for is kept apart from the block in use: SelectedLanguage stays Laothian
  // while CurLanguage is the French block.
  EXPECT_EQ(Manager().SelectedLanguage(), LanguageEnum::Laothian);
  // Lines break the way the shown texts' language does, not the asked one.
  EXPECT_EQ(engine::Text::Locale(), "fr");
}

TEST_F(LanguageManagerTest, NoLanguagesAtAllMakesEveryLookupAMissingText) {
  struct Case {
    const char* name;
    std::optional<std::string> asset;
  };
  const Case cases[] = {
      {"empty list", AssetText({})},
      {"asset missing", std::nullopt},
      {"asset not JSON", std::string("not json")},
  };
  for (const Case& c : cases) {
    // The data is loaded once and then kept, so without a reset the later cases would not reach
    // their own loader.
    LanguageManager::ResetForTests();
    Manager().SetAssetLoader([&c](const std::string&) { return c.asset; });
    // The capture has to exist before the selection, as that is where the error is logged.
    LogCapture log;
    Manager().SelectLanguage(LanguageEnum::English);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "没有任何语言")) << c.name;
    // A lookup that fails answers with the key's name and a marker, so the gap can be seen on
    // screen and traced to its key.
    EXPECT_EQ(Manager().GetText(LanguageKey::claim), "claim不存在") << c.name;
  }
}

TEST_F(LanguageManagerTest, AMissingKeyIsLoggedAndShownAsMissing) {
  Serve(AssetText({{"English", {{"spin", "SPIN"}}}}));
  Manager().SelectLanguage(LanguageEnum::English);

  // Opened after the selection, so the error found below comes from the lookup and not from
  // loading.
  LogCapture log;
  EXPECT_EQ(Manager().GetText(LanguageKey::claim), "claim不存在");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "没有此枚举信息claim"));
  // A name that is no LanguageKey ends the same way, and the parameter given with it changes
  // nothing.
  EXPECT_EQ(Manager().GetText("no_such_key", {"5"}), "no_such_key不存在");
}

TEST_F(LanguageManagerTest, ALaterEntryForTheSameKeyWins) {
  Serve(AssetText({{"English", {{"spin", "Spin"}, {"claim", "Claim"}, {"spin", "SPIN"}}}}));
  Manager().SelectLanguage(LanguageEnum::English);
  EXPECT_EQ(Manager().GetText(LanguageKey::spin), "SPIN");
}

TEST_F(LanguageManagerTest, TheDataIsLoadedOnceAndEverySelectionRaisesTheChange) {
  Serve(AssetText({{"English", {{"spin", "SPIN"}}}, {"German", {{"spin", "DREHEN"}}}}));
  // The object identifies the subscription, and it has to stay alive for the handler to be called.
  engine::Object label;
  std::vector<std::string> seen;
  // The handler looks up a text while the change is being raised. Seeing "SPIN" and then "DREHEN"
  // proves that the new texts are in place before subscribers hear of them.
  Manager().SubscribeLanguageChange(&label, [&] { seen.push_back(Manager().GetText(LanguageKey::spin)); });

  Manager().SelectLanguage(LanguageEnum::English);
  Manager().SelectLanguage(LanguageEnum::German);

  EXPECT_EQ(loads_, 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"SPIN", "DREHEN"}));
}

TEST_F(LanguageManagerTest, LanguageChangeSkipsAndForgetsGoneSubscribersAndHonoursUnsubscribe) {
  Serve(AssetText({{"English", {{"spin", "SPIN"}}}}));
  // Held by pointer so that it can be destroyed in the middle of the test while still subscribed.
  auto gone = std::make_unique<engine::Object>();
  engine::Object stays;
  engine::Object leaves;
  int goneCalls = 0, staysCalls = 0, leavesCalls = 0;
  Manager().SubscribeLanguageChange(gone.get(), [&] { ++goneCalls; });
  Manager().SubscribeLanguageChange(&stays, [&] { ++staysCalls; });
  Manager().SubscribeLanguageChange(&stays, [&] { staysCalls += 100; });  // keeps the first handler
  Manager().SubscribeLanguageChange(&leaves, [&] { ++leavesCalls; });
  Manager().UnsubscribeLanguageChange(&leaves);
  gone.reset();

  Manager().SelectLanguage(LanguageEnum::English);

  EXPECT_EQ(goneCalls, 0);
  // The value tells three outcomes apart: 1 means the first handler was kept, 100 that the second
  // replaced it, and 101 that both ran.
  EXPECT_EQ(staysCalls, 1);
  EXPECT_EQ(leavesCalls, 0);
  // Only stays is left: leaves was taken out by hand, and the entry of the destroyed object was
  // dropped by the time the change was over.
  EXPECT_EQ(Manager().LanguageChangeSubscriberCount(), 1u);
}

TEST_F(LanguageManagerTest, TheCountryLookupStartsOnlyWhileNoCountryIsStored) {
  Serve(AssetText({{"English", {{"spin", "SPIN"}}}}));
  int lookups = 0;
  // Stands in for the real lookup and only counts, so no country is ever stored by it; the test
  // does that itself below.
  Manager().StartCountryLookup = [&] { ++lookups; };

  Manager().SelectLanguage(LanguageEnum::English);
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(Manager().CountryCode(), "");

  Prefs::SetString("country_code", "BR");
  Manager().SelectLanguage(LanguageEnum::English);
  // The count stays at 1 although a language was selected again, because a country is now stored.
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(Manager().CountryCode(), "BR");
}

TEST_F(LanguageManagerTest, WritingTheCountryStoresItAndSetsUpWebViewsOnlyInPackB) {
  struct Case {
    const char* name;
    // A function and not a plain bool, so that the third row can leave it empty. An empty one
    // counts as not being in pack B, and the country is stored all the same.
    std::function<bool()> isPackB;
    int expectedSetUps;
  };
  const Case cases[] = {
      {"pack B", [] { return true; }, 1},
      {"pack A", [] { return false; }, 0},
      {"pack not known yet", nullptr, 0},
  };
  for (const Case& c : cases) {
    LanguageManager::ResetForTests();
    int setUps = 0;
    Manager().IsPackB = c.isPackB;
    Manager().SetUpWebViews = [&] { ++setUps; };
    Manager().SetCountryCode("PH");
    EXPECT_EQ(Manager().CountryCode(), "PH") << c.name;
    EXPECT_EQ(Prefs::GetString("country_code"), "PH") << c.name;
    EXPECT_EQ(setUps, c.expectedSetUps) << c.name;
  }
}

TEST_F(LanguageManagerTest, WithoutALoaderTheAssetFolderFileIsRead) {
  // The stream is a temporary, so it is closed and its content written out at the end of this
  // statement, before the manager reads the file.
  std::ofstream(dir_ / "assets" / "LanguageData.json") << AssetText({{"English", {{"spin", "SPIN"}}}});
  Manager().SelectLanguage(LanguageEnum::English);
  EXPECT_EQ(Manager().GetText(LanguageKey::spin), "SPIN");
}

// The `Country` table the main payment channel is read from.
class MainPayChannelTest : public LanguageManagerTest {
 protected:
  MainPayChannelTest()
      : tables_([](const std::string& sheet) -> std::optional<std::string> {
                  if (sheet != "Country_Country_Sheet") return std::nullopt;
                  // The first line names the columns, the second gives their types, and the rows
                  // follow, with tabs between cells. In the string[] column a bar separates the
                  // items, so PH lists Gcash and then Paypal, while the empty cell of XX lists
                  // nothing.
                  return "Code\tName\tSymbol\tMultiple\n"
                         "string\tstring[]\tstring\tint\n"
                         "PH\tGcash|Paypal\t₱{0}\t55\n"
                         "XX\t\t${0}\t1\n";
                },
                DataCatalogue().AddSheet<Country_Country_Sheet>().AddRecord(Country_Record::Schema())) {
    tables_.Load();
    Serve(AssetText({{"English", {{"spin", "SPIN"}}}}));
  }

  // Answers the channel for one country and language from a clean start. The reset comes first, so
  // without tables the manager has none left from an earlier call. The country is written each
  // time, even when empty, because Prefs would otherwise still hold the one from the previous
  // case.
  std::string ChannelFor(const std::string& country, LanguageEnum language, bool withTables = true) {
    LanguageManager::ResetForTests();
    Serve(AssetText({{"English", {{"spin", "SPIN"}}}}));
    if (withTables) Manager().SetDataManager(&tables_);
    Prefs::SetString("country_code", country);
    Manager().SelectLanguage(language);
    return Manager().GetMainPayChannel();
  }

  // The manager is given only its address, so the tables have to live for as long as channels are
  // asked for.
  EEDataManager tables_;
};

TEST_F(MainPayChannelTest, TheCountryRowDecidesElseTheLanguage) {
  struct Case {
    const char* country;
    LanguageEnum language;
    const char* expected;
  };
  // The asset served here has only an English block, so the fallback must go by the language asked
  // for and not by the block shown; otherwise Hindi and Korean would get the same answer.
  const Case cases[] = {
      {"PH", LanguageEnum::Hindi, "Gcash"},  // the row's first channel, whatever the language
      {"US", LanguageEnum::Hindi, "Paytm"},  // no row: by language (and Hindi has no block here)
      {"", LanguageEnum::Japanese, "PayPay"},
      {"", LanguageEnum::Korean, "Npay"},
      {"", LanguageEnum::Russian, "Yandex"},
      {"", LanguageEnum::Indonesian, "OVO"},
      {"", LanguageEnum::Portuguese, "Paypal"},
      {"", LanguageEnum::German, "Paypal"},
      {"", LanguageEnum::French, "Paypal"},
      {"", LanguageEnum::ChineseTraditional, "Paypal"},
      {"", LanguageEnum::Thai, "Paypal"},
      {"XX", LanguageEnum::Korean, "Npay"},  // a row that lists no channel says nothing
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChannelFor(c.country, c.language), c.expected) << c.country << " " << EnumName(c.language);
  // The same country and language as the first case, but with no table to find the PH row in, so
  // Hindi decides and the answer changes from Gcash to Paytm.
  EXPECT_EQ(ChannelFor("PH", LanguageEnum::Hindi, /*withTables=*/false), "Paytm");
}

}  // namespace
