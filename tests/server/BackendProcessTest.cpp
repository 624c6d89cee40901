// Two slots-backend processes on one PostgreSQL database, as behind a load
// balancer: what one is told, the other answers.

#include <gtest/gtest.h>
#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "support/CommandOutput.h"

namespace backend {
namespace {

const std::string BACKEND = std::string(SLOTS_TEST_BINARY_DIR) + "/apps/slots-backend";

// One slots-backend serving on a free loopback port until destroyed (SIGTERM).
class BackendProcess {
 public:
  explicit BackendProcess(const std::string& db) {
    int out[2];
    if (pipe(out) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(BACKEND.c_str(), BACKEND.c_str(), "--db", db.c_str(), "serve", "--port", "0", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    mOut = fdopen(out[0], "r");
    // The first line names the port: "slots-backend: listening on 127.0.0.1:PORT".
    char line[256];
    if (mOut && fgets(line, sizeof line, mOut)) {
      const std::string text(line);
      const size_t colon = text.rfind(':');
      if (text.find("listening on") != std::string::npos && colon != std::string::npos)
        mPort = std::stoi(text.substr(colon + 1));
    }
  }
  ~BackendProcess() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      waitpid(mPid, &mStatus, 0);
    }
    if (mOut) fclose(mOut);
  }
  int port() const { return mPort; }

 private:
  pid_t mPid = -1;
  FILE* mOut = nullptr;
  int mPort = 0;
  int mStatus = 0;
};

std::string RunBackend(const std::string& arguments) {
  return RunCommand(BACKEND + " " + arguments + " 2>&1").text;
}

TEST(BackendProcessTest, TwoProcessesOnOnePostgresDatabaseShareWhatTheyAreTold) {
  std::string whyNot;
  testing::PostgresCluster* cluster = testing::PostgresCluster::Get(whyNot);
  SLOTS_REQUIRE(cluster, whyNot);
  const std::string db = cluster->NewDatabase();

  BackendProcess first(db);
  BackendProcess second(db);
  ASSERT_GT(first.port(), 0);
  ASSERT_GT(second.port(), 0);

  // A confirm told to the first is kept in the one store...
  httplib::Client toFirst("127.0.0.1", first.port());
  httplib::Result confirmed = toFirst.Get("/confirm?uuid=u-7&idField=gaid&idValue=g-7&pkg=p&app_id=a&notice=true");
  ASSERT_TRUE(confirmed);
  EXPECT_EQ(confirmed->status, 200);
  EXPECT_NE(RunBackend("--db '" + db + "' confirmations list").find("\"uuid\":\"u-7\""), std::string::npos);

  // ...and a code set by a third process is answered by both.
  EXPECT_EQ(RunBackend("--db '" + db + "' attribution set g-7 10000"), "");
  httplib::Client toSecond("127.0.0.1", second.port());
  for (httplib::Client* client : {&toFirst, &toSecond}) {
    httplib::Result checked = client->Get("/check?idField=gaid&idValue=g-7&pkg=p&app_id=a");
    ASSERT_TRUE(checked);
    EXPECT_EQ(nlohmann::json::parse(checked->body)["code"], 10000);
  }
}

}  // namespace
}  // namespace backend
