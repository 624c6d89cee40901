/*
 * Turns a SystemLanguage into its text name and back by a linear search of one shared table, so
 * both directions agree on spelling. A value not in the table reads as "Unknown", while text not
 * in the table gives no value at all.
 */
#include "engine/device/SystemLanguage.h"

#include <array>
#include <utility>

namespace engine {
namespace {

using L = SystemLanguage;
// The size must equal the number of rows, one per enum member: a size of 45 would leave a last row
// of Afrikaans with an empty name, and parsing empty text would then answer Afrikaans.
constexpr std::array<std::pair<L, std::string_view>, 44> kLanguageNames{{
    {L::Afrikaans, "Afrikaans"},
    {L::Arabic, "Arabic"},
    {L::Basque, "Basque"},
    {L::Belarusian, "Belarusian"},
    {L::Bulgarian, "Bulgarian"},
    {L::Catalan, "Catalan"},
    {L::Chinese, "Chinese"},
    {L::Czech, "Czech"},
    {L::Danish, "Danish"},
    {L::Dutch, "Dutch"},
    {L::English, "English"},
    {L::Estonian, "Estonian"},
    {L::Faroese, "Faroese"},
    {L::Finnish, "Finnish"},
    {L::French, "French"},
    {L::German, "German"},
    {L::Greek, "Greek"},
    {L::Hebrew, "Hebrew"},
    {L::Hungarian, "Hungarian"},
    {L::Icelandic, "Icelandic"},
    {L::Indonesian, "Indonesian"},
    {L::Italian, "Italian"},
    {L::Japanese, "Japanese"},
    {L::Korean, "Korean"},
    {L::Latvian, "Latvian"},
    {L::Lithuanian, "Lithuanian"},
    {L::Norwegian, "Norwegian"},
    {L::Polish, "Polish"},
    {L::Portuguese, "Portuguese"},
    {L::Romanian, "Romanian"},
    {L::Russian, "Russian"},
    {L::SerboCroatian, "SerboCroatian"},
    {L::Slovak, "Slovak"},
    {L::Slovenian, "Slovenian"},
    {L::Spanish, "Spanish"},
    {L::Swedish, "Swedish"},
    {L::Thai, "Thai"},
    {L::Turkish, "Turkish"},
    {L::Ukrainian, "Ukrainian"},
    {L::Vietnamese, "Vietnamese"},
    {L::ChineseSimplified, "ChineseSimplified"},
    {L::ChineseTraditional, "ChineseTraditional"},
    {L::Hindi, "Hindi"},
    {L::Unknown, "Unknown"},
}};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  for (const auto& [value, name] : kLanguageNames)
    if (value == language) return name;
  return "Unknown";
}

std::optional<SystemLanguage> ParseSystemLanguage(std::string_view name) {
  for (const auto& [value, text] : kLanguageNames)
    if (text == name) return value;
  // The text "Unknown" does not end up here: it has its own row and parses to a real value.
  return std::nullopt;
}

}  // namespace engine
