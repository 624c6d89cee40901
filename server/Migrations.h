#pragma once
// The store's schema as numbered steps. A store applies, in order and each in
// its own transaction, the steps above the version it records; the SQL is
// written once for both databases (only types and statements they share).
// A new column or table is a new step at the end: never edit a shipped step.

#include <string_view>

namespace backend {

struct Migration {
  int version;
  std::string_view sql;  // one or more statements separated by ';'
};

inline constexpr Migration MIGRATIONS[] = {
    {1,
     "CREATE TABLE products (bi_name TEXT PRIMARY KEY, data TEXT NOT NULL);"
     "CREATE TABLE attributions (advertising_id TEXT NOT NULL, package_name TEXT NOT NULL, app_id TEXT NOT NULL,"
     " code INTEGER NOT NULL, PRIMARY KEY (advertising_id, package_name, app_id));"
     "CREATE TABLE confirmations (uuid TEXT NOT NULL, advertising_id TEXT NOT NULL, package_name TEXT NOT NULL,"
     " app_id TEXT NOT NULL, confirmed_at TEXT NOT NULL, PRIMARY KEY (uuid, advertising_id, package_name, app_id));"
     "CREATE TABLE location_rules (cidr TEXT PRIMARY KEY, country_code TEXT NOT NULL);"
     "CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)"},
};

// The statements of a step, split at ';'.
template <class F>
void ForEachStatement(std::string_view sql, F&& run) {
  while (!sql.empty()) {
    const size_t end = sql.find(';');
    const std::string_view statement = sql.substr(0, end);
    if (statement.find_first_not_of(" \n\t") != std::string_view::npos) run(statement);
    if (end == std::string_view::npos) break;
    sql.remove_prefix(end + 1);
  }
}

}  // namespace backend
