#pragma once
// Composite formatting of the game's texts: a pattern such as
// "{0} just won {1}!" or "{0:00}:{1:00}" filled with a list of values.
//
//  - "{n}" is replaced by value n (0-based).
//  - "{n:00}" writes an integer value with at least as many digits as there
//    are zeros, padded with leading zeros ("5" -> "05", "-5" -> "-05",
//    "123" -> "123"). A value that is not an integer is written unchanged, and
//    so is any value under a format other than zeros.
//  - "{{" and "}}" write a single brace.
//
// Texts come from data, so a fault in them must not cost the player the
// screen: a place whose value is missing (the list is shorter than the
// pattern needs) stays in the text as written and is logged as a warning, and
// a brace that does not open a well-formed place is kept as an ordinary
// character.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class CompositeFormat {
 public:
  static std::string Format(std::string_view pattern, const std::vector<std::string>& values);
  // The same written into `out` (its text replaced, its room kept): a line
  // rebuilt often into one string allocates only when it outgrows it.
  static void FormatInto(std::string& out, std::string_view pattern, std::initializer_list<std::string_view> values);
  // The same with integer values (countdowns, amounts).
  static std::string FormatNumbers(std::string_view pattern, const std::vector<long long>& numbers);

  // The well-formed places of a pattern as written ("{0}", "{1:00}"), in the
  // order they appear; escaped braces are not places.
  static std::vector<std::string> Places(std::string_view pattern);
};
