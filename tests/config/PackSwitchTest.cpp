#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameConfigFixture.h"
#include "config/BackendEndpoints.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "core/Prefs.h"
#include "engine/device/DeviceProfile.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

using config_test::GameConfigTest;
using nlohmann::json;

namespace {

// An attribution server on a loopback port: answers /check and /confirm with
// the status and body of the moment and keeps the query of every request.
class AttributionServer {
 public:
  using Query = std::multimap<std::string, std::string>;

  AttributionServer() {
    for (std::string_view path : {PackSwitch::CHECK_PATH, PackSwitch::CONFIRM_PATH}) {
      const std::string name(path);
      server_.server().Get(name, [this, name](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex_);
        asked_[name].push_back(Query(req.params.begin(), req.params.end()));
        const Reply& answer = answers_[name];
        res.status = answer.status;
        res.set_content(answer.body, "application/json");
      });
    }
    server_.Start();
  }
  void Answer(std::string_view path, int status, std::string body) {
    std::lock_guard lock(mutex_);
    answers_[std::string(path)] = {status, std::move(body)};
  }
  std::vector<Query> Asked(std::string_view path) {
    std::lock_guard lock(mutex_);
    return asked_[std::string(path)];
  }
  std::string Url() const { return server_.Url(); }

 private:
  struct Reply {
    int status = 200;
    std::string body = R"({"code":40400})";
  };
  LoopbackServer<> server_;
  std::mutex mutex_;
  std::map<std::string, Reply> answers_;
  std::map<std::string, std::vector<Query>> asked_;
};

const std::string kConverted = R"({"code":10000})";

class PackSwitchTest : public GameConfigTest {
 protected:
  PackSwitchTest() {
    Ship({{"package_name", "com.game&x=1"}, {"confirm_conversion_need_count", 3},
          {"oneSignal_AppID", "push-app"}, {"libs", {{"data_eye", {{"app_id", "eye 7"}}}}}});
    BackendSettings settings;
    settings.all = server_.Url();
    endpoints_ = std::make_unique<BackendEndpoints>(settings, EmbeddedBackendSetup{});
    PackSwitch::SetDaysSinceRegister([this] { return days_; });
    PackSwitch::SetAdvertisingIdSource([this] { return adId_; });
    LaterServices::ResetForTests();
    LanguageManager::ResetForTests();
    LaterServices& later = LaterServices::Instance();
    later.reportPackB = [this] { calls_.push_back("packb"); };
    later.reportPackC = [this] { calls_.push_back("packc"); };
    later.startPushService = [this](const std::string& id) { calls_.push_back("push " + id); };
    later.startWebViews = [this] { calls_.push_back("web views"); };
    later.enableCustomAdAdapters = [this] { calls_.push_back("adapters"); };
  }
  ~PackSwitchTest() override {
    endpoints_.reset();
    PackSwitch::SetDaysSinceRegister({});
    PackSwitch::SetAdvertisingIdSource({});
    LaterServices::ResetForTests();
    LanguageManager::ResetForTests();
  }

  PackSwitch& Pack() { return PackSwitch::Instance(); }
  // Waits for the answers in flight, then lets the frames deliver them.
  void Settle() {
    EXPECT_TRUE(engine_->http().WaitUntilIdle(5));
    for (int i = 0; i < 3; ++i) engine_->RunFrame(1.f / 60);
  }
  // An install the attribution server has moved to B and that validates.
  void StartValidating() {
    server_.Answer(PackSwitch::CHECK_PATH, 200, kConverted);
    Pack().OnAttributionResult(PackSwitch::ORGANIC);
    Settle();
    ASSERT_TRUE(Pack().IsValiding());
    calls_.clear();
  }
  std::size_t Confirms() { return server_.Asked(PackSwitch::CONFIRM_PATH).size(); }

  AttributionServer server_;
  std::unique_ptr<BackendEndpoints> endpoints_;
  std::vector<std::string> calls_;
  int days_ = 0;
  std::string adId_ = "ad-id 1";
};

TEST_F(PackSwitchTest, SwitchToPackBStoresTheMoveAndStartsThePackBServicesOnce) {
  Pack().SwitchToPackB();
  EXPECT_TRUE(Prefs::GetBool(PackSwitch::IS_PACK_B_KEY));
  EXPECT_TRUE(Pack().IsPackB());
  // No country known yet: the web views wait for it.
  EXPECT_EQ(calls_, (std::vector<std::string>{"packb", "push push-app", "adapters"}));

  calls_.clear();
  Pack().SwitchToPackB();
  EXPECT_TRUE(calls_.empty()) << "already in pack B";

  // A later start in pack B tells the event tracker again (it sends the
  // pack-B event once per install) and reports the cash edition.
  PackSwitch::ResetForTests();
  Pack().FinalizePack();
  EXPECT_EQ(calls_, (std::vector<std::string>{"packb", "packc"}));
}

TEST_F(PackSwitchTest, WithAKnownCountryTheMoveSetsUpTheWebViews) {
  LanguageManager::Instance().SetCountryCode("US");
  calls_.clear();
  Pack().SwitchToPackB();
  EXPECT_NE(std::find(calls_.begin(), calls_.end(), "web views"), calls_.end());
}

