/*
 * Fills numbered places in a text with values, in one pass from left to right. AppendFormatted
 * copies ordinary characters, lets ReadPlaceholder judge each brace that is not doubled, and hands
 * a found value to AppendWritten for padding. The public functions differ in how they supply
 * values and output, while Places makes the same scan and collects the places instead of filling
 * them.
 */
#include "config/CompositeFormat.h"

#include <cctype>
#include <optional>

#include "core/Log.h"

namespace {

// The format is a view into the pattern, so a Placeholder must not outlive the pattern's text.
struct Placeholder {
  size_t index = 0;
  std::string_view format;  // after the ':'; empty when none
  size_t length = 0;        // characters of the whole place, braces included
};

// The cast matters for UTF-8 text: where char is signed its bytes can be negative, and isdigit is
// undefined for those.
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// The place that starts at text[0] == '{', or nothing when the brace does not
// open one: "{" digits [":" format] "}", the format holding no braces.
std::optional<Placeholder> ReadPlaceholder(std::string_view text) {
  size_t i = 1;
  size_t index = 0;
  const size_t digitsStart = i;
  while (i < text.size() && IsDigit(text[i])) {
    // Tested before the multiplication, so the index can reach at most 100000 * 10 + 9.
    if (index > 100000) return std::nullopt;  // no list is that long; keeps the arithmetic sane
    index = index * 10 + static_cast<size_t>(text[i] - '0');
    ++i;
  }
  if (i == digitsStart || i >= text.size()) return std::nullopt;
  std::string_view format;
  if (text[i] == ':') {
    const size_t formatStart = ++i;
    while (i < text.size() && text[i] != '}' && text[i] != '{') ++i;
    // An inner '{' ends the place unread: in "{0:0{1}}" the first brace stays text and "{1}" is
    // still filled when the scan gets there.
    if (i >= text.size() || text[i] != '}') return std::nullopt;
    format = text.substr(formatStart, i - formatStart);
  }
  if (text[i] != '}') return std::nullopt;
  // Here i stands on the closing brace: for "{1:00}" it is 5, which makes the length 6.
  return Placeholder{index, format, i + 1};
}

bool IsZeroPadFormat(std::string_view format) {
  if (format.empty()) return false;
  for (char c : format)
    if (c != '0') return false;
  return true;
}

// Takes one leading '-' and then digits; "", "-" and "+5" are not integers. No number is computed,
// so the length is not limited.
bool IsIntegerText(std::string_view value) {
  if (!value.empty() && value.front() == '-') value.remove_prefix(1);
  if (value.empty()) return false;
  for (char c : value)
    if (!IsDigit(c)) return false;
  return true;
}

// Appends a value under its format to the text being written.
void AppendWritten(std::string& out, std::string_view value, std::string_view format) {
  if (!IsZeroPadFormat(format) || !IsIntegerText(value)) {
    out.append(value);
    return;
  }
  const bool negative = value.front() == '-';
  const std::string_view digits = negative ? value.substr(1) : value;
  if (negative) out.push_back('-');
  // The sizes are unsigned, so the subtraction needs this test. "-7" under "000" has its sign
  // written already and gets 3 - 1 = 2 zeros: "-007".
  if (digits.size() < format.size()) out.append(format.size() - digits.size(), '0');
  out.append(digits);
}

// Fills a pattern into `out` (appending); the values are any list of texts.
template <typename Values>
void AppendFormatted(std::string& out, std::string_view pattern, const Values& values) {
  bool missingReported = false;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    // Doubled braces come before places, so "{{0}}" gives the text "{0}" and not value 0.
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out.push_back(c);
      i += 2;
      continue;
    }
    if (c == '{') {
      if (auto place = ReadPlaceholder(pattern.substr(i))) {
        if (place->index < values.size()) {
          AppendWritten(out, *(values.begin() + place->index), place->format);
        } else {
          out.append(pattern.substr(i, place->length));
          if (!missingReported) {
            Log::Warning("CompositeFormat: \"" + std::string(pattern) + "\" needs value " +
                         std::to_string(place->index) + " but has " + std::to_string(values.size()) +
                         "; the place is left as written");
            missingReported = true;
          }
        }
        i += place->length;
        continue;
      }
    }
    // A brace that opens no place moves the scan on by one character, so what follows it is
    // examined in its own right.
    out.push_back(c);
    ++i;
  }
}

}  // namespace

std::string CompositeFormat::Format(std::string_view pattern, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(pattern.size() + 16);
  AppendFormatted(out, pattern, values);
  return out;
}

// No value may be a view into `out`, which is cleared before the values are read.
void CompositeFormat::FormatInto(std::string& out, std::string_view pattern,
                                 std::initializer_list<std::string_view> values) {
  out.clear();
  AppendFormatted(out, pattern, values);
}

std::string CompositeFormat::FormatNumbers(std::string_view pattern, const std::vector<long long>& numbers) {
  std::vector<std::string> values;
  values.reserve(numbers.size());
  for (long long n : numbers) values.push_back(std::to_string(n));
  return Format(pattern, values);
}

// The escape and place rules must stay in step with AppendFormatted. A place used twice is listed
// twice.
std::vector<std::string> CompositeFormat::Places(std::string_view pattern) {
  std::vector<std::string> places;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      i += 2;
      continue;
    }
    if (c == '{') {
      if (auto place = ReadPlaceholder(pattern.substr(i))) {
        places.emplace_back(pattern.substr(i, place->length));
        i += place->length;
        continue;
      }
    }
    ++i;
  }
  return places;
}
