#pragma once
// What the back-end keeps: products by their `bi_name` with the "data"
// object the game reads, attribution codes by advertising id, the installs'
// conversion confirmations, and the address ranges that give a country.
//
// One small interface, two stores: SQLite (one file, the embedded default)
// and PostgreSQL (shared by several back-end processes behind a load
// balancer). Every method is safe to call from several request threads at
// once. A store that cannot reach its database throws StoreError; the
// request layer turns that into an error answer.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace backend {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One install's confirmation that its conversion was seen.
struct Confirmation {
  std::string uuid;
  std::string advertisingId;
  std::string packageName;
  std::string appId;
  std::string confirmedAt;  // "yyyy-MM-dd HH:mm:ss" UTC, set by the store
};

// An address range ("10.0.0.0/8", "2001:db8::/32") and the country it gives.
struct LocationRule {
  std::string cidr;
  std::string countryCode;
};

class BackendStore {
 public:
  virtual ~BackendStore() = default;

  // The product's "data" object, or nothing for an unknown name.
  virtual std::optional<nlohmann::json> Product(const std::string& biName) = 0;
  virtual void SetProduct(const std::string& biName, const nlohmann::json& data) = 0;

  // The code kept for the advertising id: the record for this package and app
  // id when there is one, else the id's record for any package.
  virtual std::optional<int> AttributionCode(const std::string& advertisingId, const std::string& packageName,
                                             const std::string& appId) = 0;
  // Empty package and app id: the record holds for any package.
  virtual void SetAttribution(const std::string& advertisingId, int code, const std::string& packageName = {},
                              const std::string& appId = {}) = 0;

  // Keeps the confirmation; false when the same one was kept before (a
  // repeated confirm changes nothing).
  virtual bool AddConfirmation(const Confirmation& confirmation) = 0;
  virtual std::vector<Confirmation> Confirmations() = 0;

  // Adds or replaces the rule for the range.
  virtual void AddLocationRule(const LocationRule& rule) = 0;
  virtual std::vector<LocationRule> LocationRules() = 0;
  virtual void SetDefaultCountry(const std::string& countryCode) = 0;
  // Empty when none was set.
  virtual std::string DefaultCountry() = 0;
};

// "sqlite:PATH" or "postgresql://..." (also "postgres://..."). Throws
// StoreError for an address of another kind, a store this build lacks, or a
// database that cannot be opened or migrated.
std::unique_ptr<BackendStore> OpenStore(const std::string& address);

}  // namespace backend
