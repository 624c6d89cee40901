// The game's back-end addresses: the embedded server over the data
// directory's store (seeded once, kept across starts), addresses given in the
// settings, and the scenario values.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "config/BackendEndpoints.h"
#include "server/BackendApi.h"
#include "server/SqliteBackendStore.h"

namespace {

namespace fs = std::filesystem;

class BackendEndpointsTest : public ::testing::Test {
 protected:
  BackendEndpointsTest() {
    static std::atomic<int> counter{0};
    mDir = fs::temp_directory_path() / ("slots-endpoints-" + std::to_string(::getpid()) + "-" +
                                        std::to_string(counter++));
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    mSetup.storeFile = mDir / "backend.sqlite";
    mSetup.seedFile = fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "backend" / "seed.json";
    mSetup.slowDelay = std::chrono::milliseconds(800);
  }
  ~BackendEndpointsTest() override { fs::remove_all(mDir); }

  static httplib::Result Get(const std::string& base, const std::string& target, int readTimeoutMs = 5000) {
    httplib::Client client(base);
    client.set_read_timeout(readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000);
    return client.Get(target.c_str());
  }
  static nlohmann::json Body(const std::string& base, const std::string& target) {
    const httplib::Result result = Get(base, target);
    return result ? nlohmann::json::parse(result->body, nullptr, false) : nlohmann::json();
  }

  fs::path mDir;
  EmbeddedBackendSetup mSetup;
};

const std::string PRODUCT = std::string(backend::BackendApi::PRODUCT_INFO_PATH) + "?biName=slots";
const std::string CHECK = "/check?idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7";
const std::string CONFIRM =
    "/confirm?uuid=u-1&idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7&notice=true";

TEST_F(BackendEndpointsTest, TheEmbeddedServerAnswersTheGamesFourRequestsFromTheSeededStore) {
  {
    BackendEndpoints endpoints({}, mSetup);
    ASSERT_TRUE(endpoints.IsEmbedded());
    EXPECT_EQ(BackendEndpoints::Current(), &endpoints);
    const std::string& base = endpoints.LocationBase();
    EXPECT_TRUE(base.starts_with("http://127.0.0.1:")) << base;
    EXPECT_EQ(endpoints.ProductInfoBase(), base);
    EXPECT_EQ(endpoints.AttributionBase(), base);

    const nlohmann::json product = Body(endpoints.ProductInfoBase(), PRODUCT);
    EXPECT_EQ(product["code"], 10000) << product;
    EXPECT_EQ(product["data"]["max"]["fb_rv_limit"], "all_5,us_3") << product;
    EXPECT_EQ(Body(endpoints.AttributionBase(), CHECK)["code"], backend::BackendApi::CODE_NOT_FOUND);
    EXPECT_EQ(Body(endpoints.AttributionBase(), CONFIRM)["code"], 10000);
    EXPECT_EQ(Body(endpoints.LocationBase(), "/v1/location")["data"]["country_code"], "US");
  }
  EXPECT_EQ(BackendEndpoints::Current(), nullptr);
  EXPECT_TRUE(fs::exists(mSetup.storeFile));
  EXPECT_FALSE(fs::exists(mSetup.storeFile.string() + ".new"));

  // The next start keeps the store: what the last one kept is still there,
  // and the seed is not written over it.
  {
    backend::SqliteBackendStore store(mSetup.storeFile);
    store.SetDefaultCountry("JP");
    store.AddLocationRule({"127.0.0.0/8", "JP"});
  }
  BackendEndpoints again({}, mSetup);
  EXPECT_EQ(Body(again.LocationBase(), "/v1/location")["data"]["country_code"], "JP");
  again.Stop();
  backend::SqliteBackendStore store(mSetup.storeFile);
  ASSERT_EQ(store.Confirmations().size(), 1u);
  EXPECT_EQ(store.Confirmations()[0].uuid, "u-1");
}

TEST_F(BackendEndpointsTest, AStoreWhoseSeedCouldNotBeWrittenIsSeededAtTheNextStart) {
  const fs::path shippedSeed = mSetup.seedFile;
  mSetup.seedFile = mDir / "missing-seed.json";
  {
    BackendEndpoints endpoints({}, mSetup);
    EXPECT_EQ(Body(endpoints.LocationBase(), "/v1/location")["data"]["country_code"], "")
        << "an empty store still answers";
  }
  EXPECT_FALSE(fs::exists(mSetup.storeFile));

  mSetup.seedFile = shippedSeed;
  BackendEndpoints endpoints({}, mSetup);
  EXPECT_EQ(Body(endpoints.LocationBase(), "/v1/location")["data"]["country_code"], "US");
}

TEST_F(BackendEndpointsTest, AStoreThatCannotBeOpenedAnswersErrorsAndIsLeftAsItWas) {
  const std::string damaged = "this is not a database, but somebody's file";
  std::ofstream(mSetup.storeFile, std::ios::binary) << damaged;
  {
    BackendEndpoints endpoints({}, mSetup);
    const httplib::Result answer = Get(endpoints.LocationBase(), "/v1/location");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 500);
    EXPECT_TRUE(nlohmann::json::parse(answer->body, nullptr, false).contains("error")) << answer->body;
  }
  std::ifstream in(mSetup.storeFile, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);
}

