#include "config/LanguageKey.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "config/LanguageEnum.h"

namespace {

// Lookups by key go through the name list by index, so the list must be in
// value order, and every name must lead back to its own key.
TEST(LanguageKeyTest, NamesAreInValueOrderAndParseBackExactly) {
  std::set<std::string> names;
  for (int i = 0; i < kLanguageKeyCount; ++i) {
    const auto key = static_cast<LanguageKey>(i);
    const std::string name(LanguageKeyName(key));
    EXPECT_EQ(static_cast<int>(EnumNames<LanguageKey>::Members[i].value), i);
    EXPECT_EQ(ParseLanguageKey(name), key) << name;
    EXPECT_TRUE(names.insert(name).second) << name << " twice";
  }
  EXPECT_EQ(kLanguageKeyCount, 170);
  EXPECT_EQ(LanguageKeyName(LanguageKey::money_multiple), "money_multiple");
  EXPECT_EQ(LanguageKeyName(LanguageKey::back_to_game), "back_to_game");
  EXPECT_EQ(LanguageKeyName(LanguageKey::haptic), "haptic");
  EXPECT_EQ(ParseLanguageKey("accout_err_tips"), LanguageKey::accout_err_tips);  // the data spells it so
}

TEST(LanguageKeyTest, CountsAndNearMissesAreNotNames) {
  EXPECT_EQ(LanguageKeyName(LanguageKey::LanguageEnumCount), "");
  EXPECT_EQ(ParseLanguageKey("LanguageEnumCount"), std::nullopt);
  EXPECT_EQ(ParseLanguageKey("Spin"), std::nullopt);
  EXPECT_EQ(ParseLanguageKey(""), std::nullopt);
  EXPECT_EQ(ParseEnum<LanguageEnum>("LanguageTypeEnumCount"), std::nullopt);
  EXPECT_EQ(ParseEnum<LanguageEnum>("Pilipinas"), LanguageEnum::Pilipinas);
}

}  // namespace
