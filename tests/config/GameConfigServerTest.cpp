/*
 * Runs the configuration's server check against a real HTTP server on a loopback port. Each test
 * starts from the same shipped settings, sets the status and body to answer with, calls
 * CheckWithServer and runs engine frames so that the callback can be delivered. It then compares
 * the merged settings, or the list of service calls that the hooks recorded in order. The answer
 * and the recorded requests are shared between the test and the server's threads, so a mutex
 * guards them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "GameConfigFixture.h"
#include "config/GameConfig.h"
#include "core/Prefs.h"
#include "engine/log/PlatformLog.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

using config_test::GameConfigTest;
using engine::LogCapture;
using nlohmann::json;

namespace {

// The shipped settings every server test starts from.
const json kShipped = {
    {"bi_name", "slots & more"},
    {"confirm_conversion_need_count", 3},
    {"show_h5_forced", "ym"},
    {"ym_h5_country", "us"},
    {"ym_url", "https://shipped/ym"},
    {"show_h5_entrance", "wb"},
    {"wb_h5_country", "de"},
    {"show_h5_condition3", "ym_US_50_3_5_60"},
    {"libs", {{"max", {{"fb_rv_limit", "all_5"}}}}},
};

// A product-info back-end on a loopback port: answers every request with the
// status and body of the moment and keeps the biName values it was asked for.
class ProductServer {
 public:
  // The route is registered before the server starts, so an early request cannot find it missing.
  ProductServer() {
    server_.server().Get(std::string(GameConfig::PRODUCT_INFO_PATH), [this](const httplib::Request& req,
                                                                             httplib::Response& res) {
      // httplib runs this handler on a server thread while the test may change the answer or read
      // the records.
      std::lock_guard lock(mutex_);
      asked_.push_back(req.get_param_value("biName"));
      // An unescaped "&" in the product name would split the query and raise this count to 2.
      paramCount_ = req.params.size();
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    server_.Start();
  }
  void Answer(int status, std::string body) {
    std::lock_guard lock(mutex_);
    status_ = status;
    body_ = std::move(body);
  }
  std::string Url() const { return server_.Url(); }
  // Returns a copy made under the lock, so the caller can compare it without holding the mutex.
  std::vector<std::string> Asked() {
    std::lock_guard lock(mutex_);
    return asked_;
  }
  std::size_t ParamCount() {
    std::lock_guard lock(mutex_);
    return paramCount_;
  }

 private:
  LoopbackServer<> server_;
  std::mutex mutex_;
  int status_ = 200;
  std::string body_ = "{}";
  std::vector<std::string> asked_;
  std::size_t paramCount_ = 0;
};

class GameConfigServerTest : public GameConfigTest {
 protected:
  // Shipping has to precede the first Config() call, because that call reads the asset.
  GameConfigServerTest() {
    Ship(kShipped);
    // The added slash makes these requests also show that a base address ending in one still
    // reaches the registered path.
    GameConfig::SetProductServer(server_.Url() + "/");
    // The hooks capture this test and must not outlive it; the base class clears them when it is
    // destroyed.
    GameConfig::ServiceHooks& hooks = GameConfig::Hooks();
    hooks.startAttribution = [this] { calls_.push_back("start attribution"); };
    hooks.cancelAttributionTimer = [this] { calls_.push_back("cancel timer"); };
    // Reads the member at the time of the call, so a test can change the number between two
    // checks.
    hooks.rewardedAdsShown = [this] { return rewardedAds_; };
    hooks.switchToPackBByServer = [this] { calls_.push_back("pack B"); };
  }

  // Sends the check with `data` as the answer's "data" and runs frames until
  // its answer has been delivered. True when the callback ran.
  bool CheckWith(const json& data) { return CheckAnswering(200, json{{"data", data}}.dump()); }
  // The callback refers to a local flag, so the answer has to be delivered inside Settle, before
  // this returns. A false result means the check never completed, which the non-JSON case expects.
  bool CheckAnswering(int status, std::string body) {
    server_.Answer(status, std::move(body));
    bool done = false;
    Config().CheckWithServer([&done] { done = true; });
    Settle();
    return done;
  }
  // Waits for the answers in flight, then lets the frames deliver them.
  void Settle() {
    // Waiting covers only the network part. The callback runs inside a frame, so without the
    // frames below it would stay pending.
    EXPECT_TRUE(engine_->http().WaitUntilIdle(5));
    for (int i = 0; i < 3; ++i) engine_->RunFrame(1.f / 60);
  }

  ProductServer server_;
  std::vector<std::string> calls_;
  int rewardedAds_ = 0;
};

TEST_F(GameConfigServerTest, AsksForTheProductByItsEncodedName) {
  ASSERT_TRUE(CheckWith(json::object()));
  // httplib decodes the query value, so getting the original name back shows that the encoding can
  // be reversed.
  EXPECT_EQ(server_.Asked(), std::vector<std::string>{"slots & more"});
  EXPECT_EQ(server_.ParamCount(), 1u) << "the name's \"&\" does not start a second query value";
}

TEST_F(GameConfigServerTest, TheAnswerOverridesTheShippedValues) {
  // The count is sent as text, and the limits sit under "max" directly instead of under "libs" as
  // in the shipped settings.
  ASSERT_TRUE(CheckWith({{"confirm_conversion_need_count", "5"},
                         {"max", {{"fb_rv_limit", "us_2,de_x"}}},
                         {"show_h5_forced", "GM"},
                         {"gm_h5_country", "br"},
                         {"gm_url_br", "https://server/gm/br"},
                         {"show_h5_entrance", "wb,ym"},
                         {"wb_h5_country", "fr"},
                         {"wb_url", "https://server/wb"},
                         {"show_h5_condition3", "gm_BR_10_1_1_0,gm_BR_90_1_1_0"}}));
  const GameConfig& config = Config();
  EXPECT_EQ(config.ConfirmConversionNeedCount, 5);
  // us_2 gives US the limit 2 and de_x is dropped for lack of an integer. The shipped ALL limit is
  // gone too, because a valid new list replaces the map instead of being merged.
  EXPECT_EQ(config.max.FbLimits, (std::map<std::string, int>{{"US", 2}}));
  EXPECT_EQ(config.h5Config.ShowH5Force, std::vector<std::string>{"gm"});
  EXPECT_EQ(config.h5Config.ShowH5Entrance, (std::vector<std::string>{"wb", "ym"}));
  // Countries and addresses are updated in place: replaced or added, never
  // removed; an entrance kind keeps the country list it had.
  EXPECT_EQ(config.h5Config.H5Country,
            (std::map<std::string, std::vector<std::string>>{{"gm", {"BR"}}, {"wb", {"DE"}}, {"ym", {"US"}}}));
  // gm_url_br is taken because gm is now forced and lists BR. The address of ym stays although gm
  // replaced it in the forced list.
  EXPECT_EQ(config.h5Config.H5Url, (std::map<std::string, std::string>{{"gm_br", "https://server/gm/br"},
                                                                       {"wb", "https://server/wb"},
                                                                       {"ym", "https://shipped/ym"}}));
  // One valid rule is enough to replace the whole shipped set, so the US rules are gone and only
  // BR is left.
  ASSERT_EQ(config.h5Config.AdH5Datas.size(), 1u);
  const std::vector<AdH5Rule>& br = config.h5Config.AdH5Datas.at("BR");
  ASSERT_EQ(br.size(), 2u);
  // Both rules have the same AdTimes of 1, so the higher NeedEcpm goes first: 90 before 10, the
  // reverse of the order sent.
  EXPECT_EQ(br[0].NeedEcpm, 90);
  EXPECT_EQ(br[1].NeedEcpm, 10);
}

TEST_F(GameConfigServerTest, AnAnswerWithoutValidRulesKeepsTheShippedOnes) {
  // The first rule has x where a number belongs and the second splits into three parts instead of
  // six. Likewise xx has no separator and br_y no number, so both lists end up empty and the
  // shipped ones stay.
  ASSERT_TRUE(CheckWith({{"show_h5_condition3", "ym_US_x_1_1_1,too_few_parts"},
                         {"max", {{"fb_rv_limit", "xx,br_y"}}},
                         {"confirm_conversion_need_count", "many"},
                         {"show_h5_forced", ""}}));
  const GameConfig& config = Config();
  ASSERT_EQ(config.h5Config.AdH5Datas.count("US"), 1u);
  EXPECT_EQ(config.h5Config.AdH5Datas.at("US").front(), (AdH5Rule{"ym", "US", 50, 3, 5, 60}));
  EXPECT_EQ(config.max.FbLimits, (std::map<std::string, int>{{"ALL", 5}}));
  EXPECT_EQ(config.ConfirmConversionNeedCount, 3);
  EXPECT_EQ(config.h5Config.ShowH5Force, std::vector<std::string>{"ym"});
}

TEST_F(GameConfigServerTest, TheAttributionSwitchDecidesWhenTheSdkStarts) {
  struct Case {
    const char* name;
    json data;
    int rewardedAds;
    std::vector<std::string> calls;
  };
  // With the switch on, the timer is cancelled in both rows, and attribution starts at once only
  // where rewarded ads have been shown. Without the switch, or with it off, attribution starts and
  // the timer is left alone.
  const Case cases[] = {
      {"no switch", json::object(), 0, {"start attribution"}},
      {"off", {{"af_rv_switch", "off"}}, 0, {"start attribution"}},
      {"on, no rewarded ad yet", {{"af_rv_switch", "on"}}, 0, {"cancel timer"}},
      {"on, a rewarded ad seen", {{"af_rv_switch", "on"}}, 2, {"cancel timer", "start attribution"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All rows share one fixture, so the calls of the previous row have to go first.
    calls_.clear();
    rewardedAds_ = c.rewardedAds;
    ASSERT_TRUE(CheckWith(c.data));
    EXPECT_EQ(calls_, c.calls);
  }
}

TEST_F(GameConfigServerTest, AListedVersionMovesTheInstallToPackB) {
  struct Case {
    const char* name;
    std::string appVersion;
    std::string listed;
    bool alreadyPackB;
    bool moved;
  };
  // Matching is by contained text: 1.3 occurs inside 1.3.0 and so counts as listed. An empty
  // version would be contained in every list by that rule, and the last row requires that it does
  // not match.
  const Case cases[] = {
      {"listed", "1.3.0", "1.2.0,1.3.0", false, true},
      {"contained in a listed one", "1.3", "1.2.0,1.3.0", false, true},
      {"not listed", "1.4.0", "1.2.0,1.3.0", false, false},
      {"empty list", "1.3.0", "", false, false},
      {"already in pack B", "1.3.0", "1.3.0", true, false},
      {"no application version", "", "1.3.0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    GameConfig::SetApplicationVersion(c.appVersion);
    // Written for every row, false included, so that the row already in pack B does not affect the
    // one after it.
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, c.alreadyPackB);
    ASSERT_TRUE(CheckWith({{"af_rv_switch", "on"}, {"packb_version", c.listed}}));
    // Only the pack B entries are counted, because the attribution switch adds a call of its own
    // to the list.
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "pack B"), c.moved ? 1 : 0);
  }
}

TEST_F(GameConfigServerTest, AFailedRequestStillCompletesAndANonJsonAnswerDoesNot) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool completes;
    const char* logged;
  };
  // An error status discards even a well-formed body: the 9 in the first row must not replace the
  // shipped 3. Only the body that is not JSON leaves the callback uncalled.
  const Case cases[] = {
      {"error status", 500, R"({"data":{"confirm_conversion_need_count":9}})", true, "status 500"},
      {"not found", 404, "no such product", true, "status 404"},
      {"no data member", 200, R"({"code":404})", true, nullptr},
      {"not JSON", 200, "<html>busy</html>", false, "not JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    calls_.clear();
    LogCapture log;
    EXPECT_EQ(CheckAnswering(c.status, c.body), c.completes);
    // A null text means that no particular message is required, not that the log must be empty.
    if (c.logged) {
      EXPECT_TRUE(log.Contains(c.logged));
    }
    EXPECT_FALSE(log.Contains("busy")) << "the answer is not echoed";
    EXPECT_EQ(Config().ConfirmConversionNeedCount, 3);
    // A missing "data" differs from an empty one: with an empty object attribution starts, here no
    // hook is called.
    EXPECT_TRUE(calls_.empty()) << "nothing else changes";
  }
}

TEST_F(GameConfigServerTest, NoConnectionStillCompletes) {
  // The request is meant to fail while connecting, before there is any status; the callback must
  // run all the same.
  GameConfig::SetProductServer("http://127.0.0.1:1");
  bool done = false;
  Config().CheckWithServer([&done] { done = true; });
  Settle();
  EXPECT_TRUE(done);
  EXPECT_EQ(Config().ConfirmConversionNeedCount, 3);
}

TEST_F(GameConfigServerTest, WithoutAServerNothingIsSentAndTheCheckCompletesOnTheNextFrame) {
  // Replaces the address set by the fixture's constructor.
  GameConfig::SetProductServer("");
  bool done = false;
  Config().CheckWithServer([&done] { done = true; });
  EXPECT_FALSE(done) << "the start sequence finishes first, as with an answer";
  // One frame is enough, with no wait for the HTTP client, because no request was made.
  engine_->RunFrame(1.f / 60);
  EXPECT_TRUE(done);
  EXPECT_TRUE(server_.Asked().empty());
}

}  // namespace
