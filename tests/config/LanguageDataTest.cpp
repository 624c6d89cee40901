/*
 * Checks how LanguageData::Parse turns a JSON text into language blocks and what it adds to the
 * caller's list of problems. The tests feed it good, faulty and reordered entries as well as the
 * shipped asset, then look at the fields that come out. A text that is no language data at all
 * gives no value, while a fault inside a readable one costs only the entry, block or text list it
 * sits in. Where the same content is read in two forms, ExpectSameData compares the two results.
 */
#include "config/LanguageData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Looks for a fragment in any of the problems, so the tests depend neither on their order nor on
// the full wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const std::string& problem : problems)
    if (problem.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(LanguageDataTest, ReadsNamesOrNumbersAndKeepsTheEditorName) {
  // The first block gives its language and key by name, the second by number: 6 has to come out as
  // German and 30 as claim. Renumbering either enum would break this reading.
  const char* text = R"({"language": [
      {"languageTypeName": "日本語", "languageTypeEnum": "Japanese", "allValue": [
          {"languageEnumName": "spin", "languageEnum": "spin", "value": "スピン"}]},
      {"languageTypeName": "Deutsch", "languageTypeEnum": 6, "allValue": [
          {"languageEnumName": "claim", "languageEnum": 30, "value": "Abholen"}]}]})";
  std::vector<std::string> problems;
  const auto data = LanguageData::Parse(text, problems);

  // ASSERT and not EXPECT, since the lines below dereference the result and index into it.
  ASSERT_TRUE(data.has_value());
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(data->language.size(), 2u);
  EXPECT_EQ(data->language[0].languageTypeName, "日本語");
  EXPECT_EQ(data->language[0].languageTypeEnum, LanguageEnum::Japanese);
  EXPECT_EQ(data->language[0].allValue[0].languageEnum, LanguageKey::spin);
  EXPECT_EQ(data->language[0].allValue[0].languageEnumName, "spin");
  EXPECT_EQ(data->language[0].allValue[0].value, "スピン");
  EXPECT_EQ(data->language[1].languageTypeEnum, LanguageEnum::German);
  EXPECT_EQ(data->language[1].allValue[0].languageEnum, LanguageKey::claim);
}

TEST(LanguageDataTest, LeavesOutFaultyEntriesAndSaysWhy) {
  // Six faults in four blocks. The two blocks whose language is unknown or only the count are
  // dropped whole. English loses three of its four entries and keeps spin. French keeps its block
  // but gets no texts, and moves from fourth place in the text to index 1 in the result.
  const char* text = R"({"language": [
      {"languageTypeEnum": "Klingon", "allValue": []},
      {"languageTypeEnum": "LanguageTypeEnumCount", "allValue": []},
      {"languageTypeEnum": "English", "allValue": [
          {"languageEnum": "spinn", "value": "typo in the key"},
          {"languageEnum": 170, "value": "the count is not a key"},
          {"languageEnum": "claim", "value": 5},
          {"languageEnum": "spin", "value": "SPIN"}]},
      {"languageTypeEnum": "French", "allValue": "oops"}]})";
  std::vector<std::string> problems;
  const auto data = LanguageData::Parse(text, problems);

  ASSERT_TRUE(data.has_value());
  ASSERT_EQ(data->language.size(), 2u);
  ASSERT_EQ(data->language[0].allValue.size(), 1u);
  EXPECT_EQ(data->language[0].allValue[0].languageEnum, LanguageKey::spin);
  EXPECT_TRUE(data->language[1].allValue.empty());
  EXPECT_EQ(problems.size(), 6u);
  EXPECT_TRUE(Mentions(problems, "\"Klingon\" is not a language"));
  EXPECT_TRUE(Mentions(problems, "\"spinn\" is not a text key"));
  EXPECT_TRUE(Mentions(problems, "170 is not a text key"));
  EXPECT_TRUE(Mentions(problems, "key claim: the value is not a text"));
  // The block number counts from one in the text as written, not among the blocks that were kept.
  EXPECT_TRUE(Mentions(problems, "French (language block 4): \"allValue\" is not a list"));
}

