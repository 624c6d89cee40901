// The settings window, the background shop, the rules, the rating prompt and
// the social-login invitation on a started game.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "config/LanguageManager.h"
#include "core/GameEvents.h"
#include "analytics/ReviewService.h"
#include "core/LaterServices.h"
#include "engine/log/PlatformLog.h"
#include "core/Prefs.h"
#include "data/GameplayRecords.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "ui/AudioManager.h"
#include "ui/Haptics.h"
#include "windows/GameSet.h"
#include "windows/UI_FBLogin.h"
#include "windows/UI_Rate.h"
#include "windows/UI_Rules.h"
#include "windows/UI_Setting.h"
#include "windows/UI_Shop.h"

namespace {

using mc_testing::GameTest;

// Start and Open are separate steps so that a test can change the player's record between them and
// have the window open on the changed values. Tap and the readers then take paths below that
// window's object.
class SmallWindowsTest : public GameTest {
 protected:
  void Start() {
    Launch();
    Seconds(16);  // through the loading window
  }
  template <class T>
  T& Open() {
    auto* w = MainController::OpenWindow<T>();
    EXPECT_NE(w, nullptr);
    // Gives the window a second to finish opening before a test taps in it.
    Seconds(1);
    return *w;
  }
  void Tap(UIView& w, const std::string& path) {
    engine::GameObject* button = w.gameObject().Find(path);
    ASSERT_NE(button, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*button, &failure)) << path << ": " << failure;
    Frames(2);
  }
  static std::string SpriteOf(UIView& w, const std::string& path) {
    return w.gameObject().Find(path)->GetComponent<engine::Image>()->spriteAddress();
  }
  // The path must exist, as the result of Find is used unchecked; a misspelled path does not pass
  // for a hidden object.
  static bool Shows(UIView& w, const std::string& path) { return w.gameObject().Find(path)->activeInHierarchy(); }
};

// --- settings ---

TEST_F(SmallWindowsTest, TheTwentiethDebugTapOpensTheTestPanelAndReopeningStartsAgain) {
  Start();
  UI_Setting& w = Open<UI_Setting>();
  Tap(w, "Base/TeamOfUsBtn");
  ASSERT_TRUE(Shows(w, "TeamOfUs"));
  // Nineteen taps, one short of the twentieth that opens the test panel.
  for (int tap = 1; tap <= 19; ++tap) Tap(w, "TeamOfUs/DebugBtn");
  EXPECT_FALSE(GameSet::IsShowing());
  // Closed and opened again: the count starts from 0.
  w.Close();
  Seconds(1);
  // The window is reopened as the same object, which is why w can still be read after Close.
  Open<UI_Setting>();
  EXPECT_EQ(w.DebugTaps(), 0);
  EXPECT_FALSE(Shows(w, "TeamOfUs"));
  // The debug button lies on the TeamOfUs page, which the reopening has hidden, so that page has
  // to be opened again first.
  Tap(w, "Base/TeamOfUsBtn");
  // Had the earlier nineteen still counted, the first tap of this round would have been the
  // twentieth and the panel would show too early.
  for (int tap = 1; tap <= 19; ++tap) Tap(w, "TeamOfUs/DebugBtn");
  EXPECT_FALSE(GameSet::IsShowing());
  Tap(w, "TeamOfUs/DebugBtn");
  Seconds(1);
  EXPECT_TRUE(GameSet::IsShowing());
  EXPECT_TRUE(GameSet::OpenedInGame());
}

