#pragma once
// The two stores the back-end runs on, for tests that must hold on both: a
// SQLite file in a fresh folder, and a throw-away PostgreSQL cluster that the
// test starts itself (initdb into a temporary folder, the server on a Unix
// socket there, stopped at the end). As root the cluster runs as the
// "postgres" user, since initdb refuses root.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/BackendStore.h"

namespace backend::testing {

// A temporary folder removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return mPath; }

 private:
  std::filesystem::path mPath;
};

// One PostgreSQL cluster for the whole test program, started on first use.
class PostgresCluster {
 public:
  // The cluster, or null with the reason (PostgreSQL not installed, or it
  // would not start).
  static PostgresCluster* Get(std::string& whyNot);
  // The address of a new, empty database of the cluster.
  std::string NewDatabase();
  ~PostgresCluster();

 private:
  PostgresCluster() = default;
  bool Start(std::string& whyNot);
  int Run(const std::string& command) const;

  std::filesystem::path mFolder;
  std::filesystem::path mBin;
  bool mAsPostgresUser = false;
  int mDatabases = 0;
  bool mStarted = false;
};

// Skips the test when the store cannot be had, except in CI, where every
// store is installed by the setup script and a missing one is a failure.
#define SLOTS_REQUIRE(condition, why)                                  \
  do {                                                                 \
    if (!(condition)) {                                                \
      if (std::getenv("CI")) FAIL() << why;                           \
      GTEST_SKIP() << why;                                             \
    }                                                                  \
  } while (0)

}  // namespace backend::testing
