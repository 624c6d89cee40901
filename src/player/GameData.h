#pragma once
// The player's persistent record: every balance, counter and date of the
// player. PlayerDataManager owns the one record of the game; everything else
// reads it and changes balances through the manager's reward operations.
//
// Each member starts at the empty value of its type (0, false, empty, the
// minimum date): that is what a member missing from a stored record reads
// as. The values of a new player are set by PlayerDataManager.
//
// Save form: one JSON member per field, named as the field and in the order
// of ForEachField (the order of the declarations below); dates as
// "MM/dd/yyyy HH:mm:ss" local time.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"

struct GameData {
  // Physical prizes of the giveaways, `Macbook` .. `CashCard`: one entry each
  // in GiveawaysFirstGet and FragmentNums, index = RewardType value - 5.
  static constexpr int PRIZE_COUNT = 11;

  std::string UID;
  engine::DateTime RegisterTime;
  engine::DateTime LastLoginTime;
  engine::DateTime LastRefreshDataTime;
  std::string ADID;
  int WatchAdTimes = 0;
  int ShowRvTimes = 0;
  int ShowIvTimes = 0;
  int PlayGameTimes = 0;
  int LoginDay = 0;
  std::string GroupId;
  int GetMoreKeysTimes = 0;
  int Key = 0;
  int TotalOpenBoxTimes = 0;
  int TotalShowDrawBoxTime = 0;
  int PlayWheelTimes = 0;
  int OpenGiftBoxTimes = 0;
  int GetGiftTimes = 0;
  int Gold = 0;
  int Amazon = 0;
  int Cash = 0;
  int Gem = 0;
  bool FirstGetCash = false;
  bool FirstGetAmazon = false;
  int GiveawaysToken = 0;
  std::vector<bool> GiveawaysFirstGet;
  engine::DateTime GiveawaysRefreshTime;
  std::vector<int> FragmentNums;
  int GiveawaysPlayCount = 0;
  int SendOpenBoxTimes = 0;
  int WheelPlayCount = 0;
  bool HasFbReward = false;
  int CurBg = 0;
  std::vector<int> HasBg;
  int Token = 0;
  engine::DateTime NextGetTokenTime;
  int TotalGetPigRewardCount = 0;
  int CurPigRewardNum = 0;
  int PigRewardLv = 0;
  bool HasBuyPigReward = false;
  int TotalSpinTimes = 0;
  int WheelDiamond = 0;
  int GiftBoxGem = 0;
  int TodaySpinTimes = 0;
  engine::DateTime BigRewardBeginTime1;
  engine::DateTime BigRewardBeginTime2;
  engine::DateTime BigRewardBeginTime3;
  int NextFiveCash = 0;
  int NextCanBigWin = 0;
  bool HasGuideCashOut = false;
  int TotalGetCash = 0;
  bool RealPlayGame = false;
  bool IsCashUser = false;

  // Calls visit(name, member) for every field in save order. Both the
  // writer and the reader walk this one list, so they cannot disagree.
  template <class Self, class Visit>
  static void ForEachField(Self& d, Visit&& visit) {
    visit("UID", d.UID);
    visit("RegisterTime", d.RegisterTime);
    visit("LastLoginTime", d.LastLoginTime);
    visit("LastRefreshDataTime", d.LastRefreshDataTime);
    visit("ADID", d.ADID);
    visit("WatchAdTimes", d.WatchAdTimes);
    visit("ShowRvTimes", d.ShowRvTimes);
    visit("ShowIvTimes", d.ShowIvTimes);
    visit("PlayGameTimes", d.PlayGameTimes);
    visit("LoginDay", d.LoginDay);
    visit("GroupId", d.GroupId);
    visit("GetMoreKeysTimes", d.GetMoreKeysTimes);
    visit("Key", d.Key);
    visit("TotalOpenBoxTimes", d.TotalOpenBoxTimes);
    visit("TotalShowDrawBoxTime", d.TotalShowDrawBoxTime);
    visit("PlayWheelTimes", d.PlayWheelTimes);
    visit("OpenGiftBoxTimes", d.OpenGiftBoxTimes);
    visit("GetGiftTimes", d.GetGiftTimes);
    visit("Gold", d.Gold);
    visit("Amazon", d.Amazon);
    visit("Cash", d.Cash);
    visit("Gem", d.Gem);
    visit("FirstGetCash", d.FirstGetCash);
    visit("FirstGetAmazon", d.FirstGetAmazon);
    visit("GiveawaysToken", d.GiveawaysToken);
    visit("GiveawaysFirstGet", d.GiveawaysFirstGet);
    visit("GiveawaysRefreshTime", d.GiveawaysRefreshTime);
    visit("FragmentNums", d.FragmentNums);
    visit("GiveawaysPlayCount", d.GiveawaysPlayCount);
    visit("SendOpenBoxTimes", d.SendOpenBoxTimes);
    visit("WheelPlayCount", d.WheelPlayCount);
    visit("HasFbReward", d.HasFbReward);
    visit("CurBg", d.CurBg);
    visit("HasBg", d.HasBg);
    visit("Token", d.Token);
    visit("NextGetTokenTime", d.NextGetTokenTime);
    visit("TotalGetPigRewardCount", d.TotalGetPigRewardCount);
    visit("CurPigRewardNum", d.CurPigRewardNum);
    visit("PigRewardLv", d.PigRewardLv);
    visit("HasBuyPigReward", d.HasBuyPigReward);
    visit("TotalSpinTimes", d.TotalSpinTimes);
    visit("WheelDiamond", d.WheelDiamond);
    visit("GiftBoxGem", d.GiftBoxGem);
    visit("TodaySpinTimes", d.TodaySpinTimes);
    visit("BigRewardBeginTime1", d.BigRewardBeginTime1);
    visit("BigRewardBeginTime2", d.BigRewardBeginTime2);
    visit("BigRewardBeginTime3", d.BigRewardBeginTime3);
    visit("NextFiveCash", d.NextFiveCash);
    visit("NextCanBigWin", d.NextCanBigWin);
    visit("HasGuideCashOut", d.HasGuideCashOut);
    visit("TotalGetCash", d.TotalGetCash);
    visit("RealPlayGame", d.RealPlayGame);
    visit("IsCashUser", d.IsCashUser);
  }

  // The save form as a JSON object, members in field order.
  nlohmann::ordered_json ToJson() const;
  // The save form as text (compact, as stored under "X028Data").
  std::string ToText() const;

  // Reads a save record. A member that is missing, or null, keeps its empty
  // value; a member of the wrong kind (text where a number belongs, a date
  // that is not "MM/dd/yyyy HH:mm:ss") makes the whole record unreadable, as
  // does text that is not a JSON object. On failure `error` says why.
  static std::optional<GameData> FromJson(const nlohmann::json& json, std::string& error);
  static std::optional<GameData> FromText(std::string_view text, std::string& error);
};

// The same mapping for nlohmann's own conversions (Prefs::SetObject and
// GetObject); from_json throws std::runtime_error on an unreadable record.
void to_json(nlohmann::json& json, const GameData& data);
void to_json(nlohmann::ordered_json& json, const GameData& data);
void from_json(const nlohmann::json& json, GameData& data);
