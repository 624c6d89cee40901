// The server under a fault plan: each mode as the client meets it on the
// wire, the two answer overrides, and a stop that does not wait for answers
// held back by the slow mode.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "StoreFixtures.h"
#include "server/BackendServer.h"
#include "server/FaultPlan.h"

namespace backend {
namespace {

using testing::TempFolder;
using Clock = std::chrono::steady_clock;

// The product path with the biName query that picks the one product SetUp stores.
const std::string SLOTS_PRODUCT = std::string(BackendApi::PRODUCT_INFO_PATH) + "?biName=slots";
const std::string CHECK = "/check?idField=gaid&idValue=gaid-1&pkg=p&app_id=a";
// Differs from CHECK in idValue alone, so a code set for one id can be told from a code set for
// every id.
const std::string CHECK_OTHER = "/check?idField=gaid&idValue=gaid-2&pkg=p&app_id=a";

// Runs a real server on a loopback port in its own thread. The tests and the server share one
// FaultPlan, so a mode set in a test takes effect on the running server without a restart.
class FaultPlanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mStore = OpenStore("sqlite:" + (mFolder.path() / "backend.sqlite").string());
    mStore->SetProduct("slots", {{"packb_version", "1.0.0"}, {"confirm_conversion_need_count", 3}});
    mStore->SetDefaultCountry("BR");
    ServerOptions options;
    options.threads = 4;
    options.faults = mFaults;
    mServer = std::make_unique<BackendServer>(*mStore, options);
    // Port 0 lets the system pick a free port. Binding comes before the thread starts, so mPort is
    // known before the first request. A failed assertion here leaves mThread unstarted.
    mPort = mServer->Bind("127.0.0.1", 0);
    ASSERT_GT(mPort, 0);
    mThread = std::thread([this] { mServer->Run(); });
  }

  void TearDown() override {
    mServer->Stop();
    // Joining a thread that is not joinable throws. That is the case when SetUp ended early, or
    // when a test has already stopped the server and joined the thread itself.
    if (mThread.joinable()) mThread.join();
  }

  httplib::Result Get(const std::string& target, int readTimeoutMs = 5000) {
    httplib::Client client("127.0.0.1", mPort);
    // The client takes seconds and microseconds apart: 200 ms becomes 0 s and 200000 us, 5000 ms
    // becomes 5 s and 0 us.
    client.set_read_timeout(readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000);
    return client.Get(target.c_str());
  }

  nlohmann::json Body(const std::string& target) {
    httplib::Result result = Get(target);
    // No answer gives a null value, and text that is not JSON gives a discarded one, since the
    // parse is told not to throw.
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
  }

  // Members are destroyed from the bottom up: the server goes before the store it was built on,
  // and the folder with the database file goes last.
  TempFolder mFolder;
  std::shared_ptr<FaultPlan> mFaults = std::make_shared<FaultPlan>();
  std::unique_ptr<BackendStore> mStore;
  std::unique_ptr<BackendServer> mServer;
  std::thread mThread;
  int mPort = 0;
};

TEST(FaultModeTest, NamesReadBackAndOtherTextIsRefused) {
  for (FaultMode mode : {FaultMode::Normal, FaultMode::Down, FaultMode::Slow, FaultMode::Error, FaultMode::NonJson,
                         FaultMode::Huge})
    EXPECT_EQ(ParseFaultMode(FaultModeName(mode)), mode);
  // Names are matched by case, and an empty text is no mode rather than Normal.
  EXPECT_EQ(ParseFaultMode("DOWN"), std::nullopt);
  EXPECT_EQ(ParseFaultMode(""), std::nullopt);
}

