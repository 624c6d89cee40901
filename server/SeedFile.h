#pragma once
// A JSON file of products, attribution codes and location rules written into
// a store (added or replaced, nothing removed), so a new back-end starts with
// the values the shipped game expects:
//
//   { "products": { "NAME": { ...the product's "data" object... } },
//     "attributions": [ { "id": "...", "code": 10000, "pkg": "", "app_id": "" } ],
//     "locations": [ { "cidr": "10.0.0.0/8", "country": "US" } ],
//     "default_country": "US" }

#include <string>

#include <nlohmann/json.hpp>

#include "server/BackendStore.h"

namespace backend {

// Writes the seed into the store; empty when it went in whole, else what is
// wrong with it (nothing is written then).
std::string ApplySeed(BackendStore& store, const nlohmann::json& seed);

}  // namespace backend
