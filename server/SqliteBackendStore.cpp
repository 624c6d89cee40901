#include "server/SqliteBackendStore.h"

#include <sqlite3.h>

#include <string_view>
#include <unordered_map>
#include <utility>

#include "server/Migrations.h"

namespace backend {

namespace {

// The message is the connection's latest error, so call this before any other SQLite call on the
// same connection.
[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
  throw StoreError(std::string(what) + ": " + (db ? sqlite3_errmsg(db) : "no connection"));
}

}  // namespace

// An open database with the statements it has prepared so far, found by the
// string literal of their text. Every request runs the same few statements,
// so each connection prepares each of them once instead of once per request.
struct SqliteBackendStore::Connection {
  sqlite3* db = nullptr;
  // The key is the pointer and not the text, so the literal must live as long as the connection,
  // and equal text at two addresses is prepared twice.
  std::unordered_map<const char*, sqlite3_stmt*> statements;

  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (const auto& [sql, statement] : statements) sqlite3_finalize(statement);
    sqlite3_close(db);
  }
};

namespace {

// One prepared statement with its values bound in order ($1, $2, ...). A
// one-off statement is finalized at the end; a kept one is reset for the
// next use, which also ends the read it may hold open.
class Statement {
 public:
  // A one-off statement (migrations, settings).
  Statement(sqlite3* db, std::string_view sql) : mDb(db), mOwned(true) {
    // Only the first statement in `sql` is compiled and the rest is ignored, so a script has to be
    // split beforehand.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &mStatement, nullptr) != SQLITE_OK)
      Fail(db, "prepare");
  }
  // The connection's kept statement for `sql`, a string literal.
  template <size_t N>
  Statement(SqliteBackendStore::Connection& connection, const char (&sql)[N]) : mDb(connection.db), mOwned(false) {
    // On first use this adds a null entry, and the prepare below writes the handle through the
    // reference straight into the map.
    sqlite3_stmt*& kept = connection.statements[sql];
    // N counts the literal's closing null character, hence N - 1.
    if (!kept && sqlite3_prepare_v3(mDb, sql, static_cast<int>(N - 1), SQLITE_PREPARE_PERSISTENT, &kept, nullptr) !=
                     SQLITE_OK) {
      // Takes the null entry out again. `kept` refers into the map and must not be used after
      // this.
      connection.statements.erase(sql);
      Fail(mDb, "prepare");
    }
    mStatement = kept;
  }
  ~Statement() {
    if (mOwned) {
      sqlite3_finalize(mStatement);
    } else {
      // The reset result is ignored because it only repeats an error that Step has already thrown.
      // Resetting keeps the old values bound, so they are cleared separately.
      sqlite3_reset(mStatement);
      sqlite3_clear_bindings(mStatement);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  // SQLite numbers $1, $2 and so on by first appearance in the text, not by the digit, so a
  // statement must first mention them in ascending order for the calls to line up. The text is
  // copied, so the caller's string may end early. An empty string is bound as '' and not as NULL,
  // which the any-package lookup depends on.
  Statement& Bind(const std::string& text) {
    if (sqlite3_bind_text(mStatement, ++mBound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
        SQLITE_OK)
      Fail(mDb, "bind");
    return *this;
  }
  Statement& Bind(int value) {
    if (sqlite3_bind_int(mStatement, ++mBound, value) != SQLITE_OK) Fail(mDb, "bind");
    return *this;
  }

  // True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(mStatement);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Fail(mDb, "step");
  }
  void Run() {
    while (Step()) {
    }
  }

  std::string Text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. NULL reads as an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(mStatement, column))) : std::string();
  }
  int Int(int column) const { return sqlite3_column_int(mStatement, column); }

 private:
  sqlite3* mDb;
  sqlite3_stmt* mStatement = nullptr;
  bool mOwned;
  // The last parameter bound. SQLite counts parameters from 1, so Bind increments before use.
  int mBound = 0;
};

void Execute(sqlite3* db, std::string_view sql) { Statement(db, sql).Run(); }

}  // namespace

