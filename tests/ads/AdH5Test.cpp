// H5 pages in pack B against a back-end serving them: the ad page that
// stands in for a rewarded video (its four offer tests, the countdown, the
// reward on close, the daily counts), the page events (a store or chat link
// goes back and opens outside, a failing page goes back), and the entrance
// page behind the floating button.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "AdFixture.h"
#include "ads/AdH5Manager.h"
#include "ads/H5PageView.h"
#include "ads/IAdH5Offer.h"
#include "ads/UI_AdH5.h"
#include "ads/WebviewBtnUI.h"
#include "ads/WebviewManager.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "core/Prefs.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/android/UrlOpener.h"
#include "sdk/webview/WebView.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"

namespace {

using ads_testing::AdTest;
using ads_testing::Counter;

// Kind, NeedEcpm, AdTimes, PerDayShowTimes, Cd; the country is set where it is used.
AdH5Rule AdH5TestRule(const std::string& type, int needEcpm, int adTimes, int perDay, int cd) {
  return AdH5Rule{type, "", needEcpm, adTimes, perDay, cd};
}

const std::string kStoreLink = "https://play.google.com/store/apps/details?id=com.slots.luckyreels";
const std::string kChatLink = "zalo://conversation?id=42";

// The shipped pages and a chat page, served by the back-end on a free port.
class H5PageServer {
 public:
  // The copy in a fresh folder lets chat.html be added beside the shipped pages without touching
  // the source tree. The order matters: pages on disk, then store, server and bound port, and the
  // thread last, since it runs the server through `this`.
  H5PageServer() : mFolder(engine::testing::FreshTempDir("h5pages")) {
    const auto pages = mFolder / "pages";
    std::filesystem::create_directories(pages);
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets/h5"))
      std::filesystem::copy_file(file.path(), pages / file.path().filename());
    // The stream is a temporary: it closes, and so writes the page out, at the end of this
    // statement. The refresh after 0 seconds sends the view on to the chat link without a tap.
    std::ofstream(pages / "chat.html") << "<title>Talk to us</title>"
                                          "<meta http-equiv=\"refresh\" content=\"0; url=" << kChatLink << "\">";
    mStore = backend::OpenStore("sqlite:" + (mFolder / "backend.sqlite").string());
    backend::ServerOptions options;
    options.threads = 2;
    options.pagesDir = pages;
    mServer = std::make_unique<backend::BackendServer>(*mStore, options);
    // Port 0 makes the system pick the port, so test runs side by side do not collide. Page()
    // needs the number returned here, so the bind must come before a rule is given an address.
    mPort = mServer->Bind("127.0.0.1", 0);
    mThread = std::thread([this] { mServer->Run(); });
  }
  // Stop comes first because join waits for Run to return. The join must happen before the members
  // go, since destroying a std::thread that is still joinable ends the process. The members then
  // go in reverse order, the server before the store it was built on.
  ~H5PageServer() {
    mServer->Stop();
    mThread.join();
    std::error_code ignored;
    // The error_code form does not throw on a failed removal; an exception leaving a destructor
    // would end the whole test run.
    std::filesystem::remove_all(mFolder, ignored);
  }
  std::string Page(const std::string& name) const {
    return "http://127.0.0.1:" + std::to_string(mPort) + "/h5/" + name;
  }

 private:
  std::filesystem::path mFolder;
  std::unique_ptr<backend::BackendStore> mStore;
  std::unique_ptr<backend::BackendServer> mServer;
  int mPort = 0;
  std::thread mThread;
};

// Each test has its own page server, as pages_ is built with the fixture. Rules take effect when
// the pages are set up, so a test writes them before StartInPackB, or calls startWebViews and
// Settle after changing them in a running game.
class AdH5Test : public AdTest {
 protected:
  // The runtime is shared by the whole process: without the reset, links opened by an earlier test
  // would show up in Intents(). The configuration is shared too, so it is copied here and put back
  // by the destructor.
  AdH5Test() : savedH5_(GameConfig::Instance().h5Config) { sdk::AndroidRuntime::ResetForTests(); }
  ~AdH5Test() override { GameConfig::Instance().h5Config = savedH5_; }

