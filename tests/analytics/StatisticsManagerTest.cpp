#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analytics/AnalyticsFixture.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "core/Prefs.h"
#include "engine/device/DeviceProfile.h"

namespace {

using analytics_testing::AnalyticsTest;

class StatisticsManagerTest : public AnalyticsTest {};

std::vector<std::string> PropertyKeys(const nlohmann::ordered_json& properties) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : properties.items()) keys.push_back(key);
  return keys;
}

TEST_F(StatisticsManagerTest, KeepsTheTextsOfTheLastThreeEvents) {
  Sta().TrackOpen();
  Sta().TrackStageEnd();
  Sta().TrackWheel();
  EXPECT_EQ(std::vector<std::string>(Sta().LastEvents().begin(), Sta().LastEvents().end()),
            (std::vector<std::string>{"open", "stage_end(id:1)", "wheel(id:1)(type:1)"}));

  Sta().TrackShowPage("UI_Menu");
  EXPECT_EQ(std::vector<std::string>(Sta().LastEvents().begin(), Sta().LastEvents().end()),
            (std::vector<std::string>{"stage_end(id:1)", "wheel(id:1)(type:1)", "show_page(id:UI_Menu)"}));
  // Only the event's own properties make the text, numbers in their shortest form.
  Sta().TrackAdImpression("Interstitial", "pangle", 0.25, "game");
  EXPECT_EQ(Sta().LastEvents().back(), "ad_impression(type:game)(id:0)(para1:pangle)(para2:0.25)");
}

TEST_F(StatisticsManagerTest, EveryEventCarriesTheCommonPropertiesInOrder) {
  player->Gold = 1200;
  player->Cash = 340;
  player->Amazon = 5;
  player->PlayGameTimes = 7;
  player->ShowRvTimes = 2;
  player->ShowIvTimes = 3;
  player->GroupId = "A";
  player->IsCashUser = true;
  player->TotalGetCash = 900;
  LaterServices::Instance().cashMaxIndex = [] { return 4; };

  Sta().TrackShop(3, ShopCost::Cash);

  const sdk::AnalyticsEvent& shop = LastSent();
  EXPECT_EQ(shop.name, "shop");
  EXPECT_EQ(PropertyKeys(shop.properties),
            (std::vector<std::string>{"id", "type", "total_gold", "total_crash", "total_amazon", "total_gameplaytimes",
                                      "total_rv", "total_iv", "group_id", "real_user", "cash_user", "acc_cash",
                                      "cash_progress"}));
  EXPECT_EQ(shop.properties.dump(),
            R"({"id":3,"type":"花费Cash","total_gold":1200,"total_crash":340,"total_amazon":5,)"
            R"("total_gameplaytimes":7,"total_rv":2,"total_iv":3,"group_id":"A","real_user":0,"cash_user":1,)"
            R"("acc_cash":900,"cash_progress":4})");
}

TEST_F(StatisticsManagerTest, TwentyPressesWithoutProgressReportOneStuckInterface) {
  Sta().TrackOpen();
  Sta().TrackShowPage("UI_Menu");
  for (int i = 0; i < 19; ++i) Sta().CountTouch();
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"open", "show_page"}));
  EXPECT_TRUE(player->RealPlayGame);  // the first press marks a real player

  Sta().CountTouch();
  const sdk::AnalyticsEvent bug = LastSent();
  EXPECT_EQ(bug.name, "maybe_bug");
  EXPECT_EQ(bug.properties["id"], "20260314093000");
  EXPECT_EQ(bug.properties["type"], "open||show_page(id:UI_Menu)||");

  Sta().CountTouch();  // the report stays open: no second one
  EXPECT_EQ(Sent().size(), 3u);

  Sta().TrackShowPage("UI_Shop");
  Sta().MarkProgress();
  const sdk::AnalyticsEvent recover = LastSent();
  EXPECT_EQ(recover.name, "bug_recover");
  EXPECT_EQ(recover.properties["id"], bug.properties["id"]);
  // The stuck-interface events never join the last events.
  EXPECT_EQ(recover.properties["type"], "open||show_page(id:UI_Menu)||show_page(id:UI_Shop)||");

  Sta().MarkProgress();  // nothing more to close
  EXPECT_EQ(SentNames().back(), "bug_recover");
  EXPECT_EQ(Sent().size(), 5u);
  EXPECT_EQ(Sta().TouchCount(), 0);
}

size_t SentCount(std::string_view name) { return sdk::AnalyticsSdk::Instance().RecentNamed(name).size(); }

