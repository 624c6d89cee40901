/*
 * Checks a whole JSON seed and then writes it into a store. ApplySeed copies each section into a
 * local list and returns a message at the first bad entry, so a refused seed has changed nothing.
 * Only when all sections have passed does it call the store, one call per entry. The small helpers
 * decide what counts as a usable code or text.
 */
#include "server/SeedFile.h"

#include <limits>
#include <vector>

#include "server/AddressRange.h"

namespace backend {

namespace {

struct SeedAttribution {
  std::string id, pkg, appId;
  int code = 0;
};

// An integer that fits an attribution code: a larger one would be kept cut
// to its low bits (4294977296 as 10000, the converted code).
bool IsCode(const nlohmann::json& value) {
  // The parser keeps a non-negative integer as unsigned, so 10000 is judged here: 2147483647
  // passes and 2147483648 does not.
  if (value.is_number_unsigned()) return value.get<unsigned long long>() <= std::numeric_limits<int>::max();
  // Refuses fractions as well as text, so 1.5 is no code.
  if (!value.is_number_integer()) return false;
  const auto number = value.get<long long>();
  return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// A missing key and a value that is not text both give an empty string, which callers then refuse
// or take as "not given".
std::string TextOr(const nlohmann::json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::string ApplySeed(BackendStore& store, const nlohmann::json& seed) {
  if (!seed.is_object()) return "the seed is not a JSON object";

  // Everything is checked before anything is written.
  std::vector<std::pair<std::string, nlohmann::json>> products;
  // An absent section is skipped, but one that is present with the wrong type refuses the seed.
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
      // contains() has to come before entry["code"], because reading a missing key of a const
      // object is undefined.
      if (!entry.is_object() || TextOr(entry, "id").empty() || !entry.contains("code") || !IsCode(entry["code"]))
        return "every attribution needs an \"id\" and an integer \"code\" that fits 32 bits";
      // Without "pkg" and "app_id" both stay empty, the form the SQLite store matches for any
      // package.
      attributions.push_back({TextOr(entry, "id"), TextOr(entry, "pkg"), TextOr(entry, "app_id"),
                              entry["code"].get<int>()});
    }
  }
  std::vector<LocationRule> locations;
  if (const auto found = seed.find("locations"); found != seed.end()) {
    if (!found->is_array()) return "\"locations\" is not a list";
    for (const auto& entry : *found) {
      // An entry that is not an object leaves both texts empty, and the empty country is enough to
      // refuse it.
      const std::string cidr = entry.is_object() ? TextOr(entry, "cidr") : std::string();
      const std::string country = entry.is_object() ? TextOr(entry, "country") : std::string();
      if (!AddressRange::Parse(cidr) || country.empty())
        return "location \"" + cidr + "\" needs an address range and a country";
      locations.push_back({cidr, country});
    }
  }
  const std::string defaultCountry = TextOr(seed, "default_country");

  // No transaction spans these calls, so an exception from one leaves the earlier writes in place.
  for (const auto& [name, data] : products) store.SetProduct(name, data);
  for (const SeedAttribution& a : attributions) store.SetAttribution(a.id, a.code, a.pkg, a.appId);
  for (const LocationRule& rule : locations) store.AddLocationRule(rule);
  if (!defaultCountry.empty()) store.SetDefaultCountry(defaultCountry);
  return {};
}

}  // namespace backend
