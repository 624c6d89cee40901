#pragma once
// The attribution events. A member's value is the position of its row in the
// Statistics sheet, which holds the event's name (or name prefix) and its
// thresholds; the sheet therefore lists one row per member, in this order.

#include <iterator>

#include "core/EnumNames.h"

enum class AFEventType : int {
  D1_IMP = 0,
  LT_IMP = 1,
  D1_CLICK_AD = 2,
  LT_CLICK_AD = 3,
  IV_FIRST_ECPM = 4,
  RV_FIRST_ECPM = 5,
  IV_5TIMES_ECPM = 6,
  RV_5TIMES_ECPM = 7,
  D1_LTV = 8,
  LTV = 9,
  LT_STAGE_END = 10,
  RETENTION = 11,
  OPEN = 12,
  REG = 13,
  PACKB = 14,
  STAGE_END = 15,
  D1_STAGE_END = 16,
  AD = 17,
  AD_IMP = 18,
  AD_START = 19,
  RV_AD = 20,
  RV_IMP = 21,
  RV_START = 22,
  IV_AD = 23,
  IV_IMP = 24,
  IV_START = 25,
  PACKC = 26,
  NEWBIE_PAGE = 27,
  PROXY = 28,
  AD_CLOSE = 29,
  RV_CLOSE = 30,
  IV_CLOSE = 31,
  D2_IMP = 32,
  D2_LTV = 33,
};

// Number of members, and so the number of rows the Statistics sheet needs.
inline constexpr int AFEventTypeCount = 34;

template <>
struct EnumNames<AFEventType> {
  static constexpr EnumMember<AFEventType> Members[] = {
      {AFEventType::D1_IMP, "D1_IMP"},
      {AFEventType::LT_IMP, "LT_IMP"},
      {AFEventType::D1_CLICK_AD, "D1_CLICK_AD"},
      {AFEventType::LT_CLICK_AD, "LT_CLICK_AD"},
      {AFEventType::IV_FIRST_ECPM, "IV_FIRST_ECPM"},
      {AFEventType::RV_FIRST_ECPM, "RV_FIRST_ECPM"},
      {AFEventType::IV_5TIMES_ECPM, "IV_5TIMES_ECPM"},
      {AFEventType::RV_5TIMES_ECPM, "RV_5TIMES_ECPM"},
      {AFEventType::D1_LTV, "D1_LTV"},
      {AFEventType::LTV, "LTV"},
      {AFEventType::LT_STAGE_END, "LT_STAGE_END"},
      {AFEventType::RETENTION, "RETENTION"},
      {AFEventType::OPEN, "OPEN"},
      {AFEventType::REG, "REG"},
      {AFEventType::PACKB, "PACKB"},
      {AFEventType::STAGE_END, "STAGE_END"},
      {AFEventType::D1_STAGE_END, "D1_STAGE_END"},
      {AFEventType::AD, "AD"},
      {AFEventType::AD_IMP, "AD_IMP"},
      {AFEventType::AD_START, "AD_START"},
      {AFEventType::RV_AD, "RV_AD"},
      {AFEventType::RV_IMP, "RV_IMP"},
      {AFEventType::RV_START, "RV_START"},
      {AFEventType::IV_AD, "IV_AD"},
      {AFEventType::IV_IMP, "IV_IMP"},
      {AFEventType::IV_START, "IV_START"},
      {AFEventType::PACKC, "PACKC"},
      {AFEventType::NEWBIE_PAGE, "NEWBIE_PAGE"},
      {AFEventType::PROXY, "PROXY"},
      {AFEventType::AD_CLOSE, "AD_CLOSE"},
      {AFEventType::RV_CLOSE, "RV_CLOSE"},
      {AFEventType::IV_CLOSE, "IV_CLOSE"},
      {AFEventType::D2_IMP, "D2_IMP"},
      {AFEventType::D2_LTV, "D2_LTV"},
  };
};

static_assert(std::size(EnumNames<AFEventType>::Members) == AFEventTypeCount);
