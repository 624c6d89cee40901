#pragma once
// The tester's switches of the hidden test panel: each is stored in the
// preferences under its own key and read by its owner at the next start
// (language choice, pack, ad rules, mediation start, ad tips), and the rules
// the panel's fields follow (test language number, player group, the access
// code that unlocks the switches).
//
// The access code is a build setting (SLOTS_GAMESET_ACCESS_CODE), so a build
// can use its own; it is never logged or shown.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "config/LanguageEnum.h"

class GameSetSettings {
 public:
  // A stored on/off switch: its preference key and its value before the
  // tester ever changes it.
  struct Switch {
    std::string_view key;
    bool defaultValue;
  };

  static constexpr Switch TestMode{"GameSet_IsTestMode", false};
  static constexpr Switch ABTestMode{"GameSet_ISABTestMode", false};
  static constexpr Switch ADTestMode{"GameSet_IsADTestMode", false};
  static constexpr Switch OpenMaxDebugMode{"GameSet_OpenMaxDebugMode", false};
  static constexpr Switch OpenAdTips{"GameSet_OpenAdTips", true};
  static constexpr std::string_view CUR_LANGUAGE_KEY = "GameSet_CurLanguage";
  static constexpr int DEFAULT_LANGUAGE = 0;

  // Every switch, in the panel's order.
  static std::span<const Switch> AllSwitches();

  static bool Get(const Switch& which);
  // Stores the value; turning test mode on or off also writes the
  // preferences to disk at once (the next start must see it even when the
  // game is killed right after).
  static void Set(const Switch& which, bool on);

  static bool IsTestMode() { return Get(TestMode); }
  static bool IsABTestMode() { return Get(ABTestMode); }
  static bool IsADTestMode() { return Get(ADTestMode); }
  static bool IsOpenMaxDebugMode() { return Get(OpenMaxDebugMode); }
  static bool IsOpenAdTips() { return Get(OpenAdTips); }

  // The stored test language number (0 = English).
  static int CurLanguage();
  static void SetCurLanguage(int language);
  // The member name of the stored test language ("English").
  static std::string_view CurLanguageName();

  // The language number a typed text stands for: a whole number outside the
  // game's languages gives 0 (English); anything else that is not a whole
  // number gives nothing (the stored language stays).
  static std::optional<int> ParseLanguageInput(std::string_view text);

  // The group a typed group key gives: the key upper-cased when a group row
  // has it, otherwise "A".
  static std::string ResolveGroup(std::string_view typed, const std::function<bool(const std::string&)>& groupExists);
  // The typed country code as stored: upper-cased.
  static std::string NormalizeCountryCode(std::string_view typed);

  // Whether the typed text is the access code (compared in full; an empty
  // text never unlocks).
  static bool Unlocks(std::string_view typed);
};
