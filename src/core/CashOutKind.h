#pragma once
// The three cash-out catalogues. The member name is sent in analytics texts.

#include "core/EnumNames.h"

enum class CashOutKind : int {
  Gold = 0,
  Cash = 1,
  Amazon = 2,
};

template <>
struct EnumNames<CashOutKind> {
  static constexpr EnumMember<CashOutKind> Members[] = {
      {CashOutKind::Gold, "Gold"},
      {CashOutKind::Cash, "Cash"},
      {CashOutKind::Amazon, "Amazon"},
  };
};
