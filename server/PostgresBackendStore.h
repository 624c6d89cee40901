#pragma once
// The shared store: PostgreSQL through libpqxx, so several back-end processes
// on several machines answer from one database behind a load balancer. Each
// request thread borrows a connection from a small pool; a connection that
// failed is dropped instead of going back, and a request that finds its kept
// connection ended by the database runs again on a new one.

#include <memory>
#include <string>
#include <vector>

#include "server/BackendStore.h"

namespace backend {

class PostgresBackendStore final : public BackendStore {
 public:
  // Connects and migrates; throws StoreError.
  explicit PostgresBackendStore(std::string address);
  ~PostgresBackendStore() override;
  PostgresBackendStore(const PostgresBackendStore&) = delete;
  PostgresBackendStore& operator=(const PostgresBackendStore&) = delete;

  std::optional<nlohmann::json> Product(const std::string& biName) override;
  void SetProduct(const std::string& biName, const nlohmann::json& data) override;
  std::optional<int> AttributionCode(const std::string& advertisingId, const std::string& packageName,
                                     const std::string& appId) override;
  void SetAttribution(const std::string& advertisingId, int code, const std::string& packageName,
                      const std::string& appId) override;
  bool AddConfirmation(const Confirmation& confirmation) override;
  std::vector<Confirmation> Confirmations() override;
  void AddLocationRule(const LocationRule& rule) override;
  std::vector<LocationRule> LocationRules() override;
  void SetDefaultCountry(const std::string& countryCode) override;
  std::string DefaultCountry() override;

  int SchemaVersion();

 private:
  struct Pool;  // the idle connections, kept where the database library is included
  template <class F>
  auto WithConnection(F&& work);
  void Migrate();

  std::string mAddress;
  std::unique_ptr<Pool> mPool;
};

}  // namespace backend
