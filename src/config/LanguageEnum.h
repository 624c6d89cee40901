#pragma once
// The fifteen languages the game's texts come in. The localization data names
// a language by its member name ("ChineseTraditional"); the test panel stores
// the chosen one by its number.

#include <string_view>

#include "core/EnumNames.h"

enum class LanguageEnum : int {
  English = 0,
  Japanese = 1,
  Korean = 2,
  Hindi = 3,
  Russian = 4,
  Portuguese = 5,
  German = 6,
  French = 7,
  ChineseTraditional = 8,
  Indonesian = 9,
  Spanish = 10,
  Pilipinas = 11,
  Thai = 12,
  Laothian = 13,
  Vietnamese = 14,
  // The number of languages; not a language.
  LanguageTypeEnumCount = 15,
};

inline constexpr int kLanguageCount = static_cast<int>(LanguageEnum::LanguageTypeEnumCount);

template <>
struct EnumNames<LanguageEnum> {
  static constexpr EnumMember<LanguageEnum> Members[] = {
      {LanguageEnum::English, "English"},
      {LanguageEnum::Japanese, "Japanese"},
      {LanguageEnum::Korean, "Korean"},
      {LanguageEnum::Hindi, "Hindi"},
      {LanguageEnum::Russian, "Russian"},
      {LanguageEnum::Portuguese, "Portuguese"},
      {LanguageEnum::German, "German"},
      {LanguageEnum::French, "French"},
      {LanguageEnum::ChineseTraditional, "ChineseTraditional"},
      {LanguageEnum::Indonesian, "Indonesian"},
      {LanguageEnum::Spanish, "Spanish"},
      {LanguageEnum::Pilipinas, "Pilipinas"},
      {LanguageEnum::Thai, "Thai"},
      {LanguageEnum::Laothian, "Laothian"},
      {LanguageEnum::Vietnamese, "Vietnamese"},
  };
};

// The BCP 47 tag of a language: whose line-breaking conventions its texts follow.
constexpr std::string_view LanguageTag(LanguageEnum language) {
  switch (language) {
    case LanguageEnum::English: return "en";
    case LanguageEnum::Japanese: return "ja";
    case LanguageEnum::Korean: return "ko";
    case LanguageEnum::Hindi: return "hi";
    case LanguageEnum::Russian: return "ru";
    case LanguageEnum::Portuguese: return "pt";
    case LanguageEnum::German: return "de";
    case LanguageEnum::French: return "fr";
    case LanguageEnum::ChineseTraditional: return "zh-Hant";
    case LanguageEnum::Indonesian: return "id";
    case LanguageEnum::Spanish: return "es";
    case LanguageEnum::Pilipinas: return "fil";
    case LanguageEnum::Thai: return "th";
    case LanguageEnum::Laothian: return "lo";
    case LanguageEnum::Vietnamese: return "vi";
    case LanguageEnum::LanguageTypeEnumCount: break;
  }
  return "";
}