TEST_F(StatisticsManagerTest, PackBIsReportedOncePerInstallationAndOnlyAfterSetUp) {
  Sta().TrackPackB();
  EXPECT_EQ(SentCount("packb"), 0u);
  EXPECT_FALSE(Sta().HasSetPackB());

  Sta().InitAnalytics();
  Sta().TrackPackB();
  Sta().TrackPackB();
  EXPECT_EQ(SentCount("packb"), 1u);
  EXPECT_EQ(Prefs::GetInt(StatisticsManager::PACK_B_KEY), 1);
  EXPECT_EQ(Queued().back(), "pack_b");

  // The next start of the same installation.
  StatisticsManager::ResetForTests();
  Sta().InitAnalytics();
  Sta().TrackPackB();
  EXPECT_EQ(SentCount("packb"), 1u);
}

TEST_F(StatisticsManagerTest, AdEventsSayWhichKindOfAdInTheirId) {
  struct Case {
    std::string adType;
    int id;
  };
  for (const Case& c : std::vector<Case>{{"RewardedVideo", 1}, {"Interstitial", 0}, {"Banner", 3}}) {
    SCOPED_TRACE(c.adType);
    Sta().TrackAdRevenue(c.adType, "applovin", "game", 0.02, "unit-7");
    const sdk::AnalyticsEvent& revenue = LastSent();
    EXPECT_EQ(revenue.name, "ad_imp");
    EXPECT_EQ(revenue.properties["id"], c.id);
    const std::vector<std::string> keys = PropertyKeys(revenue.properties);
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 10),
              (std::vector<std::string>{"NetworkFirmId", "NetworkPlacementId", "Revenue", "TopOnPlacementId", "ad_type",
                                        "Currency", "type", "id", "para1", "para2"}));
    EXPECT_EQ(revenue.properties["Currency"], "USD");
    EXPECT_EQ(revenue.properties["para2"], 0.02);

    Sta().TrackAdClose(c.adType, "applovin", 0.02, "game");
    EXPECT_EQ(LastSent().properties["id"], c.id);
  }
  Sta().TrackAdResult(true, "wheel", false);
  EXPECT_EQ(LastSent().name, "noads");
  Sta().TrackAdResult(false, "wheel", true);
  EXPECT_EQ(LastSent().name, "ad");
  EXPECT_EQ(LastSent().properties["id"], 0);
}

