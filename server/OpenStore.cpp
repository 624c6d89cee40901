#include <string_view>

#include "server/BackendStore.h"
#include "server/SqliteBackendStore.h"
#if SLOTS_BACKEND_HAS_POSTGRES
#include "server/PostgresBackendStore.h"
#endif

namespace backend {

std::unique_ptr<BackendStore> OpenStore(const std::string& address) {
  const std::string_view text(address);
  if (text.starts_with("sqlite:")) {
    const std::string_view path = text.substr(7);
    if (path.empty()) throw StoreError("sqlite: needs a file path (sqlite:PATH)");
    return std::make_unique<SqliteBackendStore>(std::string(path));
  }
  if (text.starts_with("postgresql://") || text.starts_with("postgres://")) {
#if SLOTS_BACKEND_HAS_POSTGRES
    return std::make_unique<PostgresBackendStore>(address);
#else
    throw StoreError("this build has no PostgreSQL store (libpqxx was missing)");
#endif
  }
  throw StoreError("unknown store address; use sqlite:PATH or postgresql://...");
}

}  // namespace backend
