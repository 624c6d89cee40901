// The shipped configuration: the first byte picks what the rest is fed to.
//  even: the unwrap (Base64 + AES) with the build's key; whatever unwraps is
//        read on as the configuration's JSON.
//  odd:  the JSON readers straight away (the identity, the SDK records, the
//        H5 page rules, "show_h5_condition3" and "fb_rv_limit").
// Every reader must take any value without throwing, and what they give must
// keep their promises (sorted H5 rules, upper-case limit names).

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "config/GameConfig.h"
#include "config/GameConfigCipher.h"
#include "config/GameConfigParser.h"

namespace {

using Json = nlohmann::json;
using Parser = GameConfigParser;

void CheckAdH5Rules(const std::map<std::string, std::vector<AdH5Rule>>& rules) {
  for (const auto& [country, list] : rules) {
    fuzz::Check(!list.empty(), "an H5 rule country without rules");
    for (size_t i = 1; i < list.size(); ++i) {
      const AdH5Rule& before = list[i - 1];
      const AdH5Rule& after = list[i];
      fuzz::Check(before.AdTimes < after.AdTimes ||
                      (before.AdTimes == after.AdTimes && before.NeedEcpm >= after.NeedEcpm),
                  "the H5 rules of a country are out of order");
    }
  }
}

void CheckFbLimits(const std::map<std::string, int>& limits) {
  for (const auto& [name, limit] : limits) {
    (void)limit;
    fuzz::Check(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c); }),
                "an fb_rv_limit name is not upper-cased");
  }
}

void ReadConfiguration(std::string_view text) {
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) return;
  (void)Parser::ReadBasic(root);
  static const Json noLibs = Json::object();
  const Json* found = Parser::Object(root, "libs");
  const Json& libs = found ? *found : noLibs;
  (void)Parser::ReadDataEye(libs);
  (void)Parser::ReadAdjust(libs);
  (void)Parser::ReadFacebook(libs);
  (void)Parser::ReadAppsflyer(libs);
  (void)Parser::ReadMax(libs);
  (void)Parser::ReadTradPlus(libs);
  H5Config h5;
  Parser::ApplyH5Forced(root, h5);
  Parser::ApplyH5Entrance(root, h5);
  // Read twice, as the product answer does over the shipped settings.
  Parser::ApplyH5Forced(root, h5);
  Parser::ApplyH5Entrance(root, h5);
  (void)Parser::Integer(root, "confirm_conversion_need_count");
  CheckAdH5Rules(Parser::ParseAdH5Rules(Parser::Text(root, "show_h5_condition3")));
  if (const Json* max = Parser::Object(libs, "max")) CheckFbLimits(Parser::ParseFbLimits(Parser::Text(*max, "fb_rv_limit")));
  if (const Json* max = Parser::Object(root, "max")) CheckFbLimits(Parser::ParseFbLimits(Parser::Text(*max, "fb_rv_limit")));
  // The same texts straight, as a rule list can be any text.
  CheckAdH5Rules(Parser::ParseAdH5Rules(text));
  CheckFbLimits(Parser::ParseFbLimits(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool decrypt = (data[0] & 1) == 0;
  const std::string_view rest = fuzz::AsText(data + 1, size - 1);
  if (decrypt) {
    GameConfigCipher::Failure failure;
    const std::optional<std::string> plain = GameConfigCipher::Decrypt(rest, GameConfig::PASS_WORD, &failure);
    fuzz::Check(plain.has_value() || !failure.reason.empty(), "an unwrap fails without a reason");
    if (plain) {
      // What unwraps wraps again to the same plain text.
      const std::optional<std::string> again = GameConfigCipher::Encrypt(*plain, GameConfig::PASS_WORD);
      fuzz::Check(again.has_value(), "a plain text does not wrap");
      fuzz::Check(GameConfigCipher::Decrypt(*again, GameConfig::PASS_WORD) == plain, "wrapping does not round-trip");
      ReadConfiguration(*plain);
    }
  } else {
    ReadConfiguration(rest);
  }
  return 0;
}