TEST_F(BackendEndpointsTest, GivenAddressesAreUsedAndOnlyTheOpenOnesAreEmbedded) {
  {
    BackendSettings all;
    all.all = "http://backend.example:8080";
    all.location = "https://geo.example";
    BackendEndpoints endpoints(all, mSetup);
    EXPECT_FALSE(endpoints.IsEmbedded());
    EXPECT_EQ(endpoints.ProductInfoBase(), "http://backend.example:8080");
    EXPECT_EQ(endpoints.AttributionBase(), "http://backend.example:8080");
    EXPECT_EQ(endpoints.LocationBase(), "https://geo.example");
    std::string why;
    EXPECT_FALSE(endpoints.SetScenario("backend.mode", "down", why));
    EXPECT_NE(why.find("no embedded back-end"), std::string::npos) << why;
  }
  EXPECT_FALSE(fs::exists(mSetup.storeFile)) << "no embedded server, no store";

  BackendSettings locationOnly;
  locationOnly.location = "http://geo.example";
  BackendEndpoints endpoints(locationOnly, mSetup);
  EXPECT_TRUE(endpoints.IsEmbedded());
  EXPECT_EQ(endpoints.LocationBase(), "http://geo.example");
  EXPECT_TRUE(endpoints.ProductInfoBase().starts_with("http://127.0.0.1:"));
  EXPECT_EQ(endpoints.AttributionBase(), endpoints.ProductInfoBase());
}

TEST_F(BackendEndpointsTest, BaseAddressesAreSchemeHostAndPortOnly) {
  struct Case {
    std::string text;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {"http://127.0.0.1:8080", "http://127.0.0.1:8080"},
      {"HTTPS://backend.example/", "https://backend.example"},
      {"http://[::1]:9000", "http://[::1]:9000"},
      {"", std::nullopt},
      {"backend.example", std::nullopt},
      {"ftp://backend.example", std::nullopt},
      {"http://", std::nullopt},
      {"http://backend.example/api", std::nullopt},
      {"http://backend.example?x=1", std::nullopt},
      {"http://user:pw@backend.example", std::nullopt},
      {"http://backend .example", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(BackendEndpoints::NormalizeBase(c.text), c.base) << c.text;
}

TEST_F(BackendEndpointsTest, ScenarioValuesChangeTheEmbeddedAnswers) {
  BackendEndpoints endpoints({}, mSetup);
  const std::string& base = endpoints.LocationBase();
  std::string why;

  ASSERT_TRUE(endpoints.SetScenario("backend.packb_version", "1.2.0,1.3.0", why)) << why;
  EXPECT_EQ(Body(base, PRODUCT)["data"]["packb_version"], "1.2.0,1.3.0");

  // Without an engine there is no device id: the code holds for every id.
  ASSERT_TRUE(endpoints.SetScenario("backend.attribution", "10000", why)) << why;
  EXPECT_EQ(Body(base, CHECK)["code"], 10000);
  ASSERT_TRUE(endpoints.SetScenario("backend.attribution", "20000 *", why)) << why;
  EXPECT_EQ(Body(base, CHECK)["code"], 20000);
  ASSERT_TRUE(endpoints.SetScenario("backend.attribution", "store", why)) << why;
  EXPECT_EQ(Body(base, CHECK)["code"], backend::BackendApi::CODE_NOT_FOUND);

  ASSERT_TRUE(endpoints.SetScenario("backend.mode", "error", why)) << why;
  EXPECT_EQ(Get(base, "/v1/location")->status, 500);
  ASSERT_TRUE(endpoints.SetScenario("backend.mode", "slow", why)) << why;
  EXPECT_FALSE(Get(base, "/v1/location", 300)) << "held past a shorter time-out";
  ASSERT_TRUE(endpoints.SetScenario("backend.mode", "normal", why)) << why;
  EXPECT_EQ(Get(base, "/v1/location")->status, 200);

  const std::pair<std::string, std::string> refused[] = {
      {"backend.mode", "sideways"}, {"backend.attribution", "ten"}, {"backend.attribution", "10000 gaid-1"},
      {"backend.attribution", ""},  {"backend.port", "1"},
  };
  for (const auto& [key, value] : refused) {
    why.clear();
    EXPECT_FALSE(endpoints.SetScenario(key, value, why)) << key << " " << value;
    EXPECT_FALSE(why.empty()) << key;
  }
}

}  // namespace
