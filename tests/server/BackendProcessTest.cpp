// Two slots-backend processes on one PostgreSQL database, as behind a load
// balancer: what one is told, the other answers.

#include <gtest/gtest.h>
#include <httplib.h>
#include <cstdio>
#include <string>
#include <vector>

#include "StoreFixtures.h"
#include "support/BackendChild.h"
#include "support/CommandOutput.h"

namespace backend {
namespace {

const std::string& BACKEND = test_support::kBackendProgram;

// One slots-backend serving on a free loopback port until destroyed (SIGTERM).
class BackendProcess : public test_support::BackendChild {
 public:
  explicit BackendProcess(const std::string& db) : BackendChild({"--db", db, "serve", "--port", "0"}) {}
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
