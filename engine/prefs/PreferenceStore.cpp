#include "engine/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/JsonText.h"
#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

// Stored in the kind column; the value column holds the matching SQLite type.
enum class ValueKind : int { Int = 0, Float = 1, String = 2 };

constexpr const char* kCreateSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kErase = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kLoad = "SELECT key, kind, value FROM prefs";
// The rows of a damaged file, read from the table itself and not through its
// key index, which may be what is damaged.
constexpr const char* kSalvage = "SELECT key, kind, value FROM prefs NOT INDEXED";

// Files SQLite may keep beside the database. A stale journal must move with
// the damaged file, or SQLite would replay it into the fresh store.
constexpr const char* kCompanionSuffixes[] = {"-journal", "-wal", "-shm"};

void ReportError(std::string_view text) { PlatformLog::Write(LogSeverity::Error, text); }

std::string Describe(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : rc_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr)) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Ok() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }
  sqlite3_stmt* Get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_;
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string Timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

// A float as the shortest decimal that reads back as the same float, so the
// dump shows 0.1 rather than 0.10000000149011612.
nlohmann::json FloatToJson(float value) {
  if (!std::isfinite(value)) return nullptr;
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

const char* KindName(int kind) {
  switch (kind) {
    case static_cast<int>(ValueKind::Int):
      return "an integer";
    case static_cast<int>(ValueKind::Float):
      return "a number";
    case static_cast<int>(ValueKind::String):
      return "text";
    default:
      return "an unknown kind";
  }
}

const char* SqliteTypeName(int type) {
  switch (type) {
    case SQLITE_INTEGER:
      return "an integer";
    case SQLITE_FLOAT:
      return "a number";
    case SQLITE_TEXT:
      return "text";
    case SQLITE_NULL:
      return "nothing";
    default:
      return "a blob";
  }
}

// The bytes and a description of a row whose value does not fit its kind.
PreferenceStore::UnreadableRow UnreadableRowAt(sqlite3_stmt* row, int kind, int type) {
  PreferenceStore::UnreadableRow result;
  const void* data = type == SQLITE_BLOB ? sqlite3_column_blob(row, 2) : sqlite3_column_text(row, 2);
  const int size = sqlite3_column_bytes(row, 2);
  if (data && size > 0) result.bytes.assign(static_cast<const char*>(data), static_cast<size_t>(size));
  if (type == SQLITE_BLOB)
    result.what = "a blob of " + std::to_string(size) + " bytes";
  else if (type == SQLITE_INTEGER && kind == static_cast<int>(ValueKind::Int))
    result.what = "an integer beyond the range of int";
  else
    result.what = std::string(SqliteTypeName(type)) + " where " + KindName(kind) + " belongs";
  return result;
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {
  Open();
  Stamp();
}

void PreferenceStore::Stamp() {
  // One count for every store of the process, so two stores never share a stamp.
  static std::atomic<std::uint64_t> lastStamp{0};
  version_ = ++lastStamp;
}

PreferenceStore::~PreferenceStore() { CloseDatabase(); }

void PreferenceStore::Open() {
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

  if (TryOpenExisting()) return;
  if (db_ == nullptr) return;  // could not even be opened; already reported

  // Damaged: carry every row that can still be read over to a fresh store
  // (one flipped byte in the key index leaves every row whole), and keep the
  // old file for inspection.
  values_.clear();
  unreadable_.clear();
  // A file cut short is refused as a whole unless its schema is taken as
  // written; nothing is written to it, it is only read before it moves aside.
  Exec(db_, "PRAGMA writable_schema=ON");
  LoadAll(kSalvage);  // what was read before an error is kept
  Cache salvaged = std::move(values_);
  auto salvagedUnreadable = std::move(unreadable_);
  CloseDatabase();
  values_.clear();
  unreadable_.clear();
  MoveDamagedFileAside();
  if (TryOpenExisting()) {
    for (auto& [key, value] : salvaged) Put(key, std::move(value));
    unreadable_ = std::move(salvagedUnreadable);
    if (!salvaged.empty()) {
      ReportError("preference store: carried " + std::to_string(salvaged.size()) +
                  " readable preferences over from the damaged file");
      Save();
    }
    return;
  }
  ReportError("preference store: could not create a fresh store at " + file_.string() +
              "; preferences will not be kept this session");
  CloseDatabase();
  values_.clear();
}

bool PreferenceStore::TryOpenExisting() {
  const int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    ReportError("preference store: cannot open " + file_.string() + ": " + Describe(db_) +
                "; preferences will not be kept this session");
    CloseDatabase();
    return false;
  }
  // A save by another process takes milliseconds; wait that out, not more.
  sqlite3_busy_timeout(db_, 500);

  // Reading anything makes SQLite look at the header (not a database?),
  // replay a hot journal left by a crash during a save, and walk every page.
  std::string problem;
  bool busy = false;
  {
    Statement check(db_, "PRAGMA integrity_check(1)");
    if (!check.Ok()) {
      const int code = sqlite3_errcode(db_);
      busy = code == SQLITE_BUSY || code == SQLITE_LOCKED;
      problem = Describe(db_);
    } else {
      const int step = sqlite3_step(check.Get());
      if (step == SQLITE_BUSY || step == SQLITE_LOCKED) {
        busy = true;
      } else if (step != SQLITE_ROW) {
        problem = Describe(db_);
      } else {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.Get(), 0));
        if (!verdict || std::string_view(verdict) != "ok")
          problem = std::string("integrity check failed: ") + (verdict ? verdict : "no answer");
      }
    }
  }

  if (busy) {
    // Another program is writing it: the file is not damaged, only not ours now.
    ReportError("preference store: " + file_.string() + " is in use by another program (" + Describe(db_) +
                "); preferences will not be kept this session");
    CloseDatabase();
    return false;
  }

  if (problem.empty()) {
    // The schema is ours, or the database is empty and becomes ours.
    Statement columns(db_, "PRAGMA table_info(prefs)");
    std::vector<std::string> names;
    if (columns.Ok()) {
      while (sqlite3_step(columns.Get()) == SQLITE_ROW)
        names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(columns.Get(), 1)));
    }
    if (names.empty()) {
      Statement objects(db_, "SELECT count(*) FROM sqlite_master");
      const bool empty = objects.Ok() && sqlite3_step(objects.Get()) == SQLITE_ROW &&
                         sqlite3_column_int(objects.Get(), 0) == 0;
      // An empty database gets its table in the first save's transaction:
      // a first start then waits for one durable commit, not two.
      if (!empty) problem = "it holds no preference table";
      schemaPending_ = empty;
    } else if (names != std::vector<std::string>{"key", "kind", "value"}) {
      problem = "its preference table has an unexpected layout";
    }
  }

  if (problem.empty() && !Exec(db_, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL"))
    problem = Describe(db_);
  if (problem.empty() && !schemaPending_ && !LoadAll(kLoad)) problem = "reading failed: " + Describe(db_);
  if (problem.empty() && !schemaPending_ && !Prepare()) problem = Describe(db_);

  if (problem.empty()) return true;
  ReportError("preference store: " + file_.string() + " is damaged (" + problem + ")");
  return false;
}

bool PreferenceStore::CreateSchema() {
  if (!Exec(db_, kCreateSchema) || !Prepare()) {
    ReportError("preference store: cannot create the preference table: " + Describe(db_));
    return false;
  }
  return true;
}

bool PreferenceStore::LoadAll(const char* query) {
  Statement load(db_, query);
  if (!load.Ok()) return false;
  sqlite3_stmt* row = load.Get();
  int rc;
  while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
    const auto* key_text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    std::string key(key_text ? key_text : "", static_cast<size_t>(sqlite3_column_bytes(row, 0)));
    const int kind = sqlite3_column_int(row, 1);
    const int type = sqlite3_column_type(row, 2);

    // Only this class writes the file, so a row that does not fit is left
    // alone on disk and ignored, rather than losing every other key.
    bool fits = false;
    if (kind == static_cast<int>(ValueKind::Int) && type == SQLITE_INTEGER) {
      const sqlite3_int64 value = sqlite3_column_int64(row, 2);
      if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values_[key] = static_cast<int>(value);
        fits = true;
      }
    } else if (kind == static_cast<int>(ValueKind::Float) && (type == SQLITE_FLOAT || type == SQLITE_NULL)) {
      // SQLite keeps a NaN as NULL.
      values_[key] = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                         : static_cast<float>(sqlite3_column_double(row, 2));
      fits = true;
    } else if (kind == static_cast<int>(ValueKind::String) && type == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
      values_[key] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      fits = true;
    }
    if (!fits) {
      unreadable_[key] = UnreadableRowAt(row, kind, type);
      ReportError("preference store: ignoring unreadable value of key \"" + EscapeInvalidUtf8(key) + "\" (" +
                  unreadable_[key].what + ")");
    }
  }
  return rc == SQLITE_DONE;
}

