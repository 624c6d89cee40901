#pragma once
// Checks of the localization data for the data lint: what a translator or an
// editor export can get wrong before the game shows it.
//
//  - the data reads (entries that do not are named), has blocks, one per
//    language, in language order, the first being English (the first block
//    serves every language the data lacks);
//  - English has every key, and so does every other language (a missing key
//    shows as "...不存在" on screen);
//  - no key appears twice in a block (the later text silently wins);
//  - an entry's editor name matches its key;
//  - each text holds the same composite places as its English text (a
//    missing "{1}" drops a value, an extra one shows the braces);
//  - `money_symbol` is a money pattern with "{0}" and `money_multiple` a
//    positive decimal integer, as the money format relies on.

#include <string>
#include <string_view>
#include <vector>

#include "config/LanguageData.h"

struct LanguageIssue {
  std::string language;  // member name of the language; empty for the whole file
  std::string key;       // the text key concerned, when one is
  std::string message;

  // "LanguageData Japanese key spin: message"
  std::string ToString() const;
};

class LanguageLint {
 public:
  // Everything wrong with the asset text (reading problems included).
  static std::vector<LanguageIssue> CheckText(std::string_view assetText);
  static std::vector<LanguageIssue> Check(const LanguageData& data);
};
