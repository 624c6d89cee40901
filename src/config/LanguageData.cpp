#include "config/LanguageData.h"

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// A member named by its name text or by its number, as the editor wrote it.
template <class E>
std::optional<E> ReadMember(const json& node, std::optional<E> (*parseName)(std::string_view), int count) {
  if (node.is_string()) return parseName(node.get_ref<const std::string&>());
  if (node.is_number_integer()) {
    const auto number = node.get<long long>();
    if (number >= 0 && number < count) return static_cast<E>(number);
  }
  return std::nullopt;
}

std::optional<LanguageEnum> ParseLanguageName(std::string_view name) { return ParseEnum<LanguageEnum>(name); }

// A member read in place (the language file is large: no copies); null when absent.
const json& MemberInPlace(const json& object, const char* name) {
  static const json absent;
  auto it = object.find(name);
  return it == object.end() ? absent : *it;
}

std::string Shown(const json& node) { return node.is_null() ? "nothing" : node.dump(); }

std::optional<LanguageValue> ReadValue(const json& node, const std::string& where, std::vector<std::string>& problems) {
  if (!node.is_object()) {
    problems.push_back(where + ": an entry is not an object");
    return std::nullopt;
  }
  const json& key = MemberInPlace(node, "languageEnum");
  const auto parsedKey = ReadMember<LanguageKey>(key, &ParseLanguageKey, kLanguageKeyCount);
  if (!parsedKey) {
    problems.push_back(where + ": " + Shown(key) + " is not a text key");
    return std::nullopt;
  }
  LanguageValue value;
  value.languageEnum = *parsedKey;
  const std::string keyName(LanguageKeyName(*parsedKey));
  const json& text = MemberInPlace(node, "value");
  if (!text.is_string()) {
    problems.push_back(where + " key " + keyName + ": the value is not a text");
    return std::nullopt;
  }
  value.value = text.get<std::string>();
  const json& editorName = MemberInPlace(node, "languageEnumName");
  if (editorName.is_string()) value.languageEnumName = editorName.get<std::string>();
  return value;
}

std::optional<LanguageType> ReadBlock(const json& node, size_t position, std::vector<std::string>& problems) {
  const std::string where = "language block " + std::to_string(position + 1);
  if (!node.is_object()) {
    problems.push_back(where + " is not an object");
    return std::nullopt;
  }
  const json& language = MemberInPlace(node, "languageTypeEnum");
  const auto parsedLanguage = ReadMember<LanguageEnum>(language, &ParseLanguageName, kLanguageCount);
  if (!parsedLanguage) {
    problems.push_back(where + ": " + Shown(language) + " is not a language");
    return std::nullopt;
  }
  LanguageType block;
  block.languageTypeEnum = *parsedLanguage;
  const std::string label = std::string(EnumName(*parsedLanguage));
  const json& name = MemberInPlace(node, "languageTypeName");
  if (name.is_string()) block.languageTypeName = name.get<std::string>();
  const json& values = MemberInPlace(node, "allValue");
  if (!values.is_array()) {
    problems.push_back(label + " (" + where + "): \"allValue\" is not a list; the language has no texts");
    return block;
  }
  for (const json& entry : values) {
    if (auto value = ReadValue(entry, label, problems)) block.allValue.push_back(std::move(*value));
  }
  return block;
}

}  // namespace

std::optional<LanguageData> LanguageData::Parse(std::string_view text, std::vector<std::string>& problems) {
  const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    problems.push_back("the text is not JSON");
    return std::nullopt;
  }
  if (!root.is_object() || !root.contains("language") || !root["language"].is_array()) {
    problems.push_back("there is no \"language\" list");
    return std::nullopt;
  }
  LanguageData data;
  const json& blocks = root["language"];
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (auto block = ReadBlock(blocks[i], i, problems)) data.language.push_back(std::move(*block));
  }
  return data;
}
