// The game's four requests answered over real HTTP, on both stores.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "StoreFixtures.h"
#include "server/BackendServer.h"
#include "server/SeedFile.h"

#if SLOTS_BACKEND_HAS_POSTGRES
#include <pqxx/pqxx>
#endif

namespace backend {
namespace {

using testing::PostgresCluster;
using testing::TempFolder;

// The tests written with TEST_P run once for each of these, so they state what both databases must
// do alike.
enum class StoreKind { Sqlite, Postgres };

// A store of the kind, a server on a free loopback port and a client to it.
class BackendEndpointTest : public ::testing::TestWithParam<StoreKind> {
 protected:
  // Builds from the bottom up: store, server, listening port, server thread, client. A new
  // temporary file or a new database per test means that no rows are left over from another test.
  void SetUp() override {
    std::string address;
    if (GetParam() == StoreKind::Sqlite) {
      address = "sqlite:" + (mFolder.path() / "backend.sqlite").string();
    } else {
      std::string whyNot;
      PostgresCluster* cluster = PostgresCluster::Get(whyNot);
      // Get gives no cluster when it cannot provide one and puts the reason into whyNot, so this
      // check has to come before the pointer is used.
      SLOTS_REQUIRE(cluster, whyNot);
      address = cluster->NewDatabase();
    }
    mStore = OpenStore(address);
    ServerOptions options;
    options.threads = 4;
    // With four threads answering requests, log lines can arrive at the same time and while the
    // test reads them, hence the lock here and in LogLines.
    options.log = [this](const std::string& line) {
      std::lock_guard lock(mLogMutex);
      mLog.push_back(line);
    };
    mServer = std::make_unique<BackendServer>(*mStore, options);
    // Port 0 lets the system choose a free port, and Bind returns the one it got. Binding before
    // the thread starts means the port is known and already listening when the client is made,
    // even if Run has not begun.
    mPort = mServer->Bind("127.0.0.1", 0);
    ASSERT_GT(mPort, 0);
    mThread = std::thread([this] { mServer->Run(); });
    mClient = std::make_unique<httplib::Client>("127.0.0.1", mPort);
  }

  void TearDown() override {
    // The checks cover a SetUp that ended early, since TearDown runs in that case too. Stop makes
    // Run return and must come before the join, which would otherwise wait forever; a thread
    // destroyed without a join would end the process.
    if (mServer) mServer->Stop();
    if (mThread.joinable()) mThread.join();
  }

  struct Reply {
    int status = 0;
    nlohmann::json body;
  };
  // A status of 0 means that no HTTP answer came at all. A body that is not JSON becomes a
  // discarded value instead of a throw, and is_object is false for it.
  Reply Get(const std::string& target) {
    httplib::Result result = mClient->Get(target.c_str());
    if (!result) return {};
    return {result->status, nlohmann::json::parse(result->body, nullptr, false)};
  }

  std::vector<std::string> LogLines() {
    // Returns a copy made under the lock, so the caller can read it while the server goes on
    // logging.
    std::lock_guard lock(mLogMutex);
    return mLog;
  }