TEST_F(PackSwitchTest, AMoveAfterTheFreezeCountsFromTheNextStart) {
  Pack().FinalizePack();
  Pack().SwitchToPackB();
  EXPECT_FALSE(Pack().IsPackB()) << "this run stays in pack A";
  EXPECT_TRUE(Prefs::GetBool(PackSwitch::IS_PACK_B_KEY));
  PackSwitch::ResetForTests();  // the next start
  EXPECT_TRUE(Pack().IsPackB());
  Pack().FinalizePack();
  EXPECT_TRUE(Pack().IsPackB());
}

TEST_F(PackSwitchTest, TestModeDecidesAloneAndFreezesWithoutEvents) {
  Prefs::SetBool(PackSwitch::TEST_MODE_KEY, true);
  Prefs::SetBool(PackSwitch::AB_TEST_MODE_KEY, true);
  EXPECT_TRUE(Pack().IsPackB());
  EXPECT_FALSE(Prefs::GetBool(PackSwitch::IS_PACK_B_KEY));
  Pack().FinalizePack();
  EXPECT_TRUE(calls_.empty());
  Prefs::SetBool(PackSwitch::AB_TEST_MODE_KEY, false);
  EXPECT_FALSE(Pack().IsPackB()) << "the panel's switch, even after the freeze";
}

// Every money text asks for the edition, so the answer is kept between
// preference changes: each step changes one preference and the answer must
// follow at once.
TEST_F(PackSwitchTest, TheEditionFollowsEveryChangeOfItsPreferencesAtOnce) {
  struct Step {
    const char* what;
    std::function<void()> change;
    bool packB;
  };
  const Step steps[] = {
      {"nothing stored", [] {}, false},
      {"moved to pack B", [] { Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true); }, true},
      {"test mode without its switch", [] { Prefs::SetBool(PackSwitch::TEST_MODE_KEY, true); }, false},
      {"the test switch on", [] { Prefs::SetBool(PackSwitch::AB_TEST_MODE_KEY, true); }, true},
      {"the stored move taken back under test mode", [] { Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, false); }, true},
      {"test mode deleted", [] { Prefs::DeleteKey(PackSwitch::TEST_MODE_KEY); }, false},
      {"moved again, written as a number", [] { Prefs::SetInt(PackSwitch::IS_PACK_B_KEY, 1); }, true},
      {"the move deleted", [] { Prefs::DeleteKey(PackSwitch::IS_PACK_B_KEY); }, false},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_EQ(Pack().IsPackB(), step.packB) << step.what;
    EXPECT_EQ(Pack().IsPackB(), step.packB) << step.what << ", asked again";
  }
}

// The attribution result in every state it can meet.
struct AttributionCase {
  const char* name;
  bool packB;
  bool setByServer;
  const char* status;
  bool checkSent;
  bool packBAfter;
  bool setByServerAfter;
  bool realSetAfter;
};

TEST_F(PackSwitchTest, TheAttributionResultFollowsTheEditionAndWhoMovedIt) {
  const AttributionCase cases[] = {
      {"A, non-organic: B at once", false, false, "Non-organic", false, true, false, true},
      {"A, organic: the server decides", false, false, "Organic", true, false, false, true},
      {"B by server, organic: checked again", true, true, "Organic", true, true, false, true},
      {"B by server, non-organic: nothing", true, true, "Non-organic", false, true, true, false},
      {"B otherwise: nothing", true, false, "Organic", false, true, false, false},
  };
  for (const AttributionCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteKey(PackSwitch::IS_PACK_B_KEY);
    Prefs::DeleteKey(PackSwitch::REAL_SET_KEY);
    PackSwitch::ResetForTests();
    if (c.packB) Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Pack().SetSetByServer(c.setByServer);
    const std::size_t before = server_.Asked(PackSwitch::CHECK_PATH).size();

    Pack().OnAttributionResult(c.status);
    Settle();
    EXPECT_EQ(server_.Asked(PackSwitch::CHECK_PATH).size() - before, c.checkSent ? 1u : 0u);
    EXPECT_EQ(Pack().IsPackB(), c.packBAfter);
    EXPECT_EQ(Pack().SetByServer(), c.setByServerAfter);
    EXPECT_EQ(Pack().HasRealSet(), c.realSetAfter);
  }
}

TEST_F(PackSwitchTest, TheCheckCarriesEveryValueEncodedAndAConvertedCodeStartsValidation) {
  adId_ = "id&idField=x";
  server_.Answer(PackSwitch::CHECK_PATH, 200, kConverted);
  Pack().GetConversionData();
  Settle();
  const auto asked = server_.Asked(PackSwitch::CHECK_PATH);
  ASSERT_EQ(asked.size(), 1u);
  const AttributionServer::Query expected{
      {"idField", "gaid"}, {"idValue", "id&idField=x"}, {"pkg", "com.game&x=1"}, {"app_id", "eye 7"}};
  EXPECT_EQ(asked[0], expected) << "every value arrives whole, none starts a query value of its own";
  EXPECT_TRUE(Pack().IsPackB());
  EXPECT_TRUE(Pack().HasRealSet());
  EXPECT_TRUE(Pack().IsValiding());

  // While validating, the check is not asked again.
  Pack().GetConversionData();
  Settle();
  EXPECT_EQ(server_.Asked(PackSwitch::CHECK_PATH).size(), 1u);
}

