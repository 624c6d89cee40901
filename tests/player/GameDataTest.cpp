// The save form of the player record: member names and order, value forms,
// and what reading accepts and refuses.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/GameData.h"

namespace {

using engine::DateTime;

// The save record's members, in the order every stored record has them.
const std::vector<std::string> kSaveOrder = {"UID",
                                             "RegisterTime",
                                             "LastLoginTime",
                                             "LastRefreshDataTime",
                                             "ADID",
                                             "WatchAdTimes",
                                             "ShowRvTimes",
                                             "ShowIvTimes",
                                             "PlayGameTimes",
                                             "LoginDay",
                                             "GroupId",
                                             "GetMoreKeysTimes",
                                             "Key",
                                             "TotalOpenBoxTimes",
                                             "TotalShowDrawBoxTime",
                                             "PlayWheelTimes",
                                             "OpenGiftBoxTimes",
                                             "GetGiftTimes",
                                             "Gold",
                                             "Amazon",
                                             "Cash",
                                             "Gem",
                                             "FirstGetCash",
                                             "FirstGetAmazon",
                                             "GiveawaysToken",
                                             "GiveawaysFirstGet",
                                             "GiveawaysRefreshTime",
                                             "FragmentNums",
                                             "GiveawaysPlayCount",
                                             "SendOpenBoxTimes",
                                             "WheelPlayCount",
                                             "HasFbReward",
                                             "CurBg",
                                             "HasBg",
                                             "Token",
                                             "NextGetTokenTime",
                                             "TotalGetPigRewardCount",
                                             "CurPigRewardNum",
                                             "PigRewardLv",
                                             "HasBuyPigReward",
                                             "TotalSpinTimes",
                                             "WheelDiamond",
                                             "GiftBoxGem",
                                             "TodaySpinTimes",
                                             "BigRewardBeginTime1",
                                             "BigRewardBeginTime2",
                                             "BigRewardBeginTime3",
                                             "NextFiveCash",
                                             "NextCanBigWin",
                                             "HasGuideCashOut",
                                             "TotalGetCash",
                                             "RealPlayGame",
                                             "IsCashUser"};

GameData SampleRecord() {
  GameData d;
  d.UID = "a1B2c3D4";
  d.RegisterTime = DateTime::FromParts(2026, 1, 2, 3, 4, 5);
  d.LastLoginTime = DateTime::FromParts(2026, 12, 31, 23, 59, 59);
  d.GroupId = "B";
  d.Gold = 123456;
  d.Cash = -20;
  d.FirstGetAmazon = true;
  d.GiveawaysFirstGet = {true, false, true};
  d.FragmentNums = {0, 2, 3, 0, 0, 0, 0, 0, 0, 0, 9};
  d.HasBg = {1, 3};
  d.Token = 17;
  d.NextCanBigWin = -1;
  d.IsCashUser = true;
  return d;
}

TEST(GameDataSaveForm, HasOneMemberPerFieldInFieldOrder) {
  const nlohmann::ordered_json json = SampleRecord().ToJson();
  std::vector<std::string> names;
  for (const auto& [name, value] : json.items()) names.push_back(name);
  EXPECT_EQ(names, kSaveOrder);

  // The stored text keeps that order too (not sorted by name).
  const std::string text = SampleRecord().ToText();
  EXPECT_EQ(text.rfind("{\"UID\":\"a1B2c3D4\",\"RegisterTime\":\"01/02/2026 03:04:05\",", 0), 0u) << text;
  EXPECT_NE(text.find("\"IsCashUser\":true}"), std::string::npos) << text;
}

TEST(GameDataSaveForm, WritesEachKindAsItsJsonForm) {
  const nlohmann::ordered_json json = SampleRecord().ToJson();
  EXPECT_EQ(json["LastLoginTime"], "12/31/2026 23:59:59");
  EXPECT_EQ(json["Gold"], 123456);
  EXPECT_EQ(json["Cash"], -20);
  EXPECT_EQ(json["FirstGetAmazon"], true);
  EXPECT_EQ(json["GiveawaysFirstGet"], nlohmann::ordered_json::parse("[true,false,true]"));
  EXPECT_EQ(json["HasBg"], nlohmann::ordered_json::parse("[1,3]"));
  EXPECT_EQ(json["ADID"], "");
  // A date never set is written as the minimum date, and reads back as it.
  EXPECT_EQ(json["BigRewardBeginTime1"], "01/01/0001 00:00:00");
}

TEST(GameDataSaveForm, ReadsBackWhatItWrote) {
  std::string error;
  const std::optional<GameData> read = GameData::FromText(SampleRecord().ToText(), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->ToText(), SampleRecord().ToText());
}

TEST(GameDataSaveForm, MissingAndNullMembersKeepTheirEmptyValues) {
  std::string error;
  const std::optional<GameData> read =
      GameData::FromText(R"({"Gold": 5, "UID": null, "unknownMember": [1, 2], "HasBg": null})", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->Gold, 5);
  EXPECT_EQ(read->UID, "");
  EXPECT_EQ(read->Token, 0);
  EXPECT_FALSE(read->IsCashUser);
  EXPECT_TRUE(read->HasBg.empty());
  EXPECT_TRUE(read->FragmentNums.empty());
  EXPECT_EQ(read->RegisterTime, DateTime::MinValue());
}

TEST(GameDataSaveForm, RefusesRecordsItCannotTrust) {
  const struct {
    const char* text;
    const char* why;
  } cases[] = {
      {"", "empty text"},
      {"{\"Gold\": 5", "cut off"},
      {"[1, 2]", "not an object"},
      {"\"X028\"", "a bare string"},
      {R"({"Gold": "5"})", "text where a number belongs"},
      {R"({"Gold": 1.5})", "a fraction where a whole number belongs"},
      {R"({"Gold": 4294967296})", "beyond int"},
      {R"({"IsCashUser": 1})", "a number where a flag belongs"},
      {R"({"UID": 12})", "a number where text belongs"},
      {R"({"RegisterTime": "2026-03-14 09:30:00"})", "a date in another form"},
      {R"({"RegisterTime": "13/40/2026 09:30:00"})", "a date that does not exist"},
      {R"({"FragmentNums": [1, "2"]})", "a list with a foreign entry"},
      {R"({"HasBg": 1})", "a number where a list belongs"},
      {R"({"RegisterTime": "01/01/10000 00:00:00"})", "a year the form cannot hold"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(GameData::FromText(c.text, error)) << c.why;
    EXPECT_FALSE(error.empty()) << c.why;
  }
}

// Saving never fails: a text member with bytes that are not UTF-8 (a group
// id from a damaged sheet, say) is written with them escaped, and every date,
// even the last one, reads back.
TEST(GameDataSaveForm, EverySavedRecordIsTextThatReadsBack) {
  GameData d;
  d.UID = "Ab12Cd34";
  d.GroupId = "G\xFF";
  d.Gold = 5;
  d.GiveawaysRefreshTime = engine::DateTime::FromParts(9999, 12, 31, 23, 59, 0).AddDays(8);
  std::string text;
  ASSERT_NO_THROW(text = d.ToText());
  std::string error;
  const std::optional<GameData> read = GameData::FromText(text, error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->GroupId, "G\\xFF");
  EXPECT_EQ(read->Gold, 5);
  EXPECT_EQ(read->GiveawaysRefreshTime.ToSaveText(), "12/31/9999 23:59:59");
}

TEST(GameDataSaveForm, NlohmannConversionsUseTheSameMapping) {
  const nlohmann::json json = SampleRecord();
  EXPECT_EQ(json["RegisterTime"], "01/02/2026 03:04:05");
  EXPECT_EQ(json.get<GameData>().ToText(), SampleRecord().ToText());
  EXPECT_THROW(nlohmann::json::parse(R"({"Gold": "x"})").get<GameData>(), std::runtime_error);
}

}  // namespace