  // Members are destroyed in reverse order, so the order here counts: the server, which refers to
  // the store, goes before it, and the folder with the SQLite file goes after the store that has
  // it open.
  TempFolder mFolder;
  std::unique_ptr<BackendStore> mStore;
  std::unique_ptr<BackendServer> mServer;
  std::unique_ptr<httplib::Client> mClient;
  std::thread mThread;
  int mPort = 0;
  std::mutex mLogMutex;
  std::vector<std::string> mLog;
};

const std::string PRODUCT = std::string(BackendApi::PRODUCT_INFO_PATH);

TEST_P(BackendEndpointTest, ProductInfoAnswersTheStoredDataOrANotFoundCode) {
  mStore->SetProduct("slots", {{"packb_version", "1.2.0,1.3.0"}, {"max", {{"fb_rv_limit", "all_5"}}}});

  const Reply known = Get(PRODUCT + "?biName=slots");
  EXPECT_EQ(known.status, 200);
  EXPECT_EQ(known.body["code"], 10000);
  EXPECT_EQ(known.body["data"]["packb_version"], "1.2.0,1.3.0");
  EXPECT_EQ(known.body["data"]["max"]["fb_rv_limit"], "all_5");

  const Reply unknown = Get(PRODUCT + "?biName=other");
  // An unknown product is a valid question with a negative answer: the HTTP status stays 200 and
  // the code in the body tells the two apart.
  EXPECT_EQ(unknown.status, 200);
  EXPECT_EQ(unknown.body["code"], 40400);
  EXPECT_FALSE(unknown.body.contains("data"));
}

TEST_P(BackendEndpointTest, CheckPrefersThePackagesOwnRecordOverTheAnyPackageOne) {
  // The first record names no package and serves as the fallback. The second is tied to one
  // package and app, so com.other gets 20000 although its app id is the same.
  mStore->SetAttribution("gaid-1", 20000);
  mStore->SetAttribution("gaid-1", 10000, "com.studio.slots", "app7");

  EXPECT_EQ(Get("/check?idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7").body["code"], 10000);
  EXPECT_EQ(Get("/check?idField=gaid&idValue=gaid-1&pkg=com.other&app_id=app7").body["code"], 20000);
  EXPECT_EQ(Get("/check?idField=gaid&idValue=nobody&pkg=com.studio.slots&app_id=app7").body["code"], 40400);
}

TEST_P(BackendEndpointTest, ARepeatedConfirmIsKeptOnce) {
  const std::string confirm = "/confirm?uuid=u-1&idField=gaid&idValue=gaid-1&pkg=p&app_id=a&notice=true";
  EXPECT_EQ(Get(confirm).body["code"], 10000);
  // A client that repeats a confirm, say after a lost answer, gets the same success code, and the
  // store must still hold a single row.
  EXPECT_EQ(Get(confirm).body["code"], 10000);
  const std::vector<Confirmation> kept = mStore->Confirmations();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].uuid, "u-1");
  EXPECT_EQ(kept[0].advertisingId, "gaid-1");
  EXPECT_EQ(kept[0].packageName, "p");
  // Nineteen characters is the length of a date and time down to the second, such as 2026-03-14
  // 09:30:00.
  EXPECT_EQ(kept[0].confirmedAt.size(), 19u);
}

TEST_P(BackendEndpointTest, LocationTakesTheLongestMatchingRangeThenTheDefault) {
  // Without a rule or a default the answer still has the country_code field, with an empty text.
  Reply none = Get("/v1/location");
  EXPECT_EQ(none.body["data"]["country_code"], "");

  mStore->SetDefaultCountry("BR");
  EXPECT_EQ(Get("/v1/location").body["data"]["country_code"], "BR");

  mStore->AddLocationRule({"127.0.0.0/8", "US"});
  mStore->AddLocationRule({"127.0.0.1/32", "JP"});
  mStore->AddLocationRule({"10.0.0.0/8", "DE"});
  EXPECT_EQ(Get("/v1/location").body["data"]["country_code"], "JP");
}

