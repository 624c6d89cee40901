/*
 * Settles the language in layers: the system language gives a first answer, a matching locale code
 * replaces it, and test mode replaces both. The functions keep no state, so the same arguments
 * give the same language.
 */
#include "config/ChooseLanguage.h"

using engine::SystemLanguage;

LanguageEnum LanguageOfSystem(SystemLanguage system) {
  switch (system) {
    case SystemLanguage::French: return LanguageEnum::French;
    case SystemLanguage::German: return LanguageEnum::German;
    case SystemLanguage::Indonesian: return LanguageEnum::Indonesian;
    case SystemLanguage::Japanese: return LanguageEnum::Japanese;
    case SystemLanguage::Korean: return LanguageEnum::Korean;
    case SystemLanguage::Portuguese: return LanguageEnum::Portuguese;
    case SystemLanguage::Russian: return LanguageEnum::Russian;
    case SystemLanguage::Spanish: return LanguageEnum::Spanish;
    case SystemLanguage::Thai: return LanguageEnum::Thai;
    case SystemLanguage::Vietnamese: return LanguageEnum::Vietnamese;
    case SystemLanguage::ChineseTraditional: return LanguageEnum::ChineseTraditional;
    default: return LanguageEnum::English;  // Simplified Chinese, Italian, Polish, ... have no texts
  }
}

LanguageEnum ChooseLanguage(SystemLanguage system, std::string_view localeCode, bool testMode, int testLanguage) {
  LanguageEnum result = LanguageOfSystem(system);
  if (localeCode == "lo") {
    result = LanguageEnum::Laothian;
  } else if (localeCode == "fil") {
    result = LanguageEnum::Pilipinas;
  } else {
    // "hi-IN" counts as "hi"; a code that starts with "-" is taken whole.
    const size_t dash = localeCode.find('-');
    // The shortened code is compared with "hi" alone; "lo" and "fil" were matched whole above. Any
    // other code, such as "fr-CA", leaves the system language's answer standing.
    const std::string_view base = dash == std::string_view::npos || dash == 0 ? localeCode : localeCode.substr(0, dash);
    if (base == "hi") result = LanguageEnum::Hindi;
  }
  if (testMode) {
    // The enum's count lies one past its last language, so both -1 and the count itself fall to
    // English instead of being cast to a value that names no language.
    const bool known = testLanguage >= 0 && testLanguage < static_cast<int>(LanguageEnum::LanguageTypeEnumCount);
    result = known ? static_cast<LanguageEnum>(testLanguage) : LanguageEnum::English;
  }
  return result;
}