  H5Config& H5() { return GameConfig::Instance().h5Config; }

  // One ad kind "a" for US with its page, and the rule.
  void OneAdRule(const std::string& page, AdH5Rule rule) {
    // Starting from an empty configuration leaves exactly one kind, so no second page can answer
    // an offer. An ad page's address is kept under "ad_" plus its type, an entrance page's under
    // the bare type. `rule` is a copy, so setting its country leaves the caller's alone.
    H5() = {};
    H5().ShowH5Force = {rule.Type};
    H5().H5Country[rule.Type] = {"US"};
    H5().H5Url["ad_" + rule.Type] = pages_.Page(page) + "?gaid={0}";
    rule.Country = "US";
    H5().AdH5Datas["US"] = {rule};
  }

  // Started in pack B in `country`, past the loading window, pages loaded.
  void StartInPackB(const std::string& country = "US") {
    // Both settings are saved before Start so that the launch finds them. Start moves game time,
    // but the pages come over real HTTP from another thread, so Settle is needed before IsLoaded()
    // can be relied on.
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Prefs::SetString(LanguageManager::COUNTRY_CODE_KEY, country);
    Start();
    Settle();
  }
  // Until the pages' requests (and the loads they lead to) have answered.
  void Settle() {
    // One wait is not enough: the frames after an answer hand it to the game, which may then start
    // another request. The fixed number of rounds keeps a page that never stops loading from
    // hanging the test.
    for (int i = 0; i < 8; ++i) {
      engine_.http().WaitUntilIdle(5);
      Frames(2);
    }
  }

  // Pack B with one entrance page: "game", for US players, at `page`.
  void StartWithGameEntrance(const std::string& page) {
    H5() = {};
    H5().ShowH5Entrance = {"game"};
    H5().H5Country["game"] = {"US"};
    H5().H5Url["game"] = page;
    StartInPackB();
  }

  // This hides AdTest::Manager(): in these tests Manager() is the H5 page manager, not the
  // AdManager of the mediation ads.
  AdH5Manager& Manager() { return *AdH5Manager::Instance(); }
  sdk::WebView* AdView() { return Manager().mPage.View(); }
  // The callback holds a pointer to `paid`, which must outlive the page's close. "test,game" is
  // description and placement in one string, so a report such as TrackRvH5(a,test,game,0.08) has
  // three arguments, not four.
  bool Offer(Counter& paid, bool force) {
    return IAdH5Offer::Current()->TryShowH5Ad(paid.Callback(), "test,game", force);
  }
  UI_AdH5* Window() { return dynamic_cast<UI_AdH5*>(UIManager::Instance().GetWindow("UI_AdH5")); }
  // The window must be open, as Window() is null otherwise. A failed ASSERT leaves just this
  // helper, not the calling test. The frames let the window finish closing.
  void TapClose() {
    engine::GameObject* close = Window()->gameObject().Find("Image/Button");
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*close, &failure)) << failure;
    Frames(30);
  }
  std::vector<std::string> Intents() {
    std::vector<std::string> urls;
    for (const auto& intent : sdk::AndroidRuntime::Instance().Intents()) urls.push_back(intent.data);
    return urls;
  }

  H5PageServer pages_;

 private:
  H5Config savedH5_;
};

