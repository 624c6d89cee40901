#pragma once
// Texts of the shipped language data, for end-to-end tests that check what a
// window shows in a language.

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace e2e {

// The loading window's tip in one language block ("English", "Korean", ...);
// empty when the data or the block lacks it.
inline std::string LoadingTip(const std::string& language) {
  std::ifstream file(std::string(SLOTS_TEST_SOURCE_DIR) + "/assets/LanguageData.json");
  const nlohmann::json data = nlohmann::json::parse(file, nullptr, false);
  if (!data.is_object()) return {};
  for (const auto& block : data.at("language")) {
    if (block.value("languageTypeEnum", "") != language) continue;
    for (const auto& entry : block.at("allValue"))
      if (entry.value("languageEnum", "") == "loading_google_tip") return entry.value("value", "");
  }
  return {};
}

}  // namespace e2e
