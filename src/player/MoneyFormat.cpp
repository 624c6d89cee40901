/*
 * Turns token and cash amounts into text for the current country. Outside pack B cash is printed
 * as a plain grouped count; in pack B it is multiplied by the country's multiple, read as
 * hundredths and put into the currency pattern. The country code is read at each call, so a change
 * shows in the next text formatted. Multiple and symbol come from the Country row, or from the
 * language texts when there is none.
 */
#include "player/MoneyFormat.h"

#include <charconv>

#include "config/LanguageKey.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/Log.h"
#include "data/CountryRecords.h"
#include "data/EEDataManager.h"
#include "player/GameUtil.h"

namespace {

const std::string& CountryCode() { return LanguageManager::Instance().CountryCode(); }

const Country_Record* CurCountry() {
  const EEDataManager* tables = GameUtil::DataManager();
  return tables ? tables->GetRecord<Country_Record>(CountryCode()) : nullptr;
}

char ThousandsSeparator() {
  const std::string& code = CountryCode();
  return code == "BR" || code == "ID" ? '.' : ',';
}

char DecimalSeparator() { return CountryCode() == "BR" ? ',' : '.'; }

// Digits grouped in threes from the right; nothing before the first digit.
std::string Grouped(const std::string& digits, char separator) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever the digits left are a multiple of three: for 1234567 before the
    // 2 and the 5, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[i]);
  }
  return out;
}

// The decimal digits of |value| and whether it is negative. The sign is
// written in front of the formatted number, never among its digits (a debit
// beyond the balance leaves it negative).
std::string AbsoluteDigits(std::int64_t value, bool& negative) {
  negative = value < 0;
  // Negating the smallest 64-bit value would overflow, so value + 1 is negated and the 1 added
  // back unsigned: -5 becomes 4, then 5.
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
  return std::to_string(magnitude);
}

std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

}  // namespace

int MoneyFormat::CurCashMultiple() {
  if (const Country_Record* country = CurCountry()) return country->Multiple();
  const std::string text = LanguageManager::Instance().GetText(LanguageKey::money_multiple);
  int multiple = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), multiple);
  // Text left over after the number counts as an error too, so "100x" gives 1 and not 100.
  if (error != std::errc() || end != text.data() + text.size()) {
    Log::Error("MoneyFormat: the text money_multiple \"" + text + "\" is not a whole number; using 1");
    return 1;
  }
  return multiple;
}

std::string MoneyFormat::Symbol() {
  // The bare placeholder stands for a number without any currency sign.
  if (!PackSwitch::Instance().IsPackB()) return "{0}";
  if (const Country_Record* country = CurCountry()) return country->Symbol();
  return LanguageManager::Instance().GetText(LanguageKey::money_symbol);
}

std::string MoneyFormat::FormatToken(std::int64_t tokenNum) {
  // Written in place: balances and jackpots are formatted many times a
  // second, and their texts fit the string's own room.
  const bool negative = tokenNum < 0;
  const std::uint64_t magnitude =
      negative ? static_cast<std::uint64_t>(-(tokenNum + 1)) + 1 : static_cast<std::uint64_t>(tokenNum);
  char digits[20];
  const size_t count = static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
  const char separator = ThousandsSeparator();
  // Room for the sign, 20 digits and 6 separators; no unsigned 64-bit value has more than 20
  // digits.
  char out[1 + sizeof digits + sizeof digits / 3];
  size_t length = 0;
  if (negative) out[length++] = '-';
  for (size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out[length++] = separator;
    out[length++] = digits[i];
  }
  return std::string(out, length);
}

std::string MoneyFormat::FormatCash(std::int64_t cashNum, int multiple, bool withoutDecimal) {
  bool negative = false;
  const std::string s = AbsoluteDigits(cashNum * multiple, negative);
  const std::string sign = negative ? "-" : "";
  const char point = DecimalSeparator();
  // Decimals are cut off, not rounded: 123456 with multiple 1 gives 1,234.56, or 1,234 without
  // decimals.
  const bool noDecimals = multiple > 99 || withoutDecimal;

  // 45 gives 0.45. Only withoutDecimal is tested, since a multiple above 99 yields zero or at
  // least three digits.
  if (s.size() == 2) return withoutDecimal ? "0" : sign + "0" + point + s;
  // Zero ends here, as 0 or 0.00, and 5 gives 0.05; without decimals the sign is dropped, so no -0
  // appears.
  if (s.size() == 1) return noDecimals ? "0" : sign + "0" + point + "0" + s;

  const std::string whole = Grouped(s.substr(0, s.size() - 2), ThousandsSeparator());
  if (noDecimals) return sign + whole;
  return sign + whole + point + s.substr(s.size() - 2);
}

std::string MoneyFormat::GetCashText(std::int64_t cashNum, bool withoutDecimal) {
  if (!PackSwitch::Instance().IsPackB()) return FormatToken(cashNum);
  return ReplaceAll(Symbol(), "{0}", FormatCash(cashNum, CurCashMultiple(), withoutDecimal));
}
