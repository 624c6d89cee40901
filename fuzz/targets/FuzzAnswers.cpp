// The game's readers of the back-end's answers; the first byte picks one and
// the rest is the answer's body:
//  0: the product-info answer, applied to the configuration as the start's
//     server check does (the byte's upper bits pick how the request ended:
//     success, network error, time-out or protocol error);
//  1: the attribution check's and the conversion confirm's "code";
//  2: the location answer's country code.
// No reader may throw, and what they keep must keep the configuration's
// promises (H5 rules in order, upper-case limit names).

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "config/GameConfig.h"
#include "config/PackSwitch.h"
#include "engine/net/HttpResponse.h"
#include "player/GameUtil.h"

namespace {

// Kept for the whole run and never destroyed: at exit the engine would
// outlive the engine's own registries.
engine::Engine* theEngine = nullptr;

void CheckConfiguration(const GameConfig& config) {
  for (const auto& [country, rules] : config.h5Config.AdH5Datas) {
    fuzz::Check(!rules.empty(), "an H5 rule country without rules");
    for (size_t i = 1; i < rules.size(); ++i)
      fuzz::Check(rules[i - 1].AdTimes < rules[i].AdTimes ||
                      (rules[i - 1].AdTimes == rules[i].AdTimes && rules[i - 1].NeedEcpm >= rules[i].NeedEcpm),
                  "the H5 rules of a country are out of order");
  }
  for (const auto& [name, limit] : config.max.FbLimits) {
    (void)limit;
    fuzz::Check(std::none_of(name.begin(), name.end(), [](unsigned char c) { return std::islower(c); }),
                "an fb_rv_limit name is not upper-cased");
  }
}

void ProductAnswer(std::uint8_t how, std::string_view body) {
  static constexpr engine::HttpResult results[] = {engine::HttpResult::Success, engine::HttpResult::NetworkError,
                                                   engine::HttpResult::Timeout, engine::HttpResult::ProtocolError};
  engine::HttpResponse answer;
  answer.result = results[(how >> 2) % std::size(results)];
  answer.status = answer.ok() ? 200 : 0;
  answer.body = std::string(body);
  bool called = false;
  GameConfig& config = GameConfig::Instance();
  config.ApplyProductAnswer(answer, [&called] { called = true; });
  // Only an answer that came but is not JSON ends the check without its callback.
  const bool notJson = answer.ok() && nlohmann::json::parse(body, nullptr, false).is_discarded();
  fuzz::Check(called != notJson, "the server check's callback is called for the wrong answers");
  CheckConfiguration(config);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  theEngine = fuzz::MakeEngine("answers").release();
  (void)GameConfig::Instance();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view body = fuzz::AsText(data + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      ProductAnswer(data[0], body);
      break;
    case 1: {
      std::optional<long long> code = 7;
      const bool isJson = PackSwitch::ReadAnswerCode(body, code);
      fuzz::Check(isJson || code == 7, "a code is changed by an answer that is not JSON");
      break;
    }
    default:
      if (const std::optional<std::string> code = GameUtil::LocationCountryCode(body))
        fuzz::Check(!code->empty(), "an empty country code is kept");
      break;
  }
  return 0;
}
