// Money and integer texts per country and edition.

#include <gtest/gtest.h>

#include <cstdint>

#include "PlayerFixture.h"
#include "core/Prefs.h"
#include "player/MoneyFormat.h"

namespace {

using player_testing::CountrySheet;
using player_testing::PlayerTest;

// Money texts depend on three things the tests set one by one: the edition, the country code, and
// the country's row with its pattern and multiple.
class MoneyFormatTest : public PlayerTest {
 protected:
  // No test here freezes the edition, so storing the flag is enough and the switch needs no reset.
  static void UsePackB(bool packB) { Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB); }

  // One country row: its code, money pattern and cash multiple.
  void UseCountry(const std::string& code, const std::string& pattern, int multiple) {
    // The channel column is filled only to complete the row; the money texts do not depend on it.
    UseTables(
        {{"Country_Country_Sheet", CountrySheet({code + "\tPaypal\t" + pattern + "\t" + std::to_string(multiple)})}});
    SetCountry(code);
  }
};

// The amount is multiplied first and its last two digits then become decimals: 12345 x 5 = 61725,
// shown as 617,25 in BR. From a multiple of 100 on the decimals are dropped: 12345 x 100 = 1234500
// gives 12.345 in ID. A minus sign belongs to the number, so it stands behind the currency sign.
TEST_F(MoneyFormatTest, WorkedExamplesOfTheMoneyNumberAndText) {
  const struct {
    long long cashNum;
    int multiple;
    const char* country;
    bool withoutDecimal;
    const char* number;
    const char* text;  // with the pattern "${0}"
  } cases[] = {
      {12345, 1, "US", false, "123.45", "$123.45"},
      {12345, 1, "US", true, "123", "$123"},
      {1234567, 1, "US", false, "12,345.67", "$12,345.67"},
      {45, 1, "US", false, "0.45", "$0.45"},
      {45, 1, "US", true, "0", "$0"},  // two digits without decimals is 0, not 0.45
      {5, 1, "US", false, "0.05", "$0.05"},
      {5, 1, "US", true, "0", "$0"},
      {0, 1, "US", false, "0.00", "$0.00"},
      {0, 1, "US", true, "0", "$0"},
      {12345, 5, "BR", false, "617,25", "$617,25"},
      {123456789, 1, "BR", false, "1.234.567,89", "$1.234.567,89"},
      {45, 1, "BR", false, "0,45", "$0,45"},
      {5, 1, "BR", false, "0,05", "$0,05"},
      {12345, 1, "ID", false, "123.45", "$123.45"},
      {1234567, 1, "ID", false, "12.345.67", "$12.345.67"},
      {12345, 100, "ID", false, "12.345", "$12.345"},  // from 100 on, never decimals
      {12345, 10000, "ID", false, "1.234.500", "$1.234.500"},
      {0, 100, "ID", false, "0", "$0"},
      {12345, 99, "US", false, "12,221.55", "$12,221.55"},
      {-12345, 1, "US", false, "-123.45", "$-123.45"},  // an overspent balance
      {-5, 1, "US", false, "-0.05", "$-0.05"},
  };
  UsePackB(true);
  for (const auto& c : cases) {
    UseCountry(c.country, "${0}", c.multiple);
    // FormatCash gets the multiple as an argument while GetCashText reads it from the country's
    // row. UseCountry has put the same multiple there, so both calls describe one amount.
    EXPECT_EQ(MoneyFormat::FormatCash(c.cashNum, c.multiple, c.withoutDecimal), c.number)
        << c.cashNum << " x" << c.multiple << " " << c.country << " " << c.withoutDecimal;
    EXPECT_EQ(MoneyFormat::GetCashText(c.cashNum, c.withoutDecimal), c.text)
        << c.cashNum << " x" << c.multiple << " " << c.country << " " << c.withoutDecimal;
  }
}

