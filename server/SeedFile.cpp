#include "server/SeedFile.h"

#include <vector>

#include "server/AddressRange.h"

namespace backend {

namespace {

struct SeedAttribution {
  std::string id, pkg, appId;
  int code = 0;
};

std::string TextOr(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string ApplySeed(BackendStore& store, const nlohmann::json& seed) {
  if (!seed.is_object()) return "the seed is not a JSON object";

  // Everything is checked before anything is written.
  std::vector<std::pair<std::string, nlohmann::json>> products;
  if (const auto found = seed.find("products"); found != seed.end()) {
    if (!found->is_object()) return "\"products\" is not an object";
    for (const auto& [name, data] : found->items()) {
      if (name.empty() || !data.is_object()) return "product \"" + name + "\" needs a name and an object";
      products.emplace_back(name, data);
    }
  }
  std::vector<SeedAttribution> attributions;
  if (const auto found = seed.find("attributions"); found != seed.end()) {
    if (!found->is_array()) return "\"attributions\" is not a list";
    for (const auto& entry : *found) {
      if (!entry.is_object() || TextOr(entry, "id").empty() || !entry.contains("code") ||
          !entry["code"].is_number_integer())
        return "every attribution needs an \"id\" and an integer \"code\"";
      attributions.push_back({TextOr(entry, "id"), TextOr(entry, "pkg"), TextOr(entry, "app_id"),
                              entry["code"].get<int>()});
    }
  }
  std::vector<LocationRule> locations;
  if (const auto found = seed.find("locations"); found != seed.end()) {
    if (!found->is_array()) return "\"locations\" is not a list";
    for (const auto& entry : *found) {
      const std::string cidr = entry.is_object() ? TextOr(entry, "cidr") : std::string();
      const std::string country = entry.is_object() ? TextOr(entry, "country") : std::string();
      if (!AddressRange::Parse(cidr) || country.empty())
        return "location \"" + cidr + "\" needs an address range and a country";
      locations.push_back({cidr, country});
    }
  }
  const std::string defaultCountry = TextOr(seed, "default_country");

  for (const auto& [name, data] : products) store.SetProduct(name, data);
  for (const SeedAttribution& a : attributions) store.SetAttribution(a.id, a.code, a.pkg, a.appId);
  for (const LocationRule& rule : locations) store.AddLocationRule(rule);
  if (!defaultCountry.empty()) store.SetDefaultCountry(defaultCountry);
  return {};
}

}  // namespace backend