TEST_P(BackendEndpointTest, BadQueriesAndPathsGetJsonErrors) {
  struct Case {
    std::string target;
    int status;
  };
  // One byte over the limit; the row with 256 bytes checks the other side of it.
  const std::string longValue(257, 'a');
  const std::vector<Case> cases = {
      {PRODUCT, 400},                                                      // missing biName
      {PRODUCT + "?biName=", 400},                                         // empty
      {PRODUCT + "?biName=" + longValue, 400},                             // over 256 bytes
      {PRODUCT + "?biName=" + std::string(256, 'a'), 200},                 // exactly 256: fine
      {PRODUCT + "?biName=%FF%FE", 400},                                   // not UTF-8
      {PRODUCT + "?biName=%C0%AF", 400},                                   // overlong form
      {"/check?idField=imei&idValue=x&pkg=p&app_id=a", 400},               // only gaid ids
      {"/check?idField=gaid&idValue=x&pkg=p", 400},                        // no app_id
      {"/confirm?uuid=u&idField=gaid&idValue=x&pkg=p", 400},               // no app_id
      {"/nowhere", 404},
      {"/healthz", 200},
  };
  for (const Case& c : cases) {
    const Reply reply = Get(c.target);
    EXPECT_EQ(reply.status, c.status) << c.target;
    EXPECT_TRUE(reply.body.is_object()) << c.target;
    if (c.status >= 400) {
      EXPECT_TRUE(reply.body.contains("error")) << c.target;
    }
  }
  // The path exists but takes no POST, so the answer is 405 and not the 404 of an unknown path.
  httplib::Result posted = mClient->Post("/check", "", "text/plain");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->status, 405);
}

// A NUL byte in a value is refused before the store sees it: the PostgreSQL
// client ends the text there, so "gaid-1%00x" was answered gaid-1's code and
// a confirmation kept under a cut id.
TEST_P(BackendEndpointTest, AQueryValueWithANulByteIsRefusedAndNothingIsKept) {
  // With this record in place, an id cut at the NUL would find a code and answer 200, so the check
  // for 400 notices it.
  mStore->SetAttribution("gaid-1", 10000);
  const std::vector<std::string> targets = {
      "/confirm?uuid=u-1%00x&idField=gaid&idValue=gaid-1&pkg=p&app_id=a&notice=true",
      "/confirm?uuid=u-1&idField=gaid&idValue=gaid-1%00&pkg=p&app_id=a&notice=true",
      "/check?idField=gaid&idValue=gaid-1%00x&pkg=p&app_id=a",
      PRODUCT + "?biName=%00",
  };
  for (const std::string& target : targets) {
    const Reply reply = Get(target);
    EXPECT_EQ(reply.status, 400) << target;
    EXPECT_NE(reply.body.value("error", "").find("NUL"), std::string::npos) << target << " " << reply.body;
  }
  // Two of the targets were confirms, so this shows that they were refused before anything was
  // stored.
  EXPECT_TRUE(mStore->Confirmations().empty());
}

// Requests the HTTP layer refuses before they reach the game's paths (a line
// that is no request, an address or header past its limit) still answer a
// JSON error the client can read.
TEST_P(BackendEndpointTest, RequestsRefusedBeforeTheirPathStillAnswerAJsonError) {
  const Reply longTarget = Get("/check?idField=gaid&idValue=x&pkg=p&app_id=" + std::string(9000, 'a'));
  // An address past the limit has a status of its own, while the header that is too long below is
  // answered with 400.
  EXPECT_EQ(longTarget.status, 414);
  EXPECT_TRUE(longTarget.body.is_object() && longTarget.body.contains("error")) << longTarget.body;

  httplib::Headers big = {{"X-Big", std::string(9000, 'b')}};
  httplib::Result bigHeader = mClient->Get("/healthz", big);
  ASSERT_TRUE(bigHeader);
  EXPECT_EQ(bigHeader->status, 400);
  const nlohmann::json body = nlohmann::json::parse(bigHeader->body, nullptr, false);
  EXPECT_TRUE(body.is_object() && body.contains("error")) << bigHeader->body;

  // The server still answers the next good request.
  httplib::Client fresh("127.0.0.1", mPort);
  httplib::Result health = fresh.Get("/healthz");
  ASSERT_TRUE(health);
  EXPECT_EQ(health->status, 200);
}

