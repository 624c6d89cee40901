#pragma once
// Where a reward came from. Reward popups carry it as `OpenBy`: it picks the
// ad placement of the popup's ads and names the source in analytics.

#include "core/EnumNames.h"

enum class RewardSource : int {
  FlyBalloon = 0,
  Giveaways = 1,
  DrawBox = 2,
  DailyTask = 3,
  Wheel = 4,
  MainMenu = 5,
  GamePlay = 6,
  NewPlayerReward = 7,
  FBReward = 8,
  GiftBox = 9,
};

template <>
struct EnumNames<RewardSource> {
  static constexpr EnumMember<RewardSource> Members[] = {
      {RewardSource::FlyBalloon, "FlyBalloon"}, {RewardSource::Giveaways, "Giveaways"},
      {RewardSource::DrawBox, "DrawBox"},       {RewardSource::DailyTask, "DailyTask"},
      {RewardSource::Wheel, "Wheel"},           {RewardSource::MainMenu, "MainMenu"},
      {RewardSource::GamePlay, "GamePlay"},     {RewardSource::NewPlayerReward, "NewPlayerReward"},
      {RewardSource::FBReward, "FBReward"},     {RewardSource::GiftBox, "GiftBox"},
  };
};