// Every field of both, in order.
void ExpectSameData(const LanguageData& a, const LanguageData& b, const std::string& what) {
  // Equal sizes are required before the loop indexes both lists. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  ASSERT_EQ(a.language.size(), b.language.size()) << what;
  for (size_t i = 0; i < a.language.size(); ++i) {
    const LanguageType& x = a.language[i];
    const LanguageType& y = b.language[i];
    EXPECT_EQ(x.languageTypeName, y.languageTypeName) << what;
    EXPECT_EQ(x.languageTypeEnum, y.languageTypeEnum) << what;
    ASSERT_EQ(x.allValue.size(), y.allValue.size()) << what << ", block " << i;
    for (size_t j = 0; j < x.allValue.size(); ++j) {
      EXPECT_EQ(x.allValue[j].languageEnumName, y.allValue[j].languageEnumName) << what;
      EXPECT_EQ(x.allValue[j].languageEnum, y.allValue[j].languageEnum) << what;
      EXPECT_EQ(x.allValue[j].value, y.allValue[j].value) << what;
    }
  }
}

// A file in which everything reads is read as it streams by; anything
// unusual in it (here a member the reader does not know, which it skips)
// is read through the tree. Both readings of the shipped texts agree.
TEST(LanguageDataTest, TheShippedTextsReadTheSameAlongEitherWay) {
  // Binary mode hands the parser the bytes as they are on disk, without line-end translation.
  std::ifstream in(std::filesystem::path(SLOTS_DEFAULT_ASSETS) / "LanguageData.json", std::ios::binary);
  ASSERT_TRUE(in);
  // The braces matter: with round brackets this line would declare a function instead of reading
  // the stream.
  const std::string shipped{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::vector<std::string> problems;
  const auto streamed = LanguageData::Parse(shipped, problems);
  ASSERT_TRUE(streamed.has_value());
  EXPECT_TRUE(problems.empty());
  EXPECT_GT(streamed->language.size(), 1u);

  const size_t open = shipped.find('{');
  ASSERT_NE(open, std::string::npos);
  // The extra member goes in right after the first opening brace, so the text begins {"note":
  // {"by": "editor"}, and goes on with the shipped members. Its trailing comma relies on at least
  // one member following.
  const std::string withNote = shipped.substr(0, open + 1) + R"("note": {"by": "editor"}, )" + shipped.substr(open + 1);
  const auto throughTree = LanguageData::Parse(withNote, problems);
  ASSERT_TRUE(throughTree.has_value());
  // Still empty, so the unknown member is passed over without a report.
  EXPECT_TRUE(problems.empty());
  ExpectSameData(*streamed, *throughTree, "shipped texts");
}

// Members in any order, keys by name or number, a missing editor name: the
// same data whichever way the text is read.
TEST(LanguageDataTest, MemberOrderAndNumbersDoNotChangeWhatIsRead) {
  const std::string ordered = R"({"language": [
      {"languageTypeName": "Deutsch", "languageTypeEnum": "German", "allValue": [
          {"languageEnumName": "spin", "languageEnum": "spin", "value": "Drehen"},
          {"languageEnum": "claim", "value": "Holen"}]}]})";
  // Here allValue comes before languageTypeEnum, so the texts turn up before the reader has seen
  // which language they belong to. The number 6 stands in place of "German".
  const std::string shuffled = R"({"language": [
      {"allValue": [
          {"value": "Drehen", "languageEnum": "spin", "languageEnumName": "spin"},
          {"value": "Holen", "languageEnum": "claim"}],
       "languageTypeEnum": 6, "languageTypeName": "Deutsch"}]})";
  std::vector<std::string> problems;
  const auto a = LanguageData::Parse(ordered, problems);
  const auto b = LanguageData::Parse(shuffled, problems);
  ASSERT_TRUE(a && b);
  EXPECT_TRUE(problems.empty());
  ASSERT_EQ(a->language.size(), 1u);
  EXPECT_EQ(a->language[0].languageTypeEnum, LanguageEnum::German);
  ASSERT_EQ(a->language[0].allValue.size(), 2u);
  EXPECT_EQ(a->language[0].allValue[1].languageEnum, LanguageKey::claim);
  // A missing editor name becomes an empty string and is not counted as a problem.
  EXPECT_EQ(a->language[0].allValue[1].languageEnumName, "");
  ExpectSameData(*a, *b, "shuffled members");
}

TEST(LanguageDataTest, TextThatIsNoLanguageDataGivesNothing) {
  // Besides broken JSON, these are well-formed texts of the wrong shape: a list at the top, a
  // member with another name, and an object where the list of languages belongs. Each has to give
  // exactly one problem, so the list is made anew on every turn.
  for (const char* text : {"", "not json", "[]", R"({"languages": []})", R"({"language": {}})"}) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LanguageData::Parse(text, problems).has_value()) << text;
    EXPECT_EQ(problems.size(), 1u) << text;
  }
}

}  // namespace