TEST_F(AdH5Test, NoPageForACountryWithoutRulesOrWithAnEmptyForcedList) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 0, 3, 0));
  StartInPackB("DE");
  const auto expectNoPage = [this](const char* why) {
    Counter paid;
    EXPECT_FALSE(Manager().CurData.has_value()) << why;
    EXPECT_FALSE(Manager().IsLoaded()) << why;
    EXPECT_FALSE(Offer(paid, true)) << why;
    EXPECT_EQ(AdView(), nullptr) << why;
  };
  expectNoPage("a country without rules");
  // The country is still DE here. The switch to US would match the rule and bring up a page, so
  // its absence can be put down to the empty list.
  H5().ShowH5Force.clear();
  LanguageManager::Instance().SetCountryCode("US");  // the country's hook sets the pages up again
  Settle();
  expectNoPage("an empty forced list");
}

TEST_F(AdH5Test, AVideoWorthMoreThanTheRuleIsPreferredUntilTheOfferIsForcedAndTheClosePays) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 0, 3, 0));
  // Revenue is per show: 0.1 * 1000 = 100, above the rule's 80, so the unforced offer below yields
  // to the video and the forced one does not. It is set before the start, when the video loads.
  Scenario().revenue = 0.1;  // the rewarded video that loads is worth eCPM 100
  StartInPackB();
  ASSERT_TRUE(Manager().IsLoaded());
  EXPECT_EQ(AdView()->page().title, "Lucky Reels Bonus");
  const int watched = data().WatchAdTimes;
  const int shown = data().ShowRvTimes;

  EXPECT_DOUBLE_EQ(Manager().mNextAdEcpm, 100) << "handed over when the video loaded";
  // One counter serves the refused and the accepted offer, so the single run after the close also
  // proves that the refusal paid nothing.
  Counter paid;
  EXPECT_FALSE(Offer(paid, false));
  EXPECT_FALSE(IsOpen("UI_AdH5"));
  ASSERT_TRUE(Offer(paid, true));
  Frames(30);
  EXPECT_TRUE(IsOpen("UI_AdH5"));
  EXPECT_TRUE(AdView()->visible());
  EXPECT_TRUE(AdService::RvShowing);
  EXPECT_EQ(data().ShowRvTimes, shown + 1);
  EXPECT_EQ(paid.runs, 0) << "paid on close, not on show";
  // The page is reported at the rule's own worth, 80 / 1000 = 0.08, not at the 0.1 of the video it
  // replaced.
  for (const char* line : {"TrackAdResult(true,test,game,true)", "TrackRvH5(a,test,game,0.08)",
                           "TrackAdImpression(RewardedVideo,a,0.08,test,game)"})
    EXPECT_TRUE(HasReport(line)) << line;

  TapClose();
  EXPECT_EQ(paid.runs, 1);
  EXPECT_EQ(data().WatchAdTimes, watched + 1);
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_TRUE(AdService::IsRvBack);
  EXPECT_TRUE(HasReport("TrackRvH5Close(a,test,game,0.08)"));
  EXPECT_TRUE(HasReport("TrackAdClose(RewardedVideo,a,0.08,test,game)"));
  // The next page is on its way at once.
  Settle();
  EXPECT_TRUE(Manager().IsLoaded());
  EXPECT_EQ(AdH5Manager::GetTodayShowTimes("a"), 1);
}

TEST_F(AdH5Test, AnUnforcedOfferWaitsForThePlayerToHaveSeenEnoughAds) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 3, 5, 0));
  StartInPackB();
  ASSERT_TRUE(Manager().IsLoaded());
  Counter paid;
  // A default video brings 0.01, or eCPM 10, well under 80, so its worth cannot be what refuses
  // the offer here. The sum counts interstitials, rewarded videos and the ad now on offer.
  data().ShowIvTimes = 1;
  data().ShowRvTimes = 0;
  EXPECT_FALSE(Offer(paid, false)) << "1 + 0 + 1 < 3";
  data().ShowRvTimes = 1;
  EXPECT_TRUE(Offer(paid, false)) << "1 + 1 + 1 = 3";
}

