/*
 * Collects the faults of the localization data as a list of issues instead of stopping at the
 * first one. CheckText parses the asset and puts the parser's problems ahead of what Check finds
 * in the entries that were kept. Check goes through the blocks once in file order, then through
 * the collected texts by language and key number, comparing each with its English text.
 */
#include "config/LanguageLint.h"

#include <algorithm>
#include <map>
#include <set>

#include "config/CompositeFormat.h"

namespace {

std::string Joined(const std::set<std::string>& places) {
  if (places.empty()) return "none";
  std::string out;
  for (const std::string& place : places) out += (out.empty() ? "" : " ") + place;
  return out;
}

// A set drops order and repeats, so a translation may move a place or use it twice and still match
// English.
std::set<std::string> PlacesOf(const std::string& text) {
  const std::vector<std::string> places = CompositeFormat::Places(text);
  return {places.begin(), places.end()};
}

// Only the digits 0 to 9 pass, so a sign, a blank or a decimal point fails: "100" is accepted,
// "1.5", "-3" and the empty string are not.
bool IsPositiveDecimal(const std::string& text) {
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  if (text.size() > 9) return true;  // large, and certainly above 0
  // At most nine digits get here, so the value is at most 999999999 and fits even a 32-bit long;
  // stol cannot throw. "0" and "000" are refused here.
  return std::stol(text) > 0;
}

// The texts of one block by key; a key written twice keeps its later text,
// as the game does.
std::map<LanguageKey, const LanguageValue*> TextsOf(const LanguageType& block, const std::string& language,
                                                    std::vector<LanguageIssue>& issues) {
  // The map points into `block`, so the block must outlive it and its entries must not move
  // meanwhile.
  std::map<LanguageKey, const LanguageValue*> texts;
  for (const LanguageValue& entry : block.allValue) {
    const std::string key(LanguageKeyName(entry.languageEnum));
    if (!texts.insert_or_assign(entry.languageEnum, &entry).second)
      issues.push_back({language, key, "appears more than once; the later text is used"});
    // An entry without an editor name is accepted, since the name is not used for lookups.
    if (!entry.languageEnumName.empty() && entry.languageEnumName != key)
      issues.push_back({language, key, "the editor name \"" + entry.languageEnumName + "\" does not match the key"});
  }
  return texts;
}

}  // namespace

std::string LanguageIssue::ToString() const {
  std::string out = "LanguageData";
  if (!language.empty()) out += " " + language;
  if (!key.empty()) out += " key " + key;
  return out + ": " + message;
}

std::vector<LanguageIssue> LanguageLint::CheckText(std::string_view assetText) {
  std::vector<std::string> problems;
  const std::optional<LanguageData> data = LanguageData::Parse(assetText, problems);
  std::vector<LanguageIssue> issues;
  for (std::string& problem : problems) issues.push_back({"", "", std::move(problem)});
  // When nothing could be parsed, the parser's problems are the whole result.
  if (data) {
    std::vector<LanguageIssue> more = Check(*data);
    issues.insert(issues.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
  }
  return issues;
}

std::vector<LanguageIssue> LanguageLint::Check(const LanguageData& data) {
  std::vector<LanguageIssue> issues;
  if (data.language.empty()) {
    issues.push_back({"", "", "there are no languages"});
    // Leaving here also protects the front() call below, which needs at least one block.
    return issues;
  }
  if (data.language.front().languageTypeEnum != LanguageEnum::English)
    issues.push_back({"", "", "the first block is not English; it is the one languages without a block get"});

  std::map<LanguageEnum, std::map<LanguageKey, const LanguageValue*>> byLanguage;
  // Starts below English, which is 0, so the first block can never be out of order.
  int previous = -1;
  for (const LanguageType& block : data.language) {
    const std::string language(EnumName(block.languageTypeEnum));
    const int order = static_cast<int>(block.languageTypeEnum);
    // The game takes the first block that matches a language, so the texts of a later one are not
    // checked at all.
    if (byLanguage.count(block.languageTypeEnum)) {
      issues.push_back({language, "", "has a second block, which the game never uses"});
      continue;
    }
    if (order < previous) issues.push_back({language, "", "is out of language order"});
    // Keeping the highest number seen reports only the block that fell behind: with the order 0,
    // 2, 1, 3 the 1 is reported and the 3 is not.
    previous = std::max(previous, order);
    byLanguage[block.languageTypeEnum] = TextsOf(block, language, issues);
  }

  const auto english = byLanguage.find(LanguageEnum::English);
  if (english == byLanguage.end()) issues.push_back({"", "", "there is no English block"});

  for (const auto& [languageEnum, texts] : byLanguage) {
    const std::string language(EnumName(languageEnum));
    // Walking the key numbers rather than the entries is what reveals a key the block lacks.
    for (int i = 0; i < kLanguageKeyCount; ++i) {
      const auto key = static_cast<LanguageKey>(i);
      const std::string keyName(LanguageKeyName(key));
      const auto found = texts.find(key);
      if (found == texts.end()) {
        issues.push_back({language, keyName, "is missing"});
        continue;
      }
      const std::string& text = found->second->value;
      if (key == LanguageKey::money_symbol && text.find("{0}") == std::string::npos)
        issues.push_back({language, keyName, "\"" + text + "\" has no {0} for the amount"});
      if (key == LanguageKey::money_multiple && !IsPositiveDecimal(text))
        issues.push_back({language, keyName, "\"" + text + "\" is not a positive whole number"});
      // The checks above need no reference and run for English as well; the comparison below needs
      // an English block and another language.
      if (english == byLanguage.end() || languageEnum == LanguageEnum::English) continue;
      const auto reference = english->second.find(key);
      if (reference == english->second.end()) continue;  // reported with English
      const std::set<std::string> expected = PlacesOf(reference->second->value);
      const std::set<std::string> actual = PlacesOf(text);
      if (actual != expected)
        issues.push_back({language, keyName, "has the places " + Joined(actual) + " where English has " + Joined(expected)});
    }
  }
  return issues;
}