TEST_P(BackendEndpointTest, TheLogLineLeavesOutTheAdvertisingIdAndEscapesWhatItEchoes) {
  Get("/check?idField=gaid&idValue=secret-gaid&pkg=p&app_id=a");
  // The value decodes to an escape byte followed by [31mred, which would turn a terminal's text
  // red if it were logged as it is.
  Get(PRODUCT + "?biName=%1B%5B31mred");
  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].find("secret-gaid"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("GET /check?"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find(" 200 "), std::string::npos) << lines[0];
  EXPECT_EQ(lines[1].find('\x1b'), std::string::npos) << "a terminal escape reached the log";
  // The escape byte is written out as the four characters \x1b, so the line still shows what was
  // asked for.
  EXPECT_NE(lines[1].find("\\x1b[31mred"), std::string::npos) << lines[1];
}

TEST_P(BackendEndpointTest, ManyKeepAliveClientsAtOnceAllGetTheirAnswer) {
  mStore->SetProduct("slots", {{"af_rv_switch", "on"}});
  std::vector<std::thread> clients;
  // Eight threads add to this count, so it has to be atomic. They only count, and the one check
  // comes after the joins.
  std::atomic<int> good{0};
  for (int t = 0; t < 8; ++t)
    clients.emplace_back([&] {
      httplib::Client client("127.0.0.1", mPort);
      // Eight connections kept open are twice the server's four threads, so clients that hold a
      // connection must not keep the others waiting without end.
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      for (int i = 0; i < 50; ++i) {
        httplib::Result r = client.Get((PRODUCT + "?biName=slots").c_str());
        if (r && r->status == 200 && nlohmann::json::parse(r->body)["data"]["af_rv_switch"] == "on") ++good;
      }
    });
  for (std::thread& c : clients) c.join();
  // 8 clients with 50 requests each; a single failed or wrong answer makes the count fall short.
  EXPECT_EQ(good.load(), 400);
}

TEST_P(BackendEndpointTest, TheSeedGoesInWholeOrNotAtAll) {
  // The product is valid and the location is not, so an error found late must also take back the
  // product that came with it.
  const nlohmann::json bad = {{"products", {{"slots", {{"x", 1}}}}}, {"locations", {{{"cidr", "nonsense"}}}}};
  EXPECT_FALSE(ApplySeed(*mStore, bad).empty());
  EXPECT_FALSE(mStore->Product("slots"));

  // A code past 32 bits is refused, not kept cut to its low bits (which here
  // would be 10000, the converted code).
  for (const nlohmann::json& code : {nlohmann::json(4294977296LL), nlohmann::json(-4294957296LL),
                                     nlohmann::json(18446744073709551615ULL), nlohmann::json(10000.5)}) {
    const nlohmann::json outOfRange = {{"attributions", {{{"id", "wide"}, {"code", code}}}}};
    EXPECT_FALSE(ApplySeed(*mStore, outOfRange).empty()) << code;
  }
  EXPECT_FALSE(mStore->AttributionCode("wide", "any", "any"));

  const nlohmann::json good = {{"products", {{"slots", {{"x", 1}}}}},
                               {"attributions", {{{"id", "g"}, {"code", 10000}}}},
                               {"locations", {{{"cidr", "127.0.0.0/8"}, {"country", "US"}}}},
                               {"default_country", "BR"}};
  // An empty text means success; the refusals above are told by a text that is not empty.
  EXPECT_EQ(ApplySeed(*mStore, good), "");
  EXPECT_EQ((*mStore->Product("slots"))["x"], 1);
  // The seed names no package for this id, so its code holds for any package and app asked for.
  EXPECT_EQ(mStore->AttributionCode("g", "any", "any"), 10000);
  EXPECT_EQ(mStore->DefaultCountry(), "BR");
  EXPECT_EQ(mStore->LocationRules().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Stores, BackendEndpointTest, ::testing::Values(StoreKind::Sqlite, StoreKind::Postgres),
                         [](const auto& info) { return info.param == StoreKind::Sqlite ? "Sqlite" : "Postgres"; });

TEST(BackendStoreOpen, RefusesUnknownAddressesAndKeepsOneSchemaVersionPerStep) {
  EXPECT_THROW(OpenStore("mysql://x"), StoreError);
  EXPECT_THROW(OpenStore("sqlite:"), StoreError);

  TempFolder folder;
  const std::string address = "sqlite:" + (folder.path() / "b.sqlite").string();
  // The store is a temporary and is closed at the end of this statement, so the next opening finds
  // a finished file and not a second live connection.
  OpenStore(address)->SetProduct("slots", {{"x", 1}});
  // A second opening migrates nothing again and keeps what was there.
  auto again = OpenStore(address);
  EXPECT_EQ((*again->Product("slots"))["x"], 1);
}

TEST(BackendStoreOpen, EveryReadSeesWhatAnotherProcessWroteSince) {
  // Each connection keeps its statements for the next request; a kept
  // statement that still held its last read would answer from that read's
  // snapshot of the file.
  TempFolder folder;
  const std::string address = "sqlite:" + (folder.path() / "b.sqlite").string();
  auto server = OpenStore(address);
  auto manager = OpenStore(address);  // slots-backend's sub-commands, beside the running server
  manager->SetProduct("slots", {{"x", 1}});
  manager->SetAttribution("g", 10000);
  manager->SetDefaultCountry("BR");
  // The second round uses the kept statements again, after a complete read through each of them.
  // The changes that follow must still be seen by those same statements.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ((*server->Product("slots"))["x"], 1);
    EXPECT_EQ(server->AttributionCode("g", "p", "a"), 10000);
    EXPECT_EQ(server->DefaultCountry(), "BR");
  }
  manager->SetProduct("slots", {{"x", 2}});
  manager->SetAttribution("g", 20000);
  manager->SetDefaultCountry("US");
  manager->AddLocationRule({"10.0.0.0/8", "DE"});
  EXPECT_EQ((*server->Product("slots"))["x"], 2);
  EXPECT_EQ(server->AttributionCode("g", "p", "a"), 20000);
  EXPECT_EQ(server->DefaultCountry(), "US");
  ASSERT_EQ(server->LocationRules().size(), 1u);
  EXPECT_EQ(server->LocationRules()[0].countryCode, "DE");
}