TEST_F(AdH5Test, TheFourthShowOfADayIsRefusedAndTheNextDayCountsFromZero) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 0, 3, 0));
  StartInPackB();
  Counter paid;
  for (int show = 1; show <= 3; ++show) {
    SCOPED_TRACE(show);
    ASSERT_TRUE(Offer(paid, false));
    Frames(30);
    TapClose();
    // Without this wait the next offer could be refused for want of a loaded page and not for the
    // day's limit.
    Settle();
  }
  EXPECT_EQ(paid.runs, 3);
  EXPECT_EQ(AdH5Manager::GetTodayShowTimes("a"), 3);
  EXPECT_FALSE(Offer(paid, false));
  EXPECT_FALSE(Offer(paid, true)) << "the day's limit holds for a forced offer too";

  // Another kind's shows of the day end with the day too, whichever kind is asked first.
  H5().ShowH5Force.push_back("b");
  Prefs::SetInt(std::string(AdH5Manager::TODAY_H5_SHOW_TIMES_KEY) + "b", 2);

  clock().Advance(24 * 3600);
  LaterServices::Instance().startWebViews();
  Settle();
  // Asking for "a" first could mark the new day as begun and leave "b" with yesterday's 2, so both
  // are checked.
  EXPECT_EQ(AdH5Manager::GetTodayShowTimes("a"), 0);
  EXPECT_EQ(AdH5Manager::GetTodayShowTimes("b"), 0);
  EXPECT_TRUE(Offer(paid, false));
}

TEST_F(AdH5Test, TheCloseButtonAndTheBackKeyWaitForTheCountdown) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 0, 3, 5));
  StartInPackB();
  Counter paid;
  ASSERT_TRUE(Offer(paid, false));
  Frames(30);
  UI_AdH5* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->closeShown());
  const auto countdown = [&] {
    return window->gameObject().Find("Image/Bg/Text")->GetComponent<engine::Text>()->text();
  };
  // 30 frames are half a second, so about 4.5 s are left and the text still reads 5. Another 30
  // frames and Seconds(2) make the 3 s noted below, and 5 - 3 = 2.
  EXPECT_EQ(countdown(), "5");
  EXPECT_FALSE(AdView()->backButtonEnabled());
  AdView()->PressBackKey();
  Frames(30);
  EXPECT_TRUE(IsOpen("UI_AdH5")) << "the back key waits for the close button";
  Seconds(2);
  EXPECT_EQ(countdown(), "2");  // 3 s after the opening

  Seconds(3);
  EXPECT_TRUE(window->closeShown());
  EXPECT_FALSE(window->gameObject().Find("Image/Bg")->activeSelf());
  EXPECT_TRUE(AdView()->backButtonEnabled());
  AdView()->PressBackKey();  // nothing to go back to: the page asks to close
  Frames(30);
  EXPECT_FALSE(IsOpen("UI_AdH5"));
  EXPECT_EQ(paid.runs, 1);
}

TEST_F(AdH5Test, AClockSetBackWhileThePageShowsWaitsNoLongerThanTheCountdown) {
  OneAdRule("offer.html", AdH5TestRule("a", 80, 0, 3, 5));
  StartInPackB();
  Counter paid;
  ASSERT_TRUE(Offer(paid, false));
  Frames(30);
  UI_AdH5* window = Window();
  ASSERT_NE(window, nullptr);
  // About 2.5 s of the 5 have passed. Measured against a fixed end time, the step back would add
  // 365 days to the wait; the text must instead read no more than 5, and the button must be there
  // five seconds later.
  Seconds(2);
  // A year back, as a phone whose clock is corrected.
  clock().Set(clock().Now().AddDays(-365));
  Seconds(1);
  EXPECT_EQ(window->gameObject().Find("Image/Bg/Text")->GetComponent<engine::Text>()->text(), "5");
  EXPECT_FALSE(window->closeShown());
  Seconds(5);
  EXPECT_TRUE(window->closeShown());
  EXPECT_TRUE(AdView()->backButtonEnabled());
  AdView()->PressBackKey();
  Frames(30);
  EXPECT_FALSE(IsOpen("UI_AdH5"));
  EXPECT_EQ(paid.runs, 1);
}