TEST_F(StatisticsManagerTest, GameCountersRiseWithTheirEvents) {
  struct Case {
    std::string name;
    std::function<void()> track;
    nlohmann::ordered_json id, type;
    std::function<int()> counter;
    int counterAfter;
  };
  player->PlayGameTimes = 6;
  player->GetGiftTimes = 2;
  player->GiveawaysPlayCount = 4;
  const std::vector<Case> cases = {
      {"giveaways", [] { Sta().TrackGiveaways(); }, 4, nullptr, [this] { return player->GiveawaysPlayCount; }, 5},
      {"ninebox", [] { Sta().TrackNineBox(); }, 1, nullptr, [this] { return player->SendOpenBoxTimes; }, 1},
      {"fourbox", [] { Sta().TrackFourBox(); }, 2, 1, [this] { return player->OpenGiftBoxTimes; }, 1},
      {"wheel", [] { Sta().TrackWheel(); }, 6, 1, [this] { return player->WheelPlayCount; }, 1},
      {"enter_ninebox", [] { Sta().TrackEnterNineBox(); }, 6, 1, [this] { return player->TotalShowDrawBoxTime; }, 1},
      {"leave_ninebox", [] { Sta().TrackLeaveNineBox(3); }, 6, "第1次遇到，开了3个箱子",
       [this] { return player->TotalShowDrawBoxTime; }, 1},
      {"enter_fourbox", [] { Sta().TrackEnterFourBox(); }, 6, 2, [this] { return player->GetGiftTimes; }, 2},
      {"stage_end", [] { Sta().TrackStageEnd(); }, 7, nullptr, [this] { return player->PlayGameTimes; }, 7},
      {"energy", [] { Sta().TrackEnergy(EnergySource::Cash); }, 7, "花Cash买体力", nullptr, 0},
      {"piggybank", [] { Sta().TrackPiggyBank(PiggyBankOpenBy::RewardedVideo); }, 7, "看RV打开小猪", nullptr, 0},
      {"test_ninebox_canopen", [] { Sta().TrackTestNineBoxCanOpen(4); }, 1, 4, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.track();
    const sdk::AnalyticsEvent& event = LastSent();
    EXPECT_EQ(event.name, c.name);
    EXPECT_EQ(event.properties["id"], c.id);
    if (!c.type.is_null()) {
      EXPECT_EQ(event.properties["type"], c.type);
    }
    if (c.counter) {
      EXPECT_EQ(c.counter(), c.counterAfter);
    }
  }
  // The play counter is raised before the common properties are read.
  EXPECT_EQ(sdk::AnalyticsSdk::Instance().RecentNamed("stage_end").back().properties["total_gameplaytimes"], 7);

  Sta().TrackLeaveFourBox(2);
  EXPECT_EQ(LastSent().properties["type"], "第2次遇到，开了2个箱子");
  EXPECT_EQ(LastSent().properties["result"], 2);
}

// The event's own properties: everything before the eleven common ones.
nlohmann::ordered_json OwnProperties(const nlohmann::ordered_json& properties) {
  constexpr size_t kCommon = 11;
  nlohmann::ordered_json own = nlohmann::ordered_json::object();
  const size_t count = properties.size() > kCommon ? properties.size() - kCommon : 0;
  size_t i = 0;
  for (const auto& [key, value] : properties.items())
    if (i++ < count) own[key] = value;
  return own;
}

TEST_F(StatisticsManagerTest, EachOperationSendsItsParametersAndItsAttributionEvents) {
  struct Case {
    std::string name;
    std::function<void()> track;
    std::string own;                  // the event's own properties, as JSON
    std::vector<std::string> queued;  // the attribution names it adds
  };
  player->TotalSpinTimes = 12;
  player->TotalShowDrawBoxTime = 2;
  player->PlayGameTimes = 9;
  const std::vector<Case> cases = {
      {"ad_inventory", [] { Sta().TrackAdInventory("Interstitial"); }, R"({"ad_type":"Interstitial"})", {}},
      {"ad_impression", [] { Sta().TrackAdImpression("Banner", "admob", 0.5, "横幅,game"); },
       R"({"type":"横幅,game","id":3,"para1":"admob","para2":0.5})", {}},
      {"ad_impression", [] { Sta().TrackAdImpression("RewardedVideo", "admob", 0.5, "p"); },
       R"({"type":"p","id":1,"para1":"admob","para2":0.5})", {}},
      {"ad_click", [] { Sta().TrackAdClick("Banner", "admob", 0.0, "p"); },
       R"({"type":"p","id":3,"para1":"admob","para2":0.0})", {}},
      {"ad_close", [] { Sta().TrackAdClose("RewardedVideo", "admob", 0.5, "p"); },
       R"({"type":"p","id":1,"para1":"admob","para2":0.5})", {"ad_close", "rv_close"}},
      {"ad", [] { Sta().TrackAdResult(true, "p", true); }, R"({"id":1,"type":"p"})", {"ad_result", "rv_result"}},
      {"noads", [] { Sta().TrackAdResult(false, "p", false); }, R"({"id":0,"type":"p"})",
       {"ad_result", "iv_result"}},
      {"start_ad", [] { Sta().TrackStartAd(true, "获得更多体力"); }, R"({"id":1,"type":"获得更多体力"})",
       {"ad_start", "rv_start"}},
      {"start_ad", [] { Sta().TrackStartAd(false, "从后台返回插屏"); }, R"({"id":0,"type":"从后台返回插屏"})",
       {"ad_start", "iv_start"}},
      {"iv_request", [] { Sta().TrackIvRequest("p"); }, R"({"id":0,"type":"p"})", {}},
      {"show_page2", [] { Sta().TrackShowPage2(RewardType::Amazon); }, R"({"id":"Amazon"})", {}},
      {"close_page", [] { Sta().TrackClosePage("UI_Wheel"); }, R"({"id":"UI_Wheel"})", {}},
      {"newbie_page", [] { Sta().TrackNewbiePage(); }, "{}", {"newbie_page"}},
      {"fb_click", [] { Sta().TrackFbClick(); }, "{}", {}},
      {"fb_ok", [] { Sta().TrackFbOk(); }, "{}", {}},
      {"newbie_id", [] { Sta().TrackNewbieId("Paypal"); }, R"({"id":"Paypal"})", {}},
      {"redeem", [] { Sta().TrackRedeem(2, CashOutKind::Amazon); }, R"({"id":2,"type":"Amazon"})", {}},
      {"done_redeem", [] { Sta().TrackDoneRedeem("完成审核阶段1", CashOutKind::Gold); },
       R"({"id":"完成审核阶段1","type":"Gold"})", {}},
      {"pre_redeem_task", [] { Sta().TrackPreRedeemTask(1, CashOutKind::Cash); }, R"({"id":1,"type":"Cash"})", {}},
      {"dead_redeem", [] { Sta().TrackDeadRedeem(3, CashOutKind::Cash); }, R"({"id":3,"type":"Cash"})", {}},
      {"show_h5", [] { Sta().TrackShowH5("ym", 2); }, R"({"id":"ym","type":"icon2"})", {}},
      {"click_h5", [] { Sta().TrackClickH5("ym", 0); }, R"({"id":"ym","type":"icon0"})", {}},
      {"leave_h5", [] { Sta().TrackLeaveH5("web", 5); }, R"({"id":"web","type":"icon5"})", {}},
      {"rv_h5", [] { Sta().TrackRvH5("ym", "p", 0.05); }, R"({"id":"ym","type":"p","para2":0.05})", {}},
      {"rv_h5_close", [] { Sta().TrackRvH5Close("ym", "p", 0.05); }, R"({"id":"ym","type":"p","para2":0.05})", {}},
      {"every_spin", [] { Sta().TrackEverySpin(); }, R"({"id":12})", {}},
      {"test_ninebox_open", [] { Sta().TrackTestNineBoxOpen(3); }, R"({"id":2,"type":3})", {}},
      {"energy", [] { Sta().TrackEnergy(EnergySource::WatchAd); }, R"({"id":9,"type":"看广告获得体力"})", {}},
      {"energy", [] { Sta().TrackEnergy(EnergySource::Gold); }, R"({"id":9,"type":"花金币买体力"})", {}},
      {"piggybank", [] { Sta().TrackPiggyBank(PiggyBankOpenBy::Gold); }, R"({"id":9,"type":"花金币打开小猪"})", {}},
      {"shop", [] { Sta().TrackShop(4, ShopCost::Gold); }, R"({"id":4,"type":"花费金币"})", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " " + c.own);
    AFEventManager::ResetForTests();  // an empty attribution queue for each case
    Af().LoadAfEvents();
    c.track();
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(LastSent().name, c.name);
    EXPECT_EQ(OwnProperties(LastSent().properties).dump(), c.own);
    EXPECT_EQ(Queued(), c.queued);
  }
}

TEST_F(StatisticsManagerTest, PackCMarksTheCashUserBeforeItIsSent) {
  Sta().TrackPackC();
  EXPECT_TRUE(player->IsCashUser);
  EXPECT_EQ(LastSent().name, "packc");
  EXPECT_EQ(LastSent().properties["cash_user"], 1);
}

TEST_F(StatisticsManagerTest, OpenWithAVpnReportsTheProxyThreeSecondsLater) {
  engine_.device().Set("androidSdk", "30");
  engine_.device().Set("vpn", "true");
  engine_.device().Set("country", "DE");
  LanguageManager::Instance().AdCountryCode = "FR";

  Sta().TrackOpen();
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"open"}));
  EXPECT_EQ(Queued(), (std::vector<std::string>{"game_open", "register", "proxy"}));

  TimerManager::Instance().Tick(2.9f);
  EXPECT_EQ(SentCount("proxy"), 0u);
  TimerManager::Instance().Tick(0.2f);
  ASSERT_EQ(SentCount("proxy"), 1u);
  EXPECT_EQ(LastSent().properties["id"], "DE");
  EXPECT_EQ(LastSent().properties["type"], "FR");
}

