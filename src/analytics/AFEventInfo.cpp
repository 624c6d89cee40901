/*
 * Converts the attribution counters to and from their JSON record. The keys written by to_json are
 * the ones from_json looks up, so a member added or renamed must change in both.
 */
#include "analytics/AFEventInfo.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace {

template <class T>
void ReadMember(const nlohmann::json& json, const char* name, T& field) {
  // An absent key leaves the field as it was, so older records without newer members still load. A
  // value of the wrong kind makes get_to throw.
  if (auto it = json.find(name); it != json.end()) it->get_to(field);
}

}  // namespace

void to_json(nlohmann::json& json, const AFEventInfo& info) {
  json = nlohmann::json{
      {"AdImpCount", info.AdImpCount},     {"AdClickCount", info.AdClickCount},
      {"RVRewardCount", info.RVRewardCount}, {"IVRewardCount", info.IVRewardCount},
      {"LTV", info.LTV},                   {"RVRewardMax", info.RVRewardMax},
      {"IVRewardMax", info.IVRewardMax},   {"LastLoginTime", info.LastLoginTime.ToSaveText()},
      {"LoginCount", info.LoginCount},     {"HasReg", info.HasReg},
      {"LTV2", info.LTV2},                 {"AdImpCount2", info.AdImpCount2},
  };
}

void from_json(const nlohmann::json& json, AFEventInfo& info) {
  // Checked first, so that text such as a bare number or a list is refused instead of passing as a
  // record with all members missing.
  if (!json.is_object()) throw std::invalid_argument("the record is not a JSON object");
  ReadMember(json, "AdImpCount", info.AdImpCount);
  ReadMember(json, "AdClickCount", info.AdClickCount);
  ReadMember(json, "RVRewardCount", info.RVRewardCount);
  ReadMember(json, "IVRewardCount", info.IVRewardCount);
  ReadMember(json, "LTV", info.LTV);
  ReadMember(json, "RVRewardMax", info.RVRewardMax);
  ReadMember(json, "IVRewardMax", info.IVRewardMax);
  // Dates are stored as text, so this member is parsed by hand; a throw here leaves the counters
  // above already filled in `info`.
  if (auto it = json.find("LastLoginTime"); it != json.end()) {
    const std::optional<engine::DateTime> when = engine::DateTime::ParseSaveText(it->get<std::string>());
    if (!when) throw std::invalid_argument("LastLoginTime is not a date");
    info.LastLoginTime = *when;
  }
  ReadMember(json, "LoginCount", info.LoginCount);
  ReadMember(json, "HasReg", info.HasReg);
  ReadMember(json, "LTV2", info.LTV2);
  ReadMember(json, "AdImpCount2", info.AdImpCount2);
}
