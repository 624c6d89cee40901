#pragma once
// Integer and cash texts with the per-country money rules.
//
// Cash and Amazon points are integers in hundredths of the base money unit.
// Shown as money (pack B) they are multiplied by the country's cash multiple
// and written in the country's pattern ("R${0}"); in pack A cash is shown
// like gold, as a grouped integer.
//
// The country is LanguageManager's current country code; its `Country` row
// (from GameUtil::DataManager) gives the pattern and the multiple, and a
// country without a row uses the texts `money_symbol` and `money_multiple`.
// "BR" writes "1.234,56", "ID" "1.234.56", every other code "1,234.56".

#include <cstdint>
#include <string>

class MoneyFormat {
 public:
  // The cash multiple of the current country.
  static int CurCashMultiple();
  // The money pattern, "{0}" standing for the number: "{0}" in pack A.
  static std::string Symbol();
  // The integer with thousands separators.
  static std::string FormatToken(std::int64_t tokenNum);
  // The money number without pattern: cashNum x multiple with two decimals
  // (none with withoutDecimal, or with a multiple above 99).
  static std::string FormatCash(std::int64_t cashNum, int multiple, bool withoutDecimal);
  // What a cash amount reads as on screen in the current edition.
  static std::string GetCashText(std::int64_t cashNum, bool withoutDecimal);
};