TEST_F(AdH5Test, AYmPageRunsItsOwnBackButtonAndCarriesItsParameters) {
  OneAdRule("offer.html", AdH5TestRule("ym", 80, 0, 3, 0));
  // This replaces the address OneAdRule wrote, so it comes after it, and before the start, which
  // fills the placeholders: {0} with the advertising id, {1} with 10 here, {2} with the package
  // name.
  H5().H5Url["ad_ym"] = pages_.Page("offer.html") + "?gaid={0}&n={1}&pkg={2}";
  engine_.device().Set("advertisingId", "38400000-8cf0-11bd-b23e-10b96e40000d");
  StartInPackB();
  ASSERT_TRUE(Manager().IsLoaded());
  EXPECT_EQ(AdView()->history().front(), pages_.Page("offer.html") +
                                             "?gaid=38400000-8cf0-11bd-b23e-10b96e40000d&n=10&pkg=" +
                                             GameConfig::Instance().basic.packageName);
  EXPECT_EQ(Prefs::GetString(H5PageView::WEBVIEW_ADID_KEY), "38400000-8cf0-11bd-b23e-10b96e40000d");
  Counter paid;
  ASSERT_TRUE(Offer(paid, false));
  Frames(30);
  // With a countdown of 0 a page of kind "a" would have its back button enabled by now. For "ym"
  // it stays disabled and the key runs a script in the page, so the window remains open.
  EXPECT_FALSE(AdView()->backButtonEnabled());
  AdView()->PressBackKey();
  Frames(2);
  EXPECT_EQ(AdView()->scripts(), std::vector<std::string>{"javascript:clickBackButton()"});
  EXPECT_TRUE(IsOpen("UI_AdH5"));
}

TEST_F(AdH5Test, APageThatMovesToAStoreOrChatLinkGoesBackAndTheLinkOpensOutside) {
  struct Case {
    const char* page;
    std::string link;
    const char* title;
  };
  engine_.device().Set("androidSdk", "30");  // a phone: the link goes out as an intent
  bool started = false;
  for (const Case& c : {Case{"store.html", kStoreLink, "Get Lucky Reels"}, Case{"chat.html", kChatLink, "Talk to us"}}) {
    SCOPED_TRACE(c.page);
    sdk::AndroidRuntime::ResetForTests();
    OneAdRule(c.page, AdH5TestRule("a", 80, 0, 3, 0));
    if (started) {
      LaterServices::Instance().startWebViews();
      Settle();
    } else {
      StartInPackB();
      started = true;
    }
    ASSERT_NE(AdView(), nullptr);
    EXPECT_EQ(AdView()->page().title, c.title);
    // Going back moves the position in the history but drops nothing: page and link are its two
    // entries, and from the first there is no further step back.
    EXPECT_FALSE(AdView()->CanGoBack()) << "back one step, on the page itself";
    EXPECT_EQ(AdView()->history().size(), 2u);
    EXPECT_EQ(Intents(), std::vector<std::string>{c.link});
    EXPECT_EQ(sdk::AndroidRuntime::Instance().Intents().back().context, "AdH5");
    EXPECT_TRUE(Manager().IsLoaded());
  }
}

TEST_F(AdH5Test, OnADesktopTheStoreLinkGoesToThePlatformsOpener) {
  sdk::UrlOpener::ResetForTests();
  OneAdRule("store.html", AdH5TestRule("a", 80, 0, 3, 0));
  StartInPackB();
  EXPECT_TRUE(Intents().empty());
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened(), std::vector<std::string>{kStoreLink});
  EXPECT_EQ(AdView()->page().title, "Get Lucky Reels");
}

