#pragma once
// The embedded store: one SQLite file in write-ahead-log mode. Each request
// thread borrows a connection of its own from a small pool, so readers never
// wait for each other; writers wait up to five seconds for the file's lock.

#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/BackendStore.h"

struct sqlite3;

namespace backend {

class SqliteBackendStore final : public BackendStore {
 public:
  // Opens (creating it when missing) and migrates the file; throws StoreError.
  explicit SqliteBackendStore(std::filesystem::path file);
  ~SqliteBackendStore() override;
  SqliteBackendStore(const SqliteBackendStore&) = delete;
  SqliteBackendStore& operator=(const SqliteBackendStore&) = delete;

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

  // The schema version the file holds.
  int SchemaVersion();

  // An open database and its prepared statements, kept where the database
  // library is included.
  struct Connection;

 private:
  class Lease;
  std::unique_ptr<Connection> Open();
  std::unique_ptr<Connection> Acquire();
  void Release(std::unique_ptr<Connection> connection);
  void Migrate();

  std::filesystem::path mFile;
  std::mutex mPoolMutex;
  std::vector<std::unique_ptr<Connection>> mIdle;
};

}  // namespace backend
