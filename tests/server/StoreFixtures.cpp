/*
 * Gives tests disposable storage: temporary folders that vanish with their object, and one private
 * PostgreSQL server per test process. The first PostgresCluster::Get creates and starts that
 * server; later calls return the same cluster, or null with the same reason. NewDatabase adds a
 * freshly numbered database per call, so tests share the server but not their data. The server is
 * stopped and its folder removed when the process exits.
 */
#include "StoreFixtures.h"

#include <unistd.h>

#include <cstdlib>
#include <random>

namespace backend::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device seed;
  mPath = fs::temp_directory_path() / ("slots-backend-test-" + std::to_string(getpid()) + "-" +
                                       std::to_string(seed()));
  fs::create_directories(mPath);
}

TempFolder::~TempFolder() {
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  fs::remove_all(mPath, ignored);
}

PostgresCluster* PostgresCluster::Get(std::string& whyNot) {
  static std::unique_ptr<PostgresCluster> cluster;
  static std::string failure;
  static bool tried = false;
  if (!tried) {
    // Set before the attempt, so a failed start is not repeated for each test.
    tried = true;
    auto candidate = std::unique_ptr<PostgresCluster>(new PostgresCluster());
    if (candidate->Start(failure)) cluster = std::move(candidate);
  }
  whyNot = failure;
  return cluster.get();
}

int PostgresCluster::Run(const std::string& command) const {
  const std::string full = mAsPostgresUser ? "runuser -u postgres -- " + command : command;
  // Each command overwrites the log, which therefore holds the output of the latest one only.
  return std::system((full + " >" + (mFolder / "commands.log").string() + " 2>&1").c_str());
}

bool PostgresCluster::Start(std::string& whyNot) {
  // Newest first; the first version with both programs is taken.
  for (const auto& version : {"17", "16", "15", "14", "13"}) {
    const fs::path bin = fs::path("/usr/lib/postgresql") / version / "bin";
    if (fs::exists(bin / "initdb") && fs::exists(bin / "pg_ctl")) {
      mBin = bin;
      break;
    }
  }
  if (mBin.empty()) {
    whyNot = "PostgreSQL's initdb and pg_ctl are not installed (scripts/setup.sh installs them)";
    return false;
  }
  // PostgreSQL refuses to run as root, so under root the commands run as postgres, who must then
  // own the folder.
  mAsPostgresUser = geteuid() == 0;
  mFolder = fs::temp_directory_path() / ("slots-pg-" + std::to_string(getpid()));
  std::error_code ignored;
  fs::remove_all(mFolder, ignored);
  fs::create_directories(mFolder);
  if (mAsPostgresUser && std::system(("chown postgres " + mFolder.string()).c_str()) != 0) {
    whyNot = "cannot hand the cluster folder to the postgres user";
    return false;
  }
  const std::string data = (mFolder / "data").string();
  if (Run(mBin.string() + "/initdb -D " + data + " -A trust -U postgres --no-sync -E UTF8") != 0) {
    whyNot = "initdb failed (see " + (mFolder / "commands.log").string() + ")";
    return false;
  }
  // Only the Unix socket in the cluster's own folder: no TCP port to collide on.
  const std::string options = "-c listen_addresses='' -c unix_socket_directories=" + mFolder.string() +
                              " -c fsync=off -c max_connections=200";
  // Waits up to 60 seconds for the server to be ready, so a database can be created straight
  // afterwards.
  if (Run(mBin.string() + "/pg_ctl -D " + data + " -w -t 60 -l " + (mFolder / "server.log").string() + " -o \"" +
          options + "\" start") != 0) {
    whyNot = "pg_ctl start failed (see " + (mFolder / "server.log").string() + ")";
    return false;
  }
  mStarted = true;
  return true;
}

std::string PostgresCluster::NewDatabase() {
  const std::string name = "slots_test_" + std::to_string(++mDatabases);
  const std::string createdb = (mBin / "createdb").string();
  Run(createdb + " -h " + mFolder.string() + " -U postgres " + name);
  // A host that is a folder path makes the client connect through the Unix socket there.
  return "postgresql:///" + name + "?host=" + mFolder.string() + "&user=postgres";
}

PostgresCluster::~PostgresCluster() {
  // The data is about to be deleted, so the stop skips a clean shutdown, but it must finish before
  // the folder goes.
  if (mStarted) Run(mBin.string() + "/pg_ctl -D " + (mFolder / "data").string() + " -m immediate -w stop");
  std::error_code ignored;
  fs::remove_all(mFolder, ignored);
}

}  // namespace backend::testing