TEST_F(AdH5Test, AFailingPageIsNeverOfferedAndAFailedStepGoesBack) {
  OneAdRule("missing.html", AdH5TestRule("a", 80, 0, 3, 0));
  StartInPackB();
  Counter paid;
  // The view exists although its page failed, so a non-null view does not mean there is a page to
  // offer; even a forced offer needs IsLoaded().
  ASSERT_NE(AdView(), nullptr);
  EXPECT_FALSE(Manager().IsLoaded());
  EXPECT_FALSE(Offer(paid, true));

  OneAdRule("expired.html", AdH5TestRule("a", 80, 0, 3, 0));
  LaterServices::Instance().startWebViews();
  Settle();
  EXPECT_EQ(AdView()->page().title, "Offer ended");
  EXPECT_FALSE(AdView()->CanGoBack());
  EXPECT_FALSE(AdView()->loading());
  EXPECT_TRUE(Intents().empty());
}

TEST_F(AdH5Test, TheEntranceButtonShowsWithItsPageOpensItAndTheCloseSetsUpTheNext) {
  StartWithGameEntrance(pages_.Page("offer.html") + "?gaid={0}");
  WebviewManager& entrance = *WebviewManager::Instance();
  ASSERT_TRUE(entrance.IsLoaded());
  EXPECT_EQ(entrance.mCurType, "game");
  engine::GameObject* holder = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("WebviewBtn");
  ASSERT_NE(holder, nullptr);
  WebviewBtnUI* button = holder->GetComponent<WebviewBtnUI>();
  EXPECT_TRUE(holder->Find("Btn")->activeSelf());
  const int icon = button->icon();
  // The comma ends the type, so a kind whose name merely starts with "game" would not be counted.
  // The icon is read from the button because the test does not fix it; the next index wraps, so
  // icon 5 is followed by 0.
  EXPECT_EQ(Reports("TrackShowH5(game,"), 1);
  EXPECT_TRUE(HasReport("TrackShowH5(game," + std::to_string(icon) + ")"));
  EXPECT_EQ(entrance.BtnIconIndex, (icon + 1) % 6);

  std::string failure;
  ASSERT_TRUE(engine_.input().Click(*holder->Find("Btn"), &failure)) << failure;
  Frames(30);
  EXPECT_TRUE(IsOpen("UI_WebView"));
  EXPECT_TRUE(HasReport("TrackClickH5(game,"));
  EXPECT_TRUE(AdService::RvShowing);
  EXPECT_TRUE(entrance.mPage.View()->visible());

  ASSERT_TRUE(engine_.input().Click(*UIManager::Instance().GetWindow("UI_WebView")->gameObject().Find("Image/Button"),
                                    &failure))
      << failure;
  Frames(30);
  EXPECT_FALSE(IsOpen("UI_WebView"));
  EXPECT_TRUE(HasReport("TrackLeaveH5(game,"));
  EXPECT_FALSE(AdService::RvShowing);
  EXPECT_TRUE(AdService::IsRvBack);
  Settle();
  EXPECT_TRUE(entrance.IsLoaded());
  EXPECT_EQ(Reports("TrackShowH5(game,"), 2) << "shown again with the next page";
}

TEST_F(AdH5Test, TheButtonHidesWhenANewCountryHasNoEntrancePage) {
  StartWithGameEntrance(pages_.Page("offer.html"));
  engine::GameObject* holder = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("WebviewBtn");
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->Find("Btn")->activeSelf());
  LanguageManager::Instance().SetCountryCode("DE");
  Settle();
  EXPECT_FALSE(WebviewManager::Instance()->IsLoaded());
  EXPECT_FALSE(holder->Find("Btn")->activeSelf()) << "no button over a page that is gone";
}

