#pragma once
// The localization data: one block of texts per language, read from the
// asset "LanguageData" (a JSON text):
//
//   { "language": [
//       { "languageTypeName": "English", "languageTypeEnum": "English",
//         "allValue": [
//           { "languageEnumName": "spin", "languageEnum": "spin", "value": "SPIN" },
//           ... ] },
//       ... ] }
//
// `languageTypeEnum` and `languageEnum` name the language and the key by
// their member names, which is how the shipped asset writes them: a name
// survives keys being added, a number would not. An editor export that writes
// the numbers instead is read too. `languageEnumName` is the key name as the
// editor wrote it; it is kept for people reading the file and is never used
// to look a text up.
//
// Reading tolerates a faulty entry: a block or text entry that does not read
// (unknown language or key, wrong types) is left out and described in the
// problem list, and the rest is kept. Only text that is not such a JSON tree
// at all gives no data.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/LanguageEnum.h"
#include "config/LanguageKey.h"

struct LanguageValue {
  std::string languageEnumName;
  LanguageKey languageEnum = LanguageKey::money_multiple;
  std::string value;
};

struct LanguageType {
  std::string languageTypeName;
  LanguageEnum languageTypeEnum = LanguageEnum::English;
  std::vector<LanguageValue> allValue;
};

struct LanguageData {
  // The asset's address.
  static constexpr std::string_view LanguageDataPath = "LanguageData";

  std::vector<LanguageType> language;

  // The data in `text`, or nothing when the text is not a JSON object with a
  // "language" list. Every entry left out is described in `problems`.
  static std::optional<LanguageData> Parse(std::string_view text, std::vector<std::string>& problems);
};
