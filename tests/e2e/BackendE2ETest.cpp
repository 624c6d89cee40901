// The game and its back-end, as a script run meets them: the embedded server
// answers the country lookup of the start, every fault of the back-end still
// lets the game start, reach the main screen and play, and a back-end given
// on the command line is asked instead of the embedded one.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "ScriptRun.h"
#include "support/LoopbackServer.h"

namespace {

namespace fs = std::filesystem;
using e2e::GameDir;
using e2e::RunOptions;
using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

// Starts, waits through loading, plays one spin and dumps what the checks read.
const std::string START_AND_SPIN =
    "wait 15.2\n"
    "dump windows\n"
    "tap-if UI_Guide/ClickArea\n"  // the install's first spin, when the main screen is up
    "wait 13\n"
    "dump player\n"
    "dump prefs country_code\n";

void ExpectStartedAndSpun(const ScriptRun& run) {
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u) << run.errors;
  EXPECT_EQ(WindowsOn(run.dumps[0], "DefaultLayer"), std::vector<std::string>{"UI_Menu"}) << run.dumps[0];
  EXPECT_EQ(run.dumps[1].value("TotalSpinTimes", 0), 1) << run.dumps[1];
  EXPECT_EQ(run.dumps[1].value("Token", 0), 29) << run.dumps[1];
}

nlohmann::json CountryOf(const ScriptRun& run) { return run.dumps.at(2).at("value"); }

TEST(BackendE2ETest, TheEmbeddedServerGivesTheStartItsCountryAndKeepsItsStoreInTheDataDirectory) {
  GameDir dir;
  const ScriptRun run = RunScript(dir, START_AND_SPIN);
  ExpectStartedAndSpun(run);
  EXPECT_EQ(CountryOf(run), "US") << run.errors;
  EXPECT_NE(run.errors.find("backend: GET /v1/location 200"), std::string::npos) << run.errors;
  EXPECT_TRUE(fs::exists(dir.data() / "backend.sqlite"));

  // A known country is not looked up again.
  RunOptions nextDay;
  nextDay.now = "03/15/2026 09:30:00";
  const ScriptRun next = RunScript(dir, "frames 5\ndump prefs country_code\n", nextDay);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(next.dumps.at(0).at("value"), "US");
  EXPECT_EQ(next.errors.find("/v1/location"), std::string::npos) << next.errors;
}

struct FaultCase {
  const char* name;
  const char* mode;
  bool fromScript;  // `set` in the script, else --scenario-set
  const char* country;  // what the lookup leaves; "" for none
  const char* logged;   // how the game met the fault
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class BackendFaultE2ETest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BackendFaultE2ETest, TheGameStartsReachesTheMainScreenAndPlays) {
  const FaultCase& c = GetParam();
  RunOptions options;
  // The ad mediation reports no country here, so the lookup alone decides it.
  std::string script = "set ads.country none\n" + std::string(START_AND_SPIN);
  if (c.fromScript)
    script = "set backend.mode " + std::string(c.mode) + "\n" + script;
  else
    options.extraArgs = "--scenario-set backend.mode=" + std::string(c.mode);
  const ScriptRun run = RunScript(script, options);
  ExpectStartedAndSpun(run);
  if (*c.country)
    EXPECT_EQ(CountryOf(run), c.country) << run.errors;
  else
    EXPECT_TRUE(CountryOf(run).is_null()) << CountryOf(run) << run.errors;
  EXPECT_NE(run.errors.find(c.logged), std::string::npos) << run.errors;
}

INSTANTIATE_TEST_SUITE_P(EveryFault, BackendFaultE2ETest,
                         ::testing::Values(FaultCase{"Down", "down", false, "", "/v1/location failed: network error"},
                                           FaultCase{"SlowPastTheTimeOut", "slow", false, "", "failed: timeout"},
                                           FaultCase{"Error500", "error", true, "", "failed: HTTP 500"},
                                           FaultCase{"NotJson", "nonjson", true, "", "answer is not JSON"},
                                           // A well-formed answer, only padded: it is still read.
                                           FaultCase{"TenMegabytes", "huge", false, "US", "/v1/location 200"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BackendE2ETest, BadBackendValuesStopTheRunBeforeItStarts) {
  struct Case {
    std::string args;
    std::string script;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {"--backend ftp://backend.example", "", 2, "--backend: expected http://host[:port]"},
      {"--location-url http://geo.example/v1", "", 2, "--location-url: expected"},
      {"--scenario-set backend.mode", "", 2, "--scenario-set: unknown key or bad value"},
      {"--scenario-set backend.mode=sideways", "", 2, "backend.mode: expected normal, down"},
      {"", "set backend.mode sideways\n", 1, "set: unknown key or bad value: backend.mode"},
      {"--backend http://127.0.0.1:9", "set backend.mode down\n", 1, "no embedded back-end"},
  };
  for (const Case& c : cases) {
    GameDir dir;
    RunOptions options;
    options.extraArgs = c.args;
    const ScriptRun run = RunScript(dir, c.script, options);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.args << c.script << run.errors;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << c.args << c.script << run.errors;
  }
}

// A stand-in for a real back-end elsewhere: answers the location with its
// own country and counts what it was asked.
class OtherBackend {
 public:
  OtherBackend() {
    mServer.server().Get("/v1/location", [this](const httplib::Request&, httplib::Response& response) {
      ++mLocations;
      response.set_content(R"({"code":10000,"data":{"country_code":"BR"}})", "application/json");
    });
    mServer.Start();
  }
  std::string Base() const { return mServer.Url(); }
  int Locations() const { return mLocations; }

 private:
  LoopbackServer<> mServer;
  std::atomic<int> mLocations{0};
};

TEST(BackendE2ETest, GivenAddressesAreAskedAndTheEmbeddedServerStaysOff) {
  struct Case {
    std::string option;
    bool embedded;  // the other two addresses stay with the embedded server
  };
  for (const Case& c : {Case{"--backend", false}, Case{"--location-url", true}}) {
    OtherBackend other;
    GameDir dir;
    RunOptions options;
    options.extraArgs = c.option + " " + other.Base() + "/";
    const ScriptRun run = RunScript(dir, START_AND_SPIN, options);
    ExpectStartedAndSpun(run);
    EXPECT_EQ(CountryOf(run), "BR") << c.option << run.errors;
    EXPECT_EQ(other.Locations(), 1) << c.option;
    // The embedded server, when it runs, answers the other requests but never the location.
    EXPECT_EQ(run.errors.find(c.embedded ? "backend: GET /v1/location" : "backend: GET"), std::string::npos)
        << c.option << run.errors;
    EXPECT_EQ(fs::exists(dir.data() / "backend.sqlite"), c.embedded) << c.option;
  }
}

}  // namespace