TEST(BackendServerListen, ABurstOfConnectionsWaitsForTheServerInsteadOfBeingDropped) {
  // Bound but not answering yet: every connection must wait in the listen
  // queue. A short queue drops the handshakes past its length, and those
  // clients hear nothing until their retry a second later.
  TempFolder folder;
  auto store = OpenStore("sqlite:" + (folder.path() / "b.sqlite").string());
  // Run is never called in this test, so nothing accepts the connections and they stay in the
  // queue that Bind set up.
  BackendServer server(*store, {});
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  constexpr int CLIENTS = 64;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  std::vector<pollfd> sockets;
  for (int i = 0; i < CLIENTS; ++i) {
    // The sockets do not block, so connect returns before the handshake is done and the 64
    // attempts start almost together. The result of connect is not looked at; poll reports later
    // how each one went.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    sockets.push_back({fd, POLLOUT, 0});
  }
  // Half the retry time: a dropped handshake cannot have completed by then.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  int connected = 0;
  while (std::chrono::steady_clock::now() < until) {
    // Counted afresh in each round, because poll writes the state of all the sockets again and one
    // already counted would be counted twice.
    connected = 0;
    poll(sockets.data(), sockets.size(), 50);
    for (const pollfd& s : sockets) {
      // Starts at -1, so a value that getsockopt did not fill in is not taken for success. Being
      // writable is not enough by itself: a refused connection can report that too, and SO_ERROR
      // tells them apart.
      int error = -1;
      socklen_t length = sizeof error;
      if ((s.revents & POLLOUT) && getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
        ++connected;
    }
    if (connected == CLIENTS) break;
  }
  for (const pollfd& s : sockets) close(s.fd);
  EXPECT_EQ(connected, CLIENTS);
}

TEST(BackendStoreOpen, TwoServersOnOnePostgresDatabaseSeeEachOthersConfirmations) {
  std::string whyNot;
  PostgresCluster* cluster = PostgresCluster::Get(whyNot);
  SLOTS_REQUIRE(cluster, whyNot);
  const std::string address = cluster->NewDatabase();
  auto first = OpenStore(address);
  // Two separate stores on one address stand for two server processes; what they share is the
  // database, not memory.
  auto second = OpenStore(address);
  BackendServer a(*first, {});
  BackendServer b(*second, {});
  const int portA = a.Bind("127.0.0.1", 0);
  const int portB = b.Bind("127.0.0.1", 0);
  std::thread runA([&] { a.Run(); });
  std::thread runB([&] { b.Run(); });

  httplib::Client toA("127.0.0.1", portA);
  httplib::Client toB("127.0.0.1", portB);
  httplib::Result sent = toA.Get("/confirm?uuid=u-9&idField=gaid&idValue=g&pkg=p&app_id=a&notice=true");
  ASSERT_TRUE(sent);
  EXPECT_EQ(sent->status, 200);
  // The other process's store answers from the same database.
  ASSERT_EQ(second->Confirmations().size(), 1u);
  EXPECT_EQ(second->Confirmations()[0].uuid, "u-9");
  // Now the other way round: the record is written through the first store and read through the
  // server on the second.
  first->SetAttribution("g", 10000);
  httplib::Result checked = toB.Get("/check?idField=gaid&idValue=g&pkg=p&app_id=a");
  ASSERT_TRUE(checked);
  EXPECT_EQ(nlohmann::json::parse(checked->body)["code"], 10000);

  // Both servers are stopped before either thread is joined, since Run returns only after Stop.
  // The servers and stores are locals and must outlive the threads that use them.
  a.Stop();
  b.Stop();
  runA.join();
  runB.join();
}

#if SLOTS_BACKEND_HAS_POSTGRES
// The database ends every session the store holds (a restart, a fail-over, an
// idle-session reaper): the next requests are answered on new connections
// instead of failing once per connection the store had kept.
TEST(BackendStoreOpen, ConnectionsThePostgresDatabaseEndedAreOpenedAgainForTheNextRequests) {
  std::string whyNot;
  PostgresCluster* cluster = PostgresCluster::Get(whyNot);
  SLOTS_REQUIRE(cluster, whyNot);
  const std::string address = cluster->NewDatabase();
  auto store = OpenStore(address);
  store->SetProduct("slots", {{"x", 1}});
  // Besides checking the row, this uses the store once more, so it has a session for the database
  // to end.
  ASSERT_TRUE(store->Product("slots"));

  {
    pqxx::connection admin(address);
    // Without a transaction block, the statement takes effect at once and needs no commit.
    pqxx::nontransaction w(admin);
    // Limited to this test's own database, because other tests may use the same cluster, and it
    // leaves out the session that runs the query, which would otherwise end itself.
    const pqxx::result ended = w.exec(
        "SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
    // If no session had been ended, the rest would pass without a reconnection ever being tried.
    ASSERT_FALSE(ended.empty()) << "the store held no session to end";
  }

  std::optional<nlohmann::json> product;
  // The product is declared outside, so its value can still be checked after the macro's own
  // block.
  EXPECT_NO_THROW(product = store->Product("slots"));
  ASSERT_TRUE(product);
  EXPECT_EQ((*product)["x"], 1);
  // A write must come through as well as a read. The result is true because the confirmation is
  // new, and the count below shows that reconnecting did not store it twice.
  EXPECT_NO_THROW(EXPECT_TRUE(store->AddConfirmation({"u-1", "g", "p", "a", {}})));
  ASSERT_EQ(store->Confirmations().size(), 1u);
  EXPECT_EQ(store->Confirmations()[0].uuid, "u-1");
}
#endif

}  // namespace
}  // namespace backend
