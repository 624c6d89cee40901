#include "config/LanguageData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool Mentions(const std::vector<std::string>& problems, const std::string& fragment) {
  for (const std::string& problem : problems)
    if (problem.find(fragment) != std::string::npos) return true;
  return false;
}

TEST(LanguageDataTest, ReadsNamesOrNumbersAndKeepsTheEditorName) {
  const char* text = R"({"language": [
      {"languageTypeName": "日本語", "languageTypeEnum": "Japanese", "allValue": [
          {"languageEnumName": "spin", "languageEnum": "spin", "value": "スピン"}]},
      {"languageTypeName": "Deutsch", "languageTypeEnum": 6, "allValue": [
          {"languageEnumName": "claim", "languageEnum": 30, "value": "Abholen"}]}]})";
  std::vector<std::string> problems;
  const auto data = LanguageData::Parse(text, problems);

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
  EXPECT_TRUE(Mentions(problems, "French (language block 4): \"allValue\" is not a list"));
}

TEST(LanguageDataTest, TextThatIsNoLanguageDataGivesNothing) {
  for (const char* text : {"", "not json", "[]", R"({"languages": []})", R"({"language": {}})"}) {
    std::vector<std::string> problems;
    EXPECT_FALSE(LanguageData::Parse(text, problems).has_value()) << text;
    EXPECT_EQ(problems.size(), 1u) << text;
  }
}

}  // namespace