TEST_F(SmallWindowsTest, TheSwitchesFlipAndTheirIconsFollow) {
  Start();
  UI_Setting& w = Open<UI_Setting>();
  struct Case {
    const char* button;
    const char* name;
    // Asks the service that owns the setting, not the window, so a button that changed only its
    // icon would fail.
    std::function<bool()> on;
  };
  const Case cases[] = {
      {"Base/MusicBtn", "music", [] { return AudioManager::Instance().MusicOn(); }},
      {"Base/SoundBtn", "sound", [] { return AudioManager::Instance().SoundOn(); }},
      {"Base/HapticBtn", "haptic", [] { return Haptics::IsOpen(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each switch says what it switches, in the player's language.
    const engine::GameObject* label = w.gameObject().Find(std::string(c.button) + "/Text");
    ASSERT_NE(label, nullptr);
    const std::string said = label->GetComponent<engine::Text>()->text();
    EXPECT_FALSE(said.empty());
    // The expected label is looked up by the same name that forms the icon's address, so name has
    // to be both a text key and a part of the sprite name.
    EXPECT_EQ(said, LanguageManager::Instance().GetText(std::string_view(c.name)));
    // Two rounds flip each switch away and back, so both icons are seen whatever the starting
    // state. If music was on, the first tap must give "Setting/music_off" and the second
    // "Setting/music_on".
    for (int round = 0; round < 2; ++round) {
      const bool before = c.on();
      Tap(w, c.button);
      EXPECT_EQ(c.on(), !before);
      EXPECT_EQ(SpriteOf(w, std::string(c.button) + "/Icon"),
                std::string("Setting/") + c.name + (before ? "_off" : "_on"));
    }
  }
  EXPECT_EQ(w.gameObject().Find("Base/UID")->GetComponent<engine::Text>()->text(), "UID: " + data().UID);
}

TEST_F(SmallWindowsTest, TheRulesButtonSwapsSettingsForTheRules) {
  Start();
  UI_Setting& w = Open<UI_Setting>();
  Tap(w, "Base/GameRulesBtn");
  Seconds(1);
  EXPECT_FALSE(IsOpen("UI_Setting"));
  EXPECT_TRUE(IsOpen("UI_Rules"));
}

// --- shop ---

TEST_F(SmallWindowsTest, BuyingWithExactlyThePriceLeavesZeroAndUnlocksOneBackground) {
  Start();
  // Set before the shop opens. The price depends on how many backgrounds are owned, so the two
  // prices below hold only for this start and in this order.
  data().HasBg = {1};
  data().CurBg = 1;
  UI_Shop& w = Open<UI_Shop>();
  struct Case {
    const char* button;
    // Points straight into the player's record, so the loop can set and read gold or cash with the
    // same code.
    int* balance;
    int price;
  };
  // One background owned: row 1 prices it at 50 000 gold; then row 2 at 4 000 cash.
  for (const Case c : {Case{"Base/Btn1", &data().Gold, 50000}, Case{"Base/Btn2", &data().Cash, 4000}}) {
    SCOPED_TRACE(c.button);
    const size_t owned = data().HasBg.size();
    *c.balance = c.price - 1;
    Tap(w, c.button);
    // One short of the price, 49 999 gold in the first case, buys nothing. The same button is then
    // tapped with exactly 50 000, which must leave 0 and not be refused.
    EXPECT_EQ(data().HasBg.size(), owned);
    *c.balance = c.price;
    Tap(w, c.button);
    EXPECT_EQ(*c.balance, 0);
    ASSERT_EQ(data().HasBg.size(), owned + 1);
    // The new background is appended, so the last entry is the one just bought. The test does not
    // assume which one the shop picks.
    const int unlocked = data().HasBg.back();
    EXPECT_FALSE(Shows(w, "Base/MidBg/Item" + std::to_string(unlocked) + "/Lock"));
    EXPECT_EQ(data().CurBg, 1);  // owned, not put in use
  }
}

TEST_F(SmallWindowsTest, WithAllSixOwnedTheBuyRowIsHidden) {
  Start();
  // One short of all six, so the buy row must still show, and a single purchase then takes the
  // shop to its final state.
  data().HasBg = {1, 2, 3, 4, 5};
  UI_Shop& w = Open<UI_Shop>();
  EXPECT_TRUE(Shows(w, "Base/Btn1"));
  data().Gold = 800000;
  Tap(w, "Base/Btn1");
  EXPECT_EQ(data().HasBg.size(), 6u);
  for (const char* path : {"Base/Btn1", "Base/Btn2", "Base/Des"}) EXPECT_FALSE(Shows(w, path)) << path;
  for (int k = 1; k <= 6; ++k) EXPECT_FALSE(Shows(w, "Base/MidBg/Item" + std::to_string(k) + "/Lock")) << k;
}

TEST_F(SmallWindowsTest, AnOwnedCellPutsItsBackgroundInUseAndTheMainScreenFollows) {
  Start();
  data().HasBg = {1, 4};
  data().CurBg = 1;
  UI_Shop& w = Open<UI_Shop>();
  // The sounds still playing, counted after the earlier ones have ended.
  auto soundsAfterTap = [&](const std::string& cell) {
    Seconds(3);
    Tap(w, cell);
    int playing = 0;
    for (size_t i = 0; i < AudioManager::Instance().PlayerCount(); ++i)
      playing += AudioManager::Instance().Player(i)->isPlaying() ? 1 : 0;
    return playing;
  };
  // Only 1 and 4 are owned. Tapping 2 or 1 must change nothing and stay silent, so a sound marks a
  // real change of background.
  EXPECT_EQ(soundsAfterTap("Base/MidBg/Item2"), 0);  // locked: nothing
  EXPECT_EQ(data().CurBg, 1);
  EXPECT_EQ(soundsAfterTap("Base/MidBg/Item1"), 0);  // in use: nothing
  EXPECT_EQ(data().CurBg, 1);
  EXPECT_GT(soundsAfterTap("Base/MidBg/Item4"), 0);
  EXPECT_EQ(data().CurBg, 4);
  EXPECT_TRUE(Shows(w, "Base/MidBg/Item4/Selected"));
  EXPECT_FALSE(Shows(w, "Base/MidBg/Item1/Selected"));
  UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
  ASSERT_NE(menu, nullptr);
  // The main screen was open under the shop all along, so its picture must change without a
  // reopening.
  EXPECT_EQ(SpriteOf(*menu, "Bg"), "Menu/bg4");
}

// --- rules ---

TEST_F(SmallWindowsTest, TheRulesShowThePayTableAndTheEditionsCashSymbol) {
  for (const bool packB : {false, true}) {
    SCOPED_TRACE(packB ? "pack B" : "pack A");
    engine_.scene().Clear();
    mc_testing::ResetServices();
    // After the reset and before Start, so that the edition is settled when the game launches.
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB);
    Start();
    UI_Rules& w = Open<UI_Rules>();
    const auto rows = MainController::GetRecordList<SlotReward_Record>();
    // Rows 0 and 9 are read below, so fewer than ten must stop the test before the indexing.
    ASSERT_GE(rows.size(), 10u);
    const std::string content = "Bg/Scroll View/Viewport/Content/";
    auto textAt = [&](const std::string& path) {
      return w.gameObject().Find(content + path)->GetComponent<engine::Text>()->text();
    };
    // The first and last symbols are checked against the records themselves, so changed rewards
    // need no edit here. A need of 3 with a reward of 50 would read "3X - 50". Text1 shows entry 0
    // of its row and Text3 entry 2.
    EXPECT_EQ(textAt("bg4/Icon1/Text1"),
              std::to_string(rows[0]->NeedNum()[0]) + "X - " + std::to_string(rows[0]->RewardNum()[0]));
    EXPECT_EQ(textAt("bg2/Icon5/Text3"),
              std::to_string(rows[9]->NeedNum()[2]) + "X - " + std::to_string(rows[9]->RewardNum()[2]));
    EXPECT_EQ(SpriteOf(w, content + "bg3/Icon5"), packB ? "Menu/slot_Cash" : "Menu/slot_Cash_A");
    EXPECT_EQ(textAt("bg3/Icon5/Text"), MainController::GetText(packB ? "special_symbols_des5" : "special_symbols_des5_a"));
    Tap(w, "Bg/TopBg/CloseBtn");
    Seconds(1);
    EXPECT_FALSE(IsOpen("UI_Rules"));
  }
}

// --- rating and login ---

TEST_F(SmallWindowsTest, TheRatingPromptCountsAsAnsweredEitherWay) {
  for (const char* button : {"Base/RateBtn", "Base/CancelBtn"}) {
    SCOPED_TRACE(button);
    engine_.scene().Clear();
    mc_testing::ResetServices();
    // An answer is remembered in the preferences, so the key is removed for each button; the
    // ASSERT after Start makes sure the prompt counts as unanswered.
    Prefs::DeleteKey(ReviewService::HAS_REVIEW_KEY);
    Start();
    ASSERT_FALSE(ReviewService::Instance().HasReview());
    // Starts before the prompt opens, as the review request is recognised only by what it logs.
    // Either of the two lines below counts as a request.
    engine::LogCapture log;
    UI_Rate& w = Open<UI_Rate>();
    Tap(w, button);
    Seconds(1);
    EXPECT_FALSE(IsOpen("UI_Rate"));
    EXPECT_TRUE(ReviewService::Instance().HasReview());
    // Only the rate button asks the platform for its review flow.
    const bool asked = log.Contains("open review over !") || log.Contains("requestFlowOperation:");
    EXPECT_EQ(asked, std::string(button) == "Base/RateBtn");
  }
}

TEST_F(SmallWindowsTest, TheLoginButtonStartsTheLoginAndCloses) {
  Start();
  int logins = 0;
  // A counter stands in for the real login, so the tap can be checked without a platform dialog.
  UI_FBLogin::SetLoginStarter([&] { ++logins; });
  UI_FBLogin& w = Open<UI_FBLogin>();
  Tap(w, "Base/Button");
  Seconds(1);
  EXPECT_EQ(logins, 1);
  EXPECT_FALSE(IsOpen("UI_FBLogin"));
  // The starter is static and would outlast this test, while the lambda refers to a local of it,
  // so the normal starter is put back.
  UI_FBLogin::SetLoginStarter(MainController::StartFacebookLogin);
}

TEST_F(SmallWindowsTest, TheMainScreensLoginButtonNeverShows) {
  Start();
  UIView* menu = UIManager::Instance().GetWindow("UI_Menu");
  ASSERT_NE(menu, nullptr);
  // Reads the object's own flag, so the button itself must be switched off and not merely sit
  // under a hidden parent.
  EXPECT_FALSE(menu->gameObject().Find("Top2/FbBtn")->activeSelf());
}

}  // namespace
