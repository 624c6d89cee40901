#pragma once

#include "core/EnumNames.h"

// Where an ad is shown; the member name is sent in the ad placement text.
enum class AdPlacement {
  box4 = 0,
  box9 = 1,
  multiPin = 2,
  wheel = 3,
  mysterybox = 4,
  giveaway = 5,
  scratch = 6,
  game = 7,
  slots = 8,
};

template <>
struct EnumNames<AdPlacement> {
  static constexpr EnumMember<AdPlacement> Members[] = {
      {AdPlacement::box4, "box4"},         {AdPlacement::box9, "box9"},       {AdPlacement::multiPin, "multiPin"},
      {AdPlacement::wheel, "wheel"},       {AdPlacement::mysterybox, "mysterybox"},
      {AdPlacement::giveaway, "giveaway"}, {AdPlacement::scratch, "scratch"}, {AdPlacement::game, "game"},
      {AdPlacement::slots, "slots"},
  };
};
