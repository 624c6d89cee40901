#include "server/PostgresBackendStore.h"

#include <poll.h>

#include <pqxx/pqxx>

#include <mutex>
#include <utility>

#include "server/Migrations.h"

namespace backend {

namespace {

// A kept connection the database has ended since it was last used.
struct EndedConnection {};

// An idle connection is sent nothing unasked; one with something to read
// (the database's goodbye, or the socket closed) has been ended by the
// database. Leaving it unused also spares the client library's path for a
// statement on a dead connection, which loses the result it had made.
bool HungUp(pqxx::connection& connection) {
  const int socket = connection.sock();
  if (socket < 0) return true;
  pollfd waiting{socket, POLLIN, 0};
  return ::poll(&waiting, 1, 0) != 0;
}

}  // namespace

struct PostgresBackendStore::Pool {
  std::mutex mutex;
  std::vector<std::unique_ptr<pqxx::connection>> idle;

  // The next idle connection the database has not ended, or null.
  std::unique_ptr<pqxx::connection> Take() {
    std::unique_lock lock(mutex);
    while (!idle.empty()) {
      std::unique_ptr<pqxx::connection> connection = std::move(idle.back());
      idle.pop_back();
      if (!HungUp(*connection)) return connection;
      lock.unlock();
      connection.reset();  // closed outside the lock
      lock.lock();
    }
    return nullptr;
  }

  // The work on the connection (a new one to the address when null), which
  // goes back to the pool after it. Database failures become StoreError and
  // the connection they happened on is not kept; EndedConnection when the
  // given connection turns out ended by the database.
  template <class F>
  auto RunOn(std::unique_ptr<pqxx::connection> connection, const std::string& address, F& work) {
    const bool given = connection != nullptr;
    try {
      if (!connection) connection = std::make_unique<pqxx::connection>(address);
      if constexpr (std::is_void_v<decltype(work(*connection))>) {
        work(*connection);
        std::lock_guard lock(mutex);
        idle.push_back(std::move(connection));
      } else {
        auto result = work(*connection);
        std::lock_guard lock(mutex);
        idle.push_back(std::move(connection));
        return result;
      }
    } catch (const StoreError&) {
      throw;
    } catch (const std::exception& e) {
      if (given && !connection->is_open()) throw EndedConnection();
      // The message names the failure, never the address (it may hold a password).
      throw StoreError(std::string("postgresql: ") + e.what());
    }
  }
};

PostgresBackendStore::PostgresBackendStore(std::string address)
    : mAddress(std::move(address)), mPool(std::make_unique<Pool>()) {
  Migrate();
}

PostgresBackendStore::~PostgresBackendStore() = default;

// Each request runs one statement, which PostgreSQL makes a transaction of
// its own: the request paths send it without BEGIN and COMMIT around it, one
// round trip instead of three.

// Runs the work with a pooled connection. A kept connection the database has
// ended since (a restart, a fail-over, an idle-session reaper) is dropped and
// the work runs once more on a new one: without that, every connection kept
// from before failed one request. Every request path is one statement that
// may run twice (reads, or writes that keep the same row).
template <class F>
auto PostgresBackendStore::WithConnection(F&& work) {
  if (std::unique_ptr<pqxx::connection> kept = mPool->Take()) {
    try {
      return mPool->RunOn(std::move(kept), mAddress, work);
    } catch (const EndedConnection&) {
      // Ended by the database: a new connection runs the work below.
    }
  }
  return mPool->RunOn(nullptr, mAddress, work);
}

void PostgresBackendStore::Migrate() {
  WithConnection([](pqxx::connection& c) {
    {
      pqxx::work w(c);
      w.exec0("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
      w.commit();
    }
    for (const Migration& step : MIGRATIONS) {
      pqxx::work w(c);
      // Processes starting together on a new database migrate one after the other.
      w.exec("SELECT pg_advisory_xact_lock(7305221)");
      const int version = w.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_version")[0].as<int>();
      if (version < step.version) {
        ForEachStatement(step.sql, [&](std::string_view sql) { w.exec0(std::string(sql)); });
        w.exec_params0("INSERT INTO schema_version (version) VALUES ($1)", step.version);
      }
      w.commit();
    }
  });
}

int PostgresBackendStore::SchemaVersion() {
  return WithConnection([](pqxx::connection& c) {
    pqxx::read_transaction r(c);
    return r.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_version")[0].as<int>();
  });
}

std::optional<nlohmann::json> PostgresBackendStore::Product(const std::string& biName) {
  const auto text = WithConnection([&](pqxx::connection& c) -> std::optional<std::string> {
    pqxx::nontransaction r(c);
    const pqxx::result rows = r.exec_params("SELECT data FROM products WHERE bi_name = $1", biName);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<std::string>();
  });
  if (!text) return std::nullopt;
  nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
  if (data.is_discarded()) throw StoreError("product " + biName + " holds data that is not JSON");
  return data;
}

void PostgresBackendStore::SetProduct(const std::string& biName, const nlohmann::json& data) {
  WithConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_params0(
        "INSERT INTO products (bi_name, data) VALUES ($1, $2) "
        "ON CONFLICT (bi_name) DO UPDATE SET data = excluded.data",
        biName, data.dump());
    w.commit();
  });
}

