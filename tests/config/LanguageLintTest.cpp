/*
 * Checks LanguageLint::CheckText, which takes a LanguageData text and returns the issues it finds
 * in it. Two tests expect an empty list, one for the shipped asset and one for complete made-up
 * blocks. The others feed it faulty data, mainly full blocks with one thing changed, join the
 * issues with Report and search that string for the expected message.
 */
#include "config/LanguageLint.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "LanguageTestData.h"

using language_test::AssetText;
using language_test::Block;
using language_test::FullBlock;
using language_test::SetText;

namespace {

// Puts one issue on each line. The same string is searched by the tests and printed when they
// fail.
std::string Report(const std::vector<LanguageIssue>& issues) {
  std::string out;
  for (const LanguageIssue& issue : issues) out += issue.ToString() + "\n";
  return out;
}

TEST(LanguageLintTest, TheShippedDataPasses) {
  std::ifstream file(std::string(SLOTS_TEST_SOURCE_DIR) + "/assets/LanguageData.json", std::ios::binary);
  ASSERT_TRUE(file) << "assets/LanguageData.json is missing";
  std::ostringstream text;
  text << file.rdbuf();
  const std::vector<LanguageIssue> issues = LanguageLint::CheckText(text.str());
  EXPECT_TRUE(issues.empty()) << Report(issues);
}

TEST(LanguageLintTest, CompleteConsistentDataPasses) {
  // This is also the ground for the table of faults below: since unchanged full blocks pass, an
  // issue reported there comes from the change made to them.
  EXPECT_TRUE(LanguageLint::CheckText(AssetText({FullBlock("English"), FullBlock("Thai")})).empty());
}

TEST(LanguageLintTest, FindsWhatBreaksTheTextsOnScreen) {
  struct Case {
    const char* name;
    std::vector<Block> blocks;
    const char* expected;  // an issue the report must hold
  };
  auto english = [] { return FullBlock("English"); };
  // This helper and the two after it take the block by value, so a row changes its own copy and no
  // other row sees it.
  auto with = [](Block block, const char* key, const char* text) {
    SetText(block, key, text);
    return block;
  };
  auto without = [](Block block, const std::string& key) {
    std::erase_if(block.texts, [&](const auto& entry) { return entry.first == key; });
    return block;
  };
  auto twice = [](Block block, const std::string& key) {
    // The repeated key goes to the end of the list, which makes "again" the later text that the
    // expected message speaks of.
    block.texts.emplace_back(key, "again");
    return block;
  };
  // Places are compared with English: "{0} hat gewonnen!" has only {0} where English has {0} {1},
  // and a spin text of "{0}" has one where English has none. The money texts are judged by their
  // content, in English too, so "0" and "1.5" both fail as multiples.
  const Case cases[] = {
      {"key missing in English", {without(english(), "back_to_game")}, "LanguageData English key back_to_game: is missing"},
      {"key missing in a translation", {english(), without(FullBlock("Korean"), "spin")},
       "LanguageData Korean key spin: is missing"},
      {"place dropped", {english(), with(FullBlock("German"), "notice_text1", "{0} hat gewonnen!")},
       "LanguageData German key notice_text1: has the places {0} where English has {0} {1}"},
      {"place added", {english(), with(FullBlock("German"), "spin", "{0}")},
       "LanguageData German key spin: has the places {0} where English has none"},
      {"money pattern without the amount", {with(english(), "money_symbol", "$")},
       "LanguageData English key money_symbol: \"$\" has no {0} for the amount"},
      {"multiple zero", {with(english(), "money_multiple", "0")},
       "LanguageData English key money_multiple: \"0\" is not a positive whole number"},
      {"multiple with decimals", {with(english(), "money_multiple", "1.5")},
       "LanguageData English key money_multiple: \"1.5\" is not a positive whole number"},
      {"key written twice", {twice(english(), "claim")},
       "LanguageData English key claim: appears more than once; the later text is used"},
      {"first block not English", {FullBlock("French"), english()}, "is out of language order"},
      {"second block of a language", {english(), FullBlock("Thai"), FullBlock("Thai")},
       "LanguageData Thai: has a second block, which the game never uses"},
      {"no English", {FullBlock("Thai")}, "there is no English block"},
      {"no languages", {}, "LanguageData: there are no languages"},
  };
  for (const Case& c : cases) {
    const std::vector<LanguageIssue> issues = LanguageLint::CheckText(AssetText(c.blocks));
    const std::string report = Report(issues);
    // The report may hold further issues, so the expected one is searched for instead of compared
    // with the whole.
    EXPECT_NE(report.find(c.expected), std::string::npos) << c.name << ":\n" << report;
  }
}

TEST(LanguageLintTest, ReportsReadingProblemsAndEditorNameMismatches) {
  // The first entry is read as claim, since languageEnum decides, and only its editor name is
  // reported. The second has no valid key, so its issue comes from reading the data. With nearly
  // all keys absent, the report also holds missing-key issues, which this test leaves aside.
  const std::string text = R"({"language": [{"languageTypeEnum": "English", "allValue": [
      {"languageEnumName": "spin", "languageEnum": "claim", "value": "Claim"},
      {"languageEnumName": "spinn", "languageEnum": "spinn", "value": "SPIN"}]}]})";
  const std::string report = Report(LanguageLint::CheckText(text));
  EXPECT_NE(report.find("LanguageData: English: \"spinn\" is not a text key"), std::string::npos) << report;
  EXPECT_NE(report.find("key claim: the editor name \"spin\" does not match the key"), std::string::npos) << report;
}

}  // namespace