// A pooled connection, given back when the lease ends.
class SqliteBackendStore::Lease {
 public:
  // If Acquire throws, no lease exists and nothing is released.
  explicit Lease(SqliteBackendStore& store) : mStore(store), mConnection(store.Acquire()) {}
  ~Lease() { mStore.Release(std::move(mConnection)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  sqlite3* operator*() const { return mConnection->db; }
  Connection& connection() const { return *mConnection; }

 private:
  SqliteBackendStore& mStore;
  std::unique_ptr<Connection> mConnection;
};

SqliteBackendStore::SqliteBackendStore(std::filesystem::path file) : mFile(std::move(file)) {
  if (mFile.has_parent_path()) {
    // A folder that could not be made shows up as a failed open just below.
    std::error_code ignored;
    std::filesystem::create_directories(mFile.parent_path(), ignored);
  }
  // Puts the first connection into the pool, where Migrate's lease picks it up.
  Release(Open());
  Migrate();
}

SqliteBackendStore::~SqliteBackendStore() = default;

std::unique_ptr<SqliteBackendStore::Connection> SqliteBackendStore::Open() {
  sqlite3* db = nullptr;
  // NOMUTEX turns off SQLite's own lock on the connection, so two threads must never use one at
  // the same time. The lease keeps to that by taking the connection out of the pool.
  const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(mFile.c_str(), &db, flags, nullptr) != SQLITE_OK) {
    // A failed open usually still hands back a handle, which carries the message and has to be
    // closed.
    std::string message = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    throw StoreError("cannot open " + mFile.string() + ": " + message);
  }
  sqlite3_busy_timeout(db, 5000);
  try {
    Execute(db, "PRAGMA journal_mode=WAL");
    // The file remembers WAL mode, but this setting belongs to the connection and is needed on
    // each open. With WAL, a power cut may lose the latest commits but does not corrupt the file.
    Execute(db, "PRAGMA synchronous=NORMAL");
  } catch (...) {
    // No Connection owns the handle yet, so it is closed by hand.
    sqlite3_close(db);
    throw;
  }
  auto connection = std::make_unique<Connection>();
  connection->db = db;
  return connection;
}

// Never waits for a connection: with none idle it opens another, outside the lock so that other
// threads are not held up. The pool therefore grows to the largest number in use at once and stays
// that size until the store ends.
std::unique_ptr<SqliteBackendStore::Connection> SqliteBackendStore::Acquire() {
  {
    std::lock_guard lock(mPoolMutex);
    if (!mIdle.empty()) {
      std::unique_ptr<Connection> connection = std::move(mIdle.back());
      mIdle.pop_back();
      return connection;
    }
  }
  return Open();
}

void SqliteBackendStore::Release(std::unique_ptr<Connection> connection) {
  std::lock_guard lock(mPoolMutex);
  mIdle.push_back(std::move(connection));
}

// Each step gets its own transaction and reads the version again inside it, so a step another
// process has just finished is skipped. A file at version 2 runs only the steps above 2. If a step
// fails, the ones before it stay committed. MIGRATIONS must be in ascending order, because a lower
// version listed after a higher one would be skipped.
void SqliteBackendStore::Migrate() {
  Lease db(*this);
  Execute(*db, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
  // BEGIN IMMEDIATE: two processes starting on one new file migrate one after the other.
  for (const Migration& step : MIGRATIONS) {
    Execute(*db, "BEGIN IMMEDIATE");
    try {
      Statement current(*db, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
      // An empty table reads as 0 through COALESCE.
      const int version = current.Step() ? current.Int(0) : 0;
      if (version < step.version) {
        ForEachStatement(step.sql, [&](std::string_view sql) { Execute(*db, sql); });
        // Written in the same transaction as the step, so the schema and its recorded version
        // change together.
        Statement(*db, "INSERT INTO schema_version (version) VALUES ($1)").Bind(step.version).Run();
      }
      Execute(*db, "COMMIT");
    } catch (...) {
      // sqlite3_exec reports failure without throwing, so the first error is the one passed on.
      sqlite3_exec(*db, "ROLLBACK", nullptr, nullptr, nullptr);
      throw;
    }
  }
}

int SqliteBackendStore::SchemaVersion() {
  Lease db(*this);
  Statement current(*db, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
  return current.Step() ? current.Int(0) : 0;
}

std::optional<nlohmann::json> SqliteBackendStore::Product(const std::string& biName) {
  // The lease is declared before the statement, here and in the methods below, so the statement is
  // reset before another thread can get the connection.
  Lease db(*this);
  Statement query(db.connection(), "SELECT data FROM products WHERE bi_name = $1");
  query.Bind(biName);
  if (!query.Step()) return std::nullopt;
  // With exceptions off, bad JSON gives a discarded value, which becomes a StoreError. An empty
  // answer therefore means only that there is no such row.
  nlohmann::json data = nlohmann::json::parse(query.Text(0), nullptr, false);
  if (data.is_discarded()) throw StoreError("product " + biName + " holds data that is not JSON");
  return data;
}

void SqliteBackendStore::SetProduct(const std::string& biName, const nlohmann::json& data) {
  Lease db(*this);
  Statement(db.connection(),
            "INSERT INTO products (bi_name, data) VALUES ($1, $2) "
            "ON CONFLICT (bi_name) DO UPDATE SET data = excluded.data")
      .Bind(biName)
      .Bind(data.dump())
      .Run();
}

// The sort key package_name = '' is 0 for a named package and 1 for the any-package record. With
// code 5 stored for one package and 7 for any, that package gets 5 and another gets 7.
std::optional<int> SqliteBackendStore::AttributionCode(const std::string& advertisingId,
                                                       const std::string& packageName, const std::string& appId) {
  Lease db(*this);
  // The exact record sorts before the any-package one.
  Statement query(db.connection(),
                  "SELECT code FROM attributions WHERE advertising_id = $1 AND "
                  "((package_name = $2 AND app_id = $3) OR (package_name = '' AND app_id = '')) "
                  "ORDER BY package_name = '' LIMIT 1");
  query.Bind(advertisingId).Bind(packageName).Bind(appId);
  if (!query.Step()) return std::nullopt;
  return query.Int(0);
}

void SqliteBackendStore::SetAttribution(const std::string& advertisingId, int code, const std::string& packageName,
                                        const std::string& appId) {
  Lease db(*this);
  Statement(db.connection(),
            "INSERT INTO attributions (advertising_id, package_name, app_id, code) VALUES ($1, $2, $3, $4) "
            "ON CONFLICT (advertising_id, package_name, app_id) DO UPDATE SET code = excluded.code")
      .Bind(advertisingId)
      .Bind(packageName)
      .Bind(appId)
      .Bind(code)
      .Run();
}

// Returns false when the confirmation conflicts with one already stored, which is left as it was.
// The time comes from SQLite, in UTC.
bool SqliteBackendStore::AddConfirmation(const Confirmation& confirmation) {
  Lease db(*this);
  Statement(db.connection(),
            "INSERT INTO confirmations (uuid, advertising_id, package_name, app_id, confirmed_at) "
            "VALUES ($1, $2, $3, $4, strftime('%Y-%m-%d %H:%M:%S', 'now')) ON CONFLICT DO NOTHING")
      .Bind(confirmation.uuid)
      .Bind(confirmation.advertisingId)
      .Bind(confirmation.packageName)
      .Bind(confirmation.appId)
      .Run();
  // Counts the rows of the last insert on this connection, so it must be read while the lease is
  // still held.
  return sqlite3_changes(*db) > 0;
}

// The stored time format sorts as text in time order, and uuid settles ties within one second.
std::vector<Confirmation> SqliteBackendStore::Confirmations() {
  Lease db(*this);
  Statement query(db.connection(),
                  "SELECT uuid, advertising_id, package_name, app_id, confirmed_at FROM confirmations "
                  "ORDER BY confirmed_at, uuid");
  std::vector<Confirmation> all;
  while (query.Step()) all.push_back({query.Text(0), query.Text(1), query.Text(2), query.Text(3), query.Text(4)});
  return all;
}

void SqliteBackendStore::AddLocationRule(const LocationRule& rule) {
  Lease db(*this);
  Statement(db.connection(),
            "INSERT INTO location_rules (cidr, country_code) VALUES ($1, $2) "
            "ON CONFLICT (cidr) DO UPDATE SET country_code = excluded.country_code")
      .Bind(rule.cidr)
      .Bind(rule.countryCode)
      .Run();
}

std::vector<LocationRule> SqliteBackendStore::LocationRules() {
  Lease db(*this);
  Statement query(db.connection(), "SELECT cidr, country_code FROM location_rules ORDER BY cidr");
  std::vector<LocationRule> all;
  while (query.Step()) all.push_back({query.Text(0), query.Text(1)});
  return all;
}

void SqliteBackendStore::SetDefaultCountry(const std::string& countryCode) {
  Lease db(*this);
  Statement(db.connection(),
            "INSERT INTO settings (name, value) VALUES ('default_country', $1) "
            "ON CONFLICT (name) DO UPDATE SET value = excluded.value")
      .Bind(countryCode)
      .Run();
}

// Empty when no default country has been set.
std::string SqliteBackendStore::DefaultCountry() {
  Lease db(*this);
  Statement query(db.connection(), "SELECT value FROM settings WHERE name = 'default_country'");
  return query.Step() ? query.Text(0) : std::string();
}

}  // namespace backend