std::optional<int> PostgresBackendStore::AttributionCode(const std::string& advertisingId,
                                                         const std::string& packageName, const std::string& appId) {
  return WithConnection([&](pqxx::connection& c) -> std::optional<int> {
    pqxx::nontransaction r(c);
    const pqxx::result rows = r.exec_params(
        "SELECT code FROM attributions WHERE advertising_id = $1 AND "
        "((package_name = $2 AND app_id = $3) OR (package_name = '' AND app_id = '')) "
        "ORDER BY package_name = '' LIMIT 1",
        advertisingId, packageName, appId);
    if (rows.empty()) return std::nullopt;
    return rows[0][0].as<int>();
  });
}

void PostgresBackendStore::SetAttribution(const std::string& advertisingId, int code, const std::string& packageName,
                                          const std::string& appId) {
  WithConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_params0(
        "INSERT INTO attributions (advertising_id, package_name, app_id, code) VALUES ($1, $2, $3, $4) "
        "ON CONFLICT (advertising_id, package_name, app_id) DO UPDATE SET code = excluded.code",
        advertisingId, packageName, appId, code);
    w.commit();
  });
}

bool PostgresBackendStore::AddConfirmation(const Confirmation& confirmation) {
  return WithConnection([&](pqxx::connection& c) {
    pqxx::nontransaction w(c);
    const pqxx::result done = w.exec_params(
        "INSERT INTO confirmations (uuid, advertising_id, package_name, app_id, confirmed_at) "
        "VALUES ($1, $2, $3, $4, to_char(now() AT TIME ZONE 'UTC', 'YYYY-MM-DD HH24:MI:SS')) "
        "ON CONFLICT DO NOTHING",
        confirmation.uuid, confirmation.advertisingId, confirmation.packageName, confirmation.appId);
    return done.affected_rows() > 0;
  });
}

std::vector<Confirmation> PostgresBackendStore::Confirmations() {
  return WithConnection([](pqxx::connection& c) {
    pqxx::read_transaction r(c);
    std::vector<Confirmation> all;
    for (const auto& row : r.exec(
             "SELECT uuid, advertising_id, package_name, app_id, confirmed_at FROM confirmations "
             "ORDER BY confirmed_at, uuid"))
      all.push_back({row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::string>(),
                     row[3].as<std::string>(), row[4].as<std::string>()});
    return all;
  });
}

void PostgresBackendStore::AddLocationRule(const LocationRule& rule) {
  WithConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_params0(
        "INSERT INTO location_rules (cidr, country_code) VALUES ($1, $2) "
        "ON CONFLICT (cidr) DO UPDATE SET country_code = excluded.country_code",
        rule.cidr, rule.countryCode);
    w.commit();
  });
}

std::vector<LocationRule> PostgresBackendStore::LocationRules() {
  return WithConnection([](pqxx::connection& c) {
    pqxx::nontransaction r(c);
    std::vector<LocationRule> all;
    for (const auto& row : r.exec("SELECT cidr, country_code FROM location_rules ORDER BY cidr"))
      all.push_back({row[0].as<std::string>(), row[1].as<std::string>()});
    return all;
  });
}

void PostgresBackendStore::SetDefaultCountry(const std::string& countryCode) {
  WithConnection([&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_params0(
        "INSERT INTO settings (name, value) VALUES ('default_country', $1) "
        "ON CONFLICT (name) DO UPDATE SET value = excluded.value",
        countryCode);
    w.commit();
  });
}

std::string PostgresBackendStore::DefaultCountry() {
  return WithConnection([](pqxx::connection& c) {
    pqxx::nontransaction r(c);
    const pqxx::result rows = r.exec("SELECT value FROM settings WHERE name = 'default_country'");
    return rows.empty() ? std::string() : rows[0][0].as<std::string>();
  });
}

}  // namespace backend