// Groups of three are counted from the right, and the sign is not a digit: -123 gets no separator.
// INT64_MIN is in the table because its absolute value does not fit a signed 64-bit integer, so
// simply negating it before grouping would overflow.
TEST_F(MoneyFormatTest, IntegersAreGroupedWithTheCountrysSeparator) {
  const struct {
    long long num;
    const char* country;
    const char* text;
  } cases[] = {
      {0, "US", "0"},
      {999, "US", "999"},
      {1000, "US", "1,000"},
      {1000, "BR", "1.000"},
      {1000, "ID", "1.000"},
      {1000, "DE", "1,000"},
      {123456, "US", "123,456"},
      {1234567, "US", "1,234,567"},
      {1234567, "BR", "1.234.567"},
      {-1234, "US", "-1,234"},
      {-123, "US", "-123"},
      {2147483647, "US", "2,147,483,647"},
      {INT64_MAX, "US", "9,223,372,036,854,775,807"},
      {INT64_MIN, "BR", "-9.223.372.036.854.775.808"},
  };
  for (const auto& c : cases) {
    SetCountry(c.country);
    EXPECT_EQ(MoneyFormat::FormatToken(c.num), c.text) << c.num << " " << c.country;
  }
}

// Pack A leaves out the multiple, the pattern and the decimals: 12345 with a multiple of 5 stays
// 12345. Only the separator still follows the country, and withoutDecimal changes nothing.
TEST_F(MoneyFormatTest, PackAShowsCashAsAGroupedIntegerWithoutPattern) {
  UseCountry("BR", "R${0}", 5);
  UsePackB(false);
  EXPECT_EQ(MoneyFormat::Symbol(), "{0}");
  EXPECT_EQ(MoneyFormat::GetCashText(12345, false), "12.345");
  SetCountry("US");
  EXPECT_EQ(MoneyFormat::GetCashText(12345, false), "12,345");
  EXPECT_EQ(MoneyFormat::GetCashText(12345, true), "12,345");

  UsePackB(true);
  UseCountry("BR", "R${0}", 5);
  EXPECT_EQ(MoneyFormat::Symbol(), "R${0}");
  EXPECT_EQ(MoneyFormat::GetCashText(12345, false), "R$617,25");
}

// The table holds a US row, so it is the missing NZ row that leads to the language's texts. Their
// multiple is 3: 12345 x 3 = 37035, shown as 370.35.
TEST_F(MoneyFormatTest, ACountryWithoutARowUsesTheLanguagesMoneyTexts) {
  UseCountry("US", "${0}", 1);
  SetCountry("NZ");
  UsePackB(true);
  EXPECT_EQ(MoneyFormat::CurCashMultiple(), 3);
  EXPECT_EQ(MoneyFormat::Symbol(), "{0} pts");
  EXPECT_EQ(MoneyFormat::GetCashText(12345, false), "370.35 pts");
}

// Every {0} in the pattern is replaced, not just the first.
TEST_F(MoneyFormatTest, APatternWithTheNumberTwiceGetsItTwice) {
  UseCountry("US", "{0} ({0})", 1);
  UsePackB(true);
  EXPECT_EQ(MoneyFormat::GetCashText(250, false), "2.50 (2.50)");
}

// The whole text has to be a number: the leading 3 of "3x" is not used. Reading it as 1 leaves
// amounts unscaled, and the error quotes the text.
TEST_F(MoneyFormatTest, AMultipleTextThatIsNotANumberIsReportedAndReadAsOne) {
  LanguageManager::ResetForTests();
  LanguageManager::Instance().SetAssetLoader([](const std::string&) -> std::optional<std::string> {
    return R"({"language": [{"languageTypeName": "English", "languageTypeEnum": "English", "allValue": [
      {"languageEnumName": "money_multiple", "languageEnum": "money_multiple", "value": "3x"}]}]})";
  });
  LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
  engine::LogCapture log;
  EXPECT_EQ(MoneyFormat::CurCashMultiple(), 1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "money_multiple \"3x\""));
}

}  // namespace
