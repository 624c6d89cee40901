#pragma once
// Small localization data for the tests, written the way the asset is.

#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/LanguageKey.h"
#include "support/TempDir.h"

namespace language_test {

struct Block {
  std::string language;  // member name, as the asset writes it
  std::vector<std::pair<std::string, std::string>> texts;  // key name -> text, in file order
};

inline std::string AssetText(const std::vector<Block>& blocks) {
  nlohmann::json list = nlohmann::json::array();
  for (const Block& block : blocks) {
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, text] : block.texts)
      values.push_back({{"languageEnumName", key}, {"languageEnum", key}, {"value", text}});
    list.push_back({{"languageTypeName", block.language}, {"languageTypeEnum", block.language}, {"allValue", values}});
  }
  return nlohmann::json{{"language", list}}.dump();
}

// Every key, each text its own key name, except the ones the money format
// and the jackpot notice need in their shape.
inline Block FullBlock(std::string language) {
  Block block{std::move(language), {}};
  for (const auto& member : EnumNames<LanguageKey>::Members) {
    std::string text(member.name);
    if (member.value == LanguageKey::money_symbol) text = "${0}";
    if (member.value == LanguageKey::money_multiple) text = "1";
    if (member.value == LanguageKey::notice_text1) text = "{0} won {1}!";
    block.texts.emplace_back(std::string(member.name), text);
  }
  return block;
}

inline void SetText(Block& block, const std::string& key, const std::string& text) {
  for (auto& entry : block.texts)
    if (entry.first == key) entry.second = text;
}

using test_support::FreshTempDir;

}  // namespace language_test
