#pragma once
// Which element the guide overlay points the player at.

#include "core/EnumNames.h"

enum class GuideKind : int {
  Cashout_Cash = 0,
  Cashout_Amazon = 1,
  Slot = 2,
};

template <>
struct EnumNames<GuideKind> {
  static constexpr EnumMember<GuideKind> Members[] = {
      {GuideKind::Cashout_Cash, "Cashout_Cash"},
      {GuideKind::Cashout_Amazon, "Cashout_Amazon"},
      {GuideKind::Slot, "Slot"},
  };
};
