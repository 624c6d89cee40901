#pragma once
// The fifteen languages the game's texts come in. The localization data names
// a language by its member name ("ChineseTraditional"); the test panel stores
// the chosen one by its number.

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
