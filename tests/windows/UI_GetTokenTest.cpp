// The energy popup: buying tokens with gold or cash at the price edge, and
// the ad and close buttons through the ad seam.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "sdk/ads/MaxSdk.h"
#include "windows/UI_GetToken.h"

namespace {

using mc_testing::GameTest;
using mc_testing::RecordingAdPolicy;

// Open launches the game itself, so whatever must be in place at launch, such as the edition or
// the ad scenario, has to be set before it. Balances are set after it, on the running game's
// record.
class UI_GetTokenTest : public GameTest {
 protected:
  UI_GetToken& Open() {
    Launch();
    Seconds(16);  // through the loading window
    auto* w = MainController::OpenWindow<UI_GetToken>();
    EXPECT_NE(w, nullptr);
    Seconds(1);
    return *w;
  }
  void Tap(UI_GetToken& w, const std::string& path) {
    engine::GameObject* button = w.gameObject().Find(path);
    ASSERT_NE(button, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*button, &failure)) << path << ": " << failure;
    // A full second, so a popup that closes on the tap is gone before the checks.
    Seconds(1);
  }
  // Reads the text left on the tip template, so it is meaningful only right after a tap that is
  // expected to show a tip.
  std::string LastTip() {
    return TipsManager::Instance().TipTemplate()->gameObject().Find("Text")->GetComponent<engine::Text>()->text();
  }
};

TEST_F(UI_GetTokenTest, GoldBuysTenTokensFromExactlyTwentyThousand) {
  struct Case {
    int gold;
    bool bought;
  };
  // 20 000 is just enough and leaves 0; 19 999 buys nothing and keeps the popup open; 50 000 buys
  // once and leaves 30 000, so one tap never spends more than one price.
  for (const Case c : {Case{20000, true}, Case{19999, false}, Case{50000, true}}) {
    SCOPED_TRACE(c.gold);
    engine_.scene().Clear();  // a fresh start for each case
    mc_testing::ResetServices();
    UI_GetToken& w = Open();
    EXPECT_FALSE(w.gameObject().Find("Base/Btn2")->activeSelf());  // no cash in pack A
    data().Gold = c.gold;
    const int tokens = data().Token;
    Tap(w, "Base/Btn3");
    EXPECT_EQ(data().Token, tokens + (c.bought ? 10 : 0));
    EXPECT_EQ(data().Gold, c.bought ? c.gold - 20000 : c.gold);
    EXPECT_EQ(IsOpen("UI_GetToken"), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(LastTip(), MainController::GetText("gold_not_enough"));
    }
  }
}

TEST_F(UI_GetTokenTest, CashBuysInPackBOnly) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  UI_GetToken& w = Open();
  EXPECT_TRUE(w.gameObject().Find("Base/Btn2")->activeSelf());
  EXPECT_FALSE(w.gameObject().Find("Base/Btn3")->activeSelf());
  // The refused purchase leaves the popup open, which lets the second tap use the same window with
  // one more coin.
  data().Cash = 19999;
  const int tokens = data().Token;
  Tap(w, "Base/Btn2");
  EXPECT_EQ(data().Token, tokens);
  EXPECT_EQ(LastTip(), MainController::GetText("cash_not_enough"));
  data().Cash = 20000;
  Tap(w, "Base/Btn2");
  EXPECT_EQ(data().Token, tokens + 10);
  EXPECT_EQ(data().Cash, 0);
}

TEST_F(UI_GetTokenTest, WithNoAdLoadedTheAdButtonShowsTheTipAndCloses) {
  // Set before the launch, so that no video has been loaded by the time the button is tapped.
  sdk::MaxSdk::Instance().scenario().fill = 0;
  UI_GetToken& w = Open();
  const int tokens = data().Token;
  Tap(w, "Base/Btn1");
  EXPECT_TRUE(IsOpen("UI_ADMask"));  // waiting for a video that may still load
  Seconds(3);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(LastTip(), MainController::GetText("ad_not_ready_tips"));
  EXPECT_EQ(data().Token, tokens);
  EXPECT_FALSE(IsOpen("UI_GetToken"));
}

TEST_F(UI_GetTokenTest, AWatchedAdGrantsTenTokensWhenTheVideoEnds) {
  UI_GetToken& w = Open();
  const int tokens = data().Token;
  Tap(w, "Base/Btn1");
  // Tap has already let a second pass, so a reward given at the start of the video would show
  // here.
  EXPECT_EQ(data().Token, tokens);  // the video is on screen
  Seconds(16);
  EXPECT_EQ(data().Token, tokens + 10);
  EXPECT_EQ(data().WatchAdTimes, 1);
  EXPECT_FALSE(IsOpen("UI_GetToken"));
}

TEST_F(UI_GetTokenTest, AdAndCloseGoThroughTheAdPolicyWithTheirPlacements) {
  // Declared before the policy is installed, as the recorder writes through this pointer.
  std::vector<std::string> requests;
  UI_GetToken& w = Open();
  // Installed only after Open, so requests made while the game starts are not in the list.
  IAdPolicy::Install(std::make_unique<RecordingAdPolicy>(&requests));
  Tap(w, "Base/Btn1");
  EXPECT_TRUE(IsOpen("UI_GetToken"));  // the recorder never answers the rewarded request
  Tap(w, "Base/CloseBtn");
  // The order matters: first the rewarded request of the ad button, then the interstitial one of
  // the close button, each with its own placement.
  EXPECT_EQ(requests, (std::vector<std::string>{"rv:获得更多体力,game", "iv:放弃获得更多体力,game"}));
  EXPECT_FALSE(IsOpen("UI_GetToken"));
}

}  // namespace
