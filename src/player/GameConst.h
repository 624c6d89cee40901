#pragma once
// Fixed values of the game's economy and assets, shared by every room.

#include <string_view>

struct GameConst {
  // Sprite atlases.
  static constexpr std::string_view AtlasCashOutCard = "AFixCashoutCards";
  static constexpr std::string_view AtlasCashOut = "AFixCashout";
  static constexpr std::string_view AtlasCommon = "Common";
  static constexpr std::string_view AtlasGiveawaysReward = "AFixGiveawaysReward";

  // Seconds between two gift balloons.
  static constexpr int GiftBallonInterval = 60;
  // Seconds between two fragment resets of the giveaways (8 days).
  static constexpr int GiveawaysRefreshInterval = 691200;
  // What the social login pays once.
  static constexpr int FBRewardCash = 5000;
  // Base values of the three jackpots.
  static constexpr int BigReward1 = 1000000;
  static constexpr int BigReward2 = 500000;
  static constexpr int BigReward3 = 20000;
  // Tokens of a new player, and the cap of the regeneration.
  static constexpr int InitToken = 30;
  // Seconds per regenerated token.
  static constexpr int NextTokenNeedSeconds = 120;
  // Spins that fill the piggy bank.
  static constexpr int PigRewardNeedCount = 10;
  // Gift-box gems that open the gift box.
  static constexpr int GiftBoxNeedGem = 100;
  // Backgrounds the shop offers, numbered 1 to this; number 1 is every
  // player's from the start.
  static constexpr int BackgroundCount = 6;
};
