/*
 * Walks the name tables of two enums and checks that names, values and order agree, so that a
 * member inserted, dropped or moved makes a test fail.
 */
#include <gtest/gtest.h>

#include "core/AFEventType.h"
#include "core/RewardType.h"

namespace {

// Sheets and saves carry reward kinds by name and by number; both must hold.
TEST(RewardTypeTest, EveryMemberParsesFromItsNameToItsValue) {
  int expected = 0;
  for (const auto& member : EnumNames<RewardType>::Members) {
    EXPECT_EQ(static_cast<int>(member.value), expected++) << member.name;
    EXPECT_EQ(ParseEnum<RewardType>(member.name), member.value);
    EXPECT_EQ(EnumName(member.value), member.name);
  }
  // The loop passes on an empty table too, so the count is pinned here. Values start at 0, so 24
  // members end at 23, the value of BigReward3 below.
  EXPECT_EQ(expected, 24);
  EXPECT_EQ(EnumName(RewardType::LV_Bag), "LV_Bag");
  EXPECT_EQ(static_cast<int>(*ParseEnum<RewardType>("BigReward3")), 23);
}

TEST(RewardTypeTest, NamesParseExactly) {
  for (const char* name : {"gold", "GOLD", " Gold", "Gold ", "ipad", "BigReward4", "", "1"})
    EXPECT_FALSE(ParseEnum<RewardType>(name).has_value()) << '"' << name << '"';
}

TEST(AFEventTypeTest, MembersStandAtTheirStatisticsRow) {
  int row = 0;
  for (const auto& member : EnumNames<AFEventType>::Members) EXPECT_EQ(static_cast<int>(member.value), row++);
  EXPECT_EQ(row, AFEventTypeCount);
  EXPECT_EQ(static_cast<int>(AFEventType::OPEN), 12);
  EXPECT_EQ(static_cast<int>(AFEventType::D2_LTV), 33);
}

}  // namespace