TEST_F(FaultPlanTest, EachModeReachesTheClientAsItsFault) {
  struct Case {
    FaultMode mode;
    bool answered;
    int status;
    bool json;
  };
  // For Down the client gets no response at all, so its status and json columns are never
  // compared. Slow is left to the timing test below.
  const Case cases[] = {
      {FaultMode::Normal, true, 200, true},   {FaultMode::Down, false, 0, false},
      {FaultMode::Error, true, 500, true},    {FaultMode::NonJson, true, 200, false},
      {FaultMode::Huge, true, 200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FaultModeName(c.mode)));
    mFaults->SetMode(c.mode);
    const httplib::Result result = Get("/v1/location");
    ASSERT_EQ(static_cast<bool>(result), c.answered);
    if (!result) continue;
    EXPECT_EQ(result->status, c.status);
    const nlohmann::json body = nlohmann::json::parse(result->body, nullptr, false);
    // The first 80 characters keep a failure message readable when the body is the huge one.
    EXPECT_EQ(!body.is_discarded(), c.json) << result->body.substr(0, 80);
    if (c.mode == FaultMode::Error) {
      EXPECT_TRUE(body.contains("error"));
    }
    if (c.mode == FaultMode::Normal || c.mode == FaultMode::Huge) {
      EXPECT_EQ(body["data"]["country_code"], "BR") << "the answer itself is kept";
    }
    if (c.mode == FaultMode::Huge) {
      // The limit is the size of the whole body, which still parses as JSON with the country code
      // in it.
      EXPECT_EQ(result->body.size(), FaultPlan::HUGE_BODY_BYTES);
    }
  }
  // Back to normal, the same server answers again.
  mFaults->SetMode(FaultMode::Normal);
  EXPECT_EQ(Body("/healthz")["status"], "ok");
}

TEST_F(FaultPlanTest, SlowAnswersComeAfterTheDelayAndAStopDoesNotWaitForThem) {
  mFaults->SetMode(FaultMode::Slow);
  mFaults->SetSlowDelay(std::chrono::milliseconds(600));
  const auto sent = Clock::now();
  EXPECT_FALSE(Get("/v1/location", 200)) << "a client with a shorter time-out gives up";
  const httplib::Result patient = Get("/v1/location", 5000);
  ASSERT_TRUE(patient);
  EXPECT_EQ(patient->status, 200);
  EXPECT_GE(Clock::now() - sent, std::chrono::milliseconds(600));

  // An answer held for a minute is let go by the stop.
  mFaults->SetSlowDelay(std::chrono::minutes(1));
  // The client's own time-out is as long as the delay, so an early end of this wait comes from the
  // stop.
  std::thread waiting([this] { Get("/v1/location", 60000); });
  // Gives the request time to reach the server and be held there before the stop.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  const auto stopAt = Clock::now();
  mServer->Stop();
  // Joined here so that the measured time includes the return of Run; TearDown then finds nothing
  // to join.
  mThread.join();
  waiting.join();
  EXPECT_LT(Clock::now() - stopAt, std::chrono::seconds(5));
}

TEST_F(FaultPlanTest, ListedVersionsReplaceTheProductsOwnListOnly) {
  mFaults->SetListedVersions("1.2.0,1.3.0");
  const nlohmann::json product = Body(SLOTS_PRODUCT);
  EXPECT_EQ(product["data"]["packb_version"], "1.2.0,1.3.0");
  EXPECT_EQ(product["data"]["confirm_conversion_need_count"], 3);
  // The override changes a product that exists but does not bring one into being.
  EXPECT_EQ(Body(std::string(BackendApi::PRODUCT_INFO_PATH) + "?biName=other")["code"], BackendApi::CODE_NOT_FOUND)
      << "an unknown product stays unknown";
  EXPECT_EQ(mStore->Product("slots")->at("packb_version"), "1.0.0") << "the store is not touched";
}

TEST_F(FaultPlanTest, AnAttributionCodeAnswersForItsIdOrForEveryId) {
  mStore->SetAttribution("gaid-2", 20000);
  // Now gaid-1 has only the override and gaid-2 only its stored code.
  mFaults->SetAttributionCode(10000, "gaid-1");
  EXPECT_EQ(Body(CHECK)["code"], 10000);
  EXPECT_EQ(Body(CHECK_OTHER)["code"], 20000) << "another id keeps the store's code";

  // Without an id the override also outranks the 20000 stored for gaid-2.
  mFaults->SetAttributionCode(30000);
  EXPECT_EQ(Body(CHECK)["code"], 30000);
  EXPECT_EQ(Body(CHECK_OTHER)["code"], 30000);
  EXPECT_EQ(Get("/check?idField=gaid")->status, 400) << "a malformed check is still refused";

  mFaults->SetAttributionCode(std::nullopt);
  // Clearing the override uncovers the store again, which never had a code for gaid-1.
  EXPECT_EQ(Body(CHECK)["code"], BackendApi::CODE_NOT_FOUND);
}

}  // namespace
}  // namespace backend