TEST_F(PackSwitchTest, AnAnswerThatDecidesNothingLeavesEveryStoredValue) {
  struct Case {
    const char* name;
    int status;
    const char* body;
    bool realSet;
  };
  const Case cases[] = {
      {"another code: organic, but decided", 200, R"({"code":40400})", true},
      {"error status", 500, R"({"code":10000})", false},
      {"not JSON", 200, "<html>", false},
      {"no code", 200, R"({"msg":"busy"})", false},
      {"a code that is not an integer", 200, R"({"code":"10000"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prefs::DeleteKey(PackSwitch::REAL_SET_KEY);
    server_.Answer(PackSwitch::CHECK_PATH, c.status, c.body);
    Pack().GetConversionData();
    Settle();
    EXPECT_FALSE(Pack().IsPackB());
    EXPECT_FALSE(Prefs::GetBool(PackSwitch::VALIDATING_KEY));
    EXPECT_EQ(Pack().HasRealSet(), c.realSet);
  }
}

TEST_F(PackSwitchTest, WithoutAnAdvertisingIdNoCheckIsSent) {
  adId_.clear();
  Pack().GetConversionData();
  Settle();
  EXPECT_TRUE(server_.Asked(PackSwitch::CHECK_PATH).empty());
}

TEST_F(PackSwitchTest, TheConfirmIsFirstSentAtTheNeededSpinAndEndsValidation) {
  StartValidating();
  Pack().ConversionConfirm();
  Pack().ConversionConfirm();
  Settle();
  EXPECT_EQ(Confirms(), 0u);
  EXPECT_EQ(Pack().ConfirmConversionNum(), 2);

  server_.Answer(PackSwitch::CONFIRM_PATH, 200, kConverted);
  Pack().ConversionConfirm();
  Settle();
  const auto asked = server_.Asked(PackSwitch::CONFIRM_PATH);
  ASSERT_EQ(asked.size(), 1u);
  const auto uuid = asked[0].find("uuid");
  ASSERT_NE(uuid, asked[0].end());
  EXPECT_EQ(uuid->second, Pack().UUID());
  EXPECT_EQ(asked[0].find("notice")->second, "true");
  EXPECT_EQ(asked[0].find("idValue")->second, adId_);
  EXPECT_FALSE(Pack().IsValiding());
  EXPECT_TRUE(Pack().IsPackB()) << "the edition stays";

  Pack().ConversionConfirm();
  Settle();
  EXPECT_EQ(Confirms(), 1u);
  EXPECT_EQ(Pack().ConfirmConversionNum(), 3);
}

TEST_F(PackSwitchTest, AConfirmThatIsNotAcceptedIsSentAgainAtTheNextSpin) {
  StartValidating();
  for (int i = 0; i < 2; ++i) Pack().ConversionConfirm();
  const std::pair<int, const char*> refusals[] = {{500, ""}, {200, "not json"}, {200, R"({"code":40400})"}};
  std::size_t sent = 0;
  for (const auto& [status, body] : refusals) {
    server_.Answer(PackSwitch::CONFIRM_PATH, status, body);
    Pack().ConversionConfirm();
    Settle();
    EXPECT_EQ(Confirms(), ++sent);
    EXPECT_TRUE(Pack().IsValiding());
  }
}

TEST_F(PackSwitchTest, ValidationStopsAfterTheFirstDayWhateverIsStored) {
  StartValidating();
  days_ = 1;
  EXPECT_FALSE(Pack().IsValiding());
  EXPECT_TRUE(Prefs::GetBool(PackSwitch::VALIDATING_KEY));
  for (int i = 0; i < 5; ++i) Pack().ConversionConfirm();
  Settle();
  EXPECT_EQ(Confirms(), 0u);
  EXPECT_EQ(Pack().ConfirmConversionNum(), 0);
}

TEST_F(PackSwitchTest, TheInstallIdIsAGuidMadeOnceAndKept) {
  const std::string id = Pack().UUID();
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << id;
  EXPECT_EQ(Prefs::GetString(PackSwitch::UUID_KEY), id);
  PackSwitch::ResetForTests();
  EXPECT_EQ(Pack().UUID(), id);
}

TEST_F(PackSwitchTest, TheAdvertisingIdIsTheDevicesElseAKeptGeneratedOne) {
  PackSwitch::SetAdvertisingIdSource({});
  const std::string generated = Pack().AdvertisingId();
  EXPECT_EQ(generated.size(), 36u);
  EXPECT_EQ(Pack().AdvertisingId(), generated);
  ASSERT_TRUE(engine_->device().Set("advertisingId", "device-gaid"));
  EXPECT_EQ(Pack().AdvertisingId(), "device-gaid");
}

}  // namespace