TEST_F(AdH5Test, ADraggedButtonSnapsToTheNearerSideAndItsReleaseIsNoTap) {
  StartWithGameEntrance(pages_.Page("offer.html"));
  engine::GameObject* holder = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("WebviewBtn");
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->Find("Btn")->activeSelf());
  const auto centre = [holder] {
    engine::Vec2 corners[4];
    holder->transform().GetWorldCorners(corners);
    return engine::Vec2{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  };
  const engine::Vec2 start = centre();
  engine::Input& input = engine_.input();
  input.PointerDown(start);
  Frames(1);
  // The pointer moves in steps with a frame between them, so the button sees a drag and not one
  // jump.
  for (const float dx : {-200.f, -500.f, -700.f}) {
    input.PointerMove({start.x + dx, start.y - 100});
    Frames(1);
  }
  input.PointerUp({start.x - 700, start.y - 100});
  Frames(30);
  EXPECT_FALSE(IsOpen("UI_WebView")) << "the release of a drag opens nothing";
  EXPECT_FALSE(HasReport("TrackClickH5("));
  // The canvas centre is x = 0. On a canvas 1080 wide with a button 150 wide, the button's centre
  // would rest at -(540 - 45) = -495.
  const float width = UIManager::Instance().UiCanvas()->transform().Size().x;
  const engine::Vec2 size = holder->transform().Size();
  EXPECT_NEAR(centre().x, -(width / 2 - size.x * 0.3f), 0.5f) << "80 % of the button inside the left edge";
  EXPECT_NEAR(centre().y, start.y - 100, 0.5f);

  // The icon plays its frames while it shows.
  const int icon = holder->GetComponent<WebviewBtnUI>()->icon();
  if (icon > 0) {
    EXPECT_EQ(holder->Find("Btn/Icon")->GetComponent<engine::Image>()->spriteAddress().rfind(
                  "WebView/icon" + std::to_string(icon) + "_", 0),
              0u);
  }

  // With the page's window over it, a drag across the button's place belongs to the window.
  const engine::Vec2 rested = centre();
  std::string failure;
  ASSERT_TRUE(input.Click(*holder->Find("Btn"), &failure)) << failure;
  Frames(30);
  ASSERT_TRUE(IsOpen("UI_WebView"));
  // This drag goes the other way from the first, so if the button took these events it would leave
  // the left edge.
  input.PointerDown(rested);
  Frames(1);
  for (const float dx : {200.f, 500.f, 700.f}) {
    input.PointerMove({rested.x + dx, rested.y - 300});
    Frames(1);
  }
  input.PointerUp({rested.x + 700, rested.y - 300});
  Frames(30);
  EXPECT_NEAR(centre().x, rested.x, 0.5f) << "the button under the window stays where it rests";
  EXPECT_NEAR(centre().y, rested.y, 0.5f);
}

TEST(WebviewBtnSnapTest, AReleasedButtonRestsOnTheNearerSideBelowTheNotch) {
  // Sideways the centre rests 150 * 0.3 = 45 in from the edge: 540 - 45 = 495, with the sign of
  // the released x. Up and down the whole button stays on screen: 960 - 75 = 885, and a notch of
  // 80 lowers the upper limit to 805 but leaves the lower one alone.
  const engine::Vec2 size{150, 150};
  const engine::Vec2 screen{1080, 1920};
  struct Case {
    engine::Vec2 released;
    float notch;
    engine::Vec2 rests;
  };
  // 80 % inside: the centre 30 % of the width in from the edge.
  const Case cases[] = {
      {{-100, 0}, 0, {-495, 0}},  {{100, 300}, 0, {495, 300}}, {{400, 2000}, 0, {495, 885}},
      {{400, 2000}, 80, {495, 805}}, {{-400, -2000}, 80, {-495, -885}},
  };
  for (const Case& c : cases) {
    const engine::Vec2 at = WebviewBtnUI::SnapCentre(c.released, size, screen, c.notch);
    EXPECT_FLOAT_EQ(at.x, c.rests.x) << c.released.x << "," << c.released.y;
    EXPECT_FLOAT_EQ(at.y, c.rests.y) << c.released.x << "," << c.released.y;
  }
  EXPECT_EQ(WebviewBtnUI::FrameAddress(3, 7), "WebView/icon3_7");
}

}  // namespace