TEST_F(StatisticsManagerTest, OpenWithoutAVpnSendsNoProxy) {
  engine_.device().Set("androidSdk", "30");
  Sta().TrackOpen();
  EXPECT_EQ(Queued(), (std::vector<std::string>{"game_open", "register"}));
  TimerManager::Instance().Tick(5.0f);
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"open"}));
}

TEST_F(StatisticsManagerTest, SetUpSendsTheSuperAndUserPropertiesAndTheFirstUserEventOnce) {
  Sta().InitAnalytics();
  const sdk::AnalyticsSdk& analytics = sdk::AnalyticsSdk::Instance();
  EXPECT_TRUE(analytics.HasInstance());
  EXPECT_EQ(analytics.timeServer(), StatisticsManager::DEFAULT_TIME_SERVER);
  EXPECT_EQ(analytics.superProperties().dump(), R"({"channel":"GP","group_id":"A","app_version":")" +
                                                    GameConfig::ApplicationVersion() + R"("})");
  EXPECT_EQ(analytics.autoTrack(), static_cast<unsigned>(sdk::AnalyticsSdk::AllAutoTrack));
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"app_install", "app_start", "USER_FIRST"}));

  // A later start of the same installation sends the first-user event no more.
  StatisticsManager::ResetForTests();
  sdk::AnalyticsSdk::ResetForTests();
  Sta().InitAnalytics();
  EXPECT_EQ(SentNames(), (std::vector<std::string>{"app_start"}));
  EXPECT_TRUE(Sta().HasInit());
}

}  // namespace