bool PreferenceStore::Prepare() {
  return sqlite3_prepare_v3(db_, kUpsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v3(db_, kErase, -1, SQLITE_PREPARE_PERSISTENT, &erase_, nullptr) == SQLITE_OK;
}

void PreferenceStore::MoveDamagedFileAside() {
  const std::string stem = file_.filename().string() + ".damaged-" + Timestamp();
  std::filesystem::path target = file_.parent_path() / stem;
  for (int n = 2; std::filesystem::exists(target); ++n) target = file_.parent_path() / (stem + "-" + std::to_string(n));

  std::error_code ec;
  std::filesystem::rename(file_, target, ec);
  if (ec) {
    ReportError("preference store: cannot move the damaged file " + file_.string() + " aside: " + ec.message());
    return;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const auto companion = WithSuffix(file_, suffix);
    if (std::filesystem::exists(companion, ec)) std::filesystem::rename(companion, WithSuffix(target, suffix), ec);
  }
  ReportError("preference store: kept the damaged file as " + target.string() + " and started a fresh store");
}

void PreferenceStore::CloseDatabase() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  upsert_ = erase_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void PreferenceStore::Put(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    values_.emplace(std::string(key), std::move(value));
  else
    it->second = std::move(value);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  if (auto row = unreadable_.find(key); row != unreadable_.end()) unreadable_.erase(row);
  Stamp();
}

void PreferenceStore::SetInt(std::string_view key, int value) { Put(key, value); }
void PreferenceStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void PreferenceStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

const PreferenceStore::Value* PreferenceStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

int PreferenceStore::GetInt(std::string_view key, int fallback) const {
  const Value* value = Find(key);
  const int* held = value ? std::get_if<int>(value) : nullptr;
  return held ? *held : fallback;
}

float PreferenceStore::GetFloat(std::string_view key, float fallback) const {
  const Value* value = Find(key);
  const float* held = value ? std::get_if<float>(value) : nullptr;
  return held ? *held : fallback;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view fallback) const {
  const Value* value = Find(key);
  const std::string* held = value ? std::get_if<std::string>(value) : nullptr;
  return held ? *held : std::string(fallback);
}

bool PreferenceStore::Has(std::string_view key) const { return Find(key) != nullptr; }

void PreferenceStore::Delete(std::string_view key) {
  auto it = values_.find(key);
  auto row = unreadable_.find(key);
  if (it == values_.end() && row == unreadable_.end()) return;
  if (it != values_.end()) values_.erase(it);
  if (row != unreadable_.end()) unreadable_.erase(row);
  if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
  Stamp();
}

const PreferenceStore::UnreadableRow* PreferenceStore::Unreadable(std::string_view key) const {
  auto row = unreadable_.find(key);
  return row == unreadable_.end() ? nullptr : &row->second;
}

std::vector<std::string> PreferenceStore::AllKeys() const {
  std::vector<std::string> keys;
  keys.reserve(values_.size());
  for (const auto& [key, value] : values_) keys.push_back(key);
  return keys;
}

nlohmann::json PreferenceStore::ToJson() const {
  nlohmann::json dump = nlohmann::json::object();
  for (const auto& [rawKey, value] : values_) {
    const std::string key = EscapeInvalidUtf8(rawKey);
    if (const int* i = std::get_if<int>(&value))
      dump[key] = *i;
    else if (const float* f = std::get_if<float>(&value))
      dump[key] = FloatToJson(*f);
    else
      dump[key] = EscapeInvalidUtf8(std::get<std::string>(value));
  }
  return dump;
}

bool PreferenceStore::Save() {
  if (dirty_.empty()) return true;
  if (!db_) {
    ReportError("preference store: not saved, " + file_.string() + " is not open");
    return false;
  }
  if (!Exec(db_, "BEGIN IMMEDIATE")) {
    ReportError("preference store: cannot start a save: " + Describe(db_));
    return false;
  }
  if (schemaPending_ && !CreateSchema()) {
    Rollback();
    return false;
  }

  for (const auto& key : dirty_) {
    auto it = values_.find(key);
    sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
    // The key and value outlive the step, so SQLite need not copy them.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values_.end()) {
      const Value& value = it->second;
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(ValueKind::Int));
        sqlite3_bind_int64(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(stmt, 2, static_cast<int>(ValueKind::Float));
        sqlite3_bind_double(stmt, 3, static_cast<double>(*f));
      } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_int(stmt, 2, static_cast<int>(ValueKind::String));
        sqlite3_bind_text(stmt, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
      }
    }
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) {
      ReportError("preference store: save failed at key \"" + key + "\": " + Describe(db_));
      Rollback();
      return false;
    }
  }

  if (!Exec(db_, "COMMIT")) {
    ReportError("preference store: save failed: " + Describe(db_));
    Rollback();
    return false;
  }
  schemaPending_ = false;
  dirty_.clear();
  return true;
}

void PreferenceStore::Rollback() {
  if (!sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  if (schemaPending_) {
    // The table went with the transaction: so do the statements made for it.
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
  }
}

}  // namespace engine
