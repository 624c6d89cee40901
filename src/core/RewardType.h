#pragma once
// The kinds of reward and currency. A kind is stored and sent both by its
// number and by its member name: the data sheets name prizes by member name
// ("Gold", "Macbook", "BigReward1"), the save record and analytics use both.
// Parse names with ParseEnum<RewardType> (exact, case-sensitive).

#include "core/EnumNames.h"

enum class RewardType : int {
  Empty = 0,
  Gold = 1,
  Cash = 2,
  Key = 3,
  Amazon = 4,
  Macbook = 5,
  SamsungPhone = 6,
  SonyTV = 7,
  LV_Bag = 8,
  iPad = 9,
  DysonHairDryer = 10,
  Switch = 11,
  PhilipsCoffeeMachine = 12,
  GucciPerfume = 13,
  ChanelLipstick = 14,
  CashCard = 15,
  Gem = 16,
  Giveaways = 17,
  Token = 18,
  Diamond = 19,
  GiftBoxGem = 20,
  BigReward1 = 21,
  BigReward2 = 22,
  BigReward3 = 23,
};

template <>
struct EnumNames<RewardType> {
  static constexpr EnumMember<RewardType> Members[] = {
      {RewardType::Empty, "Empty"},
      {RewardType::Gold, "Gold"},
      {RewardType::Cash, "Cash"},
      {RewardType::Key, "Key"},
      {RewardType::Amazon, "Amazon"},
      {RewardType::Macbook, "Macbook"},
      {RewardType::SamsungPhone, "SamsungPhone"},
      {RewardType::SonyTV, "SonyTV"},
      {RewardType::LV_Bag, "LV_Bag"},
      {RewardType::iPad, "iPad"},
      {RewardType::DysonHairDryer, "DysonHairDryer"},
      {RewardType::Switch, "Switch"},
      {RewardType::PhilipsCoffeeMachine, "PhilipsCoffeeMachine"},
      {RewardType::GucciPerfume, "GucciPerfume"},
      {RewardType::ChanelLipstick, "ChanelLipstick"},
      {RewardType::CashCard, "CashCard"},
      {RewardType::Gem, "Gem"},
      {RewardType::Giveaways, "Giveaways"},
      {RewardType::Token, "Token"},
      {RewardType::Diamond, "Diamond"},
      {RewardType::GiftBoxGem, "GiftBoxGem"},
      {RewardType::BigReward1, "BigReward1"},
      {RewardType::BigReward2, "BigReward2"},
      {RewardType::BigReward3, "BigReward3"},
  };
};
