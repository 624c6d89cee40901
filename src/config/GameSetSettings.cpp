/*
 * Reads and writes the tester's settings directly through Prefs and keeps no copy of them here.
 * Language numbers are checked both when stored and when read, so the rest of the class can rely
 * on their range. The typed-text helpers only convert or compare; storing the result is up to the
 * caller.
 */
#include "config/GameSetSettings.h"

#include <array>
#include <cctype>
#include <charconv>

#include "core/EnumNames.h"
#include "core/Prefs.h"

#ifndef SLOTS_GAMESET_ACCESS_CODE
#error "SLOTS_GAMESET_ACCESS_CODE is a build setting (see CMakeLists.txt)"
#endif

namespace {

constexpr std::array<GameSetSettings::Switch, 5> kSwitches = {
    GameSetSettings::TestMode, GameSetSettings::ABTestMode, GameSetSettings::ADTestMode,
    GameSetSettings::OpenMaxDebugMode, GameSetSettings::OpenAdTips,
};

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  // The cast to unsigned char is required: std::toupper is undefined for the negative values a
  // plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Takes a long long so that ParseLanguageInput can test a big number before narrowing it to int.
bool IsLanguage(long long value) { return value >= 0 && value < kLanguageCount; }

}  // namespace

std::span<const GameSetSettings::Switch> GameSetSettings::AllSwitches() { return kSwitches; }

bool GameSetSettings::Get(const Switch& which) { return Prefs::GetBool(which.key, which.defaultValue); }

void GameSetSettings::Set(const Switch& which, bool on) {
  Prefs::SetBool(which.key, on);
  if (which.key == TestMode.key) Prefs::Save();
}

int GameSetSettings::CurLanguage() {
  const int stored = Prefs::GetInt(CUR_LANGUAGE_KEY, DEFAULT_LANGUAGE);
  return IsLanguage(stored) ? stored : DEFAULT_LANGUAGE;
}

void GameSetSettings::SetCurLanguage(int language) {
  Prefs::SetInt(CUR_LANGUAGE_KEY, IsLanguage(language) ? language : DEFAULT_LANGUAGE);
}

// The cast relies on CurLanguage returning a number within the enum's range.
std::string_view GameSetSettings::CurLanguageName() { return EnumName(static_cast<LanguageEnum>(CurLanguage())); }

std::optional<int> GameSetSettings::ParseLanguageInput(std::string_view text) {
  long long value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Must come before the overflow test: twenty nines give the default language, but twenty nines
  // followed by "x" give nothing.
  if (text.empty() || stop != end) return std::nullopt;
  // A number too long for the parser is still a whole number outside the languages.
  if (error == std::errc::result_out_of_range) return DEFAULT_LANGUAGE;
  if (error != std::errc()) return std::nullopt;
  return IsLanguage(value) ? static_cast<int>(value) : DEFAULT_LANGUAGE;
}

std::string GameSetSettings::ResolveGroup(std::string_view typed,
                                          const std::function<bool(const std::string&)>& groupExists) {
  std::string group = UpperCase(typed);
  // The function is tested first because calling an empty std::function throws.
  if (groupExists && groupExists(group)) return group;
  return "A";
}

std::string GameSetSettings::NormalizeCountryCode(std::string_view typed) { return UpperCase(typed); }

bool GameSetSettings::Unlocks(std::string_view typed) {
  static constexpr std::string_view kAccessCode = SLOTS_GAMESET_ACCESS_CODE;
  // Compared as typed, without the upper-casing that groups and country codes get, so case counts.
  return !typed.empty() && typed == kAccessCode;
}
