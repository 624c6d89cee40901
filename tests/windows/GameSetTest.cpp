// The hidden test panel: the access code gate, the switches stored as their
// toggles change, the shortcuts' balances, the language, group and country
// fields, and test mode ending the panel (out of game) or the run (in game).

#include "windows/GameSet.h"

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "config/GameConfig.h"
#include "config/GameSetSettings.h"
#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceProfile.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/GameData.h"
#include "ui/TipsManager.h"

namespace {

using mc_testing::GameTest;

// Each helper takes the panel and a path below its object. OpenPanel yields the panel still asking
// for its code, Unlocked the same panel past that step, so a test picks the state it starts from
// and then acts through Tap, Field and Toggle.
class GameSetTest : public GameTest {
 protected:
  // The panel opened from the loading window (or from the game).
  GameSet& OpenPanel(bool inGame = false) {
    Launch();
    CallLater(LaterServices::Instance().openGameSet, inGame);
    // Two frames only, far short of the time loading takes, so the panel comes up while the
    // loading window is still there.
    Frames(2);
    auto* panel = UIManager::Instance().GetWindow<GameSet>();
    EXPECT_NE(panel, nullptr);
    return *panel;
  }
  // Goes through the code gate as a player would, by typing and tapping. The check is an EXPECT
  // because gtest's ASSERT macros cannot be used in a function that returns a value.
  GameSet& Unlocked(bool inGame = false) {
    GameSet& panel = OpenPanel(inGame);
    Field(panel, "Pre/Input").SetText(SLOTS_TEST_GAMESET_ACCESS_CODE);
    Tap(panel, "Pre/Button");
    EXPECT_TRUE(Shows(panel, "Main"));
    return panel;
  }
  void Tap(GameSet& panel, const std::string& path) {
    engine::GameObject* target = panel.gameObject().Find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string failure;
    // The click goes through the input system instead of calling the button's handler, so a button
    // that cannot be tapped fails here, with the reason in failure. A failed ASSERT leaves only
    // this helper; the calling test runs on.
    ASSERT_TRUE(engine_.input().Click(*target, &failure)) << path << ": " << failure;
    Frames(1);
  }
  // A path that finds nothing counts as not shown. Looking at activeInHierarchy makes a hidden
  // parent hide its children too.
  static bool Shows(GameSet& panel, const std::string& path) {
    engine::GameObject* o = panel.gameObject().Find(path);
    return o && o->activeInHierarchy();
  }
  static engine::InputField& Field(GameSet& panel, const std::string& path) {
    return *panel.gameObject().Find(path)->GetComponent<engine::InputField>();
  }
  static engine::Toggle& Toggle(GameSet& panel, const std::string& path) {
    return *panel.gameObject().Find(path)->GetComponent<engine::Toggle>();
  }
  static std::string TextOf(GameSet& panel, const std::string& path) {
    return panel.gameObject().Find(path)->GetComponent<engine::Text>()->text();
  }
};

TEST_F(GameSetTest, AWrongAccessCodeKeepsTheSwitchesHidden) {
  GameSet& panel = OpenPanel();
  EXPECT_TRUE(GameSet::IsShowing());
  EXPECT_TRUE(Shows(panel, "Pre"));
  EXPECT_FALSE(Shows(panel, "Main"));
  const std::string code = SLOTS_TEST_GAMESET_ACCESS_CODE;
  // Nothing typed, an unrelated word, one character too many and the first character missing: only
  // the whole code may pass. The code must have at least one character, since substr(1) on an
  // empty string throws.
  for (const std::string& wrong : {std::string(), std::string("wrong"), code + "x", code.substr(1)}) {
    SCOPED_TRACE(wrong);
    Field(panel, "Pre/Input").SetText(wrong);
    Tap(panel, "Pre/Button");
    EXPECT_TRUE(Shows(panel, "Pre"));
    EXPECT_FALSE(Shows(panel, "Main"));
  }
  // The same panel has refused four tries by now, and the right code must still open it.
  Field(panel, "Pre/Input").SetText(code);
  Tap(panel, "Pre/Button");
  EXPECT_FALSE(Shows(panel, "Pre"));
  EXPECT_TRUE(Shows(panel, "Main"));
  EXPECT_EQ(TextOf(panel, "Main/Version"), "v" + GameConfig::Instance().version);
}

TEST_F(GameSetTest, EachSwitchPairShowsAndStoresItsSwitch) {
  struct Case {
    const char* pair;
    // Key and default come from the setting itself, so the test follows a changed default without
    // an edit here.
    const GameSetSettings::Switch& which;
  };
  const Case cases[] = {
      {"ABTest", GameSetSettings::ABTestMode},
      {"ADTest", GameSetSettings::ADTestMode},
      {"MaxTest", GameSetSettings::OpenMaxDebugMode},
      {"AdTips", GameSetSettings::OpenAdTips},
  };
  GameSet& panel = Unlocked();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pair);
    const std::string base = std::string("Main/Content/") + c.pair;
    // Nothing is stored yet, so the default decides what the pair shows. With a default of false,
    // Off is lit, the first tap goes to On and stores true, and the second goes back to Off and
    // stores false.
    const bool before = c.which.defaultValue;
    EXPECT_EQ(Toggle(panel, base + "/On").isOn(), before);
    EXPECT_EQ(Toggle(panel, base + "/Off").isOn(), !before);
    EXPECT_FALSE(Prefs::HasKey(c.which.key));  // showing stores nothing
    Tap(panel, base + (before ? "/Off" : "/On"));
    // The fallback is the opposite of the expected value, so a key that was never written fails
    // the check instead of passing by its default. The same holds for the second read below.
    EXPECT_EQ(Prefs::GetBool(c.which.key, before), !before);
    EXPECT_EQ(Toggle(panel, base + "/On").isOn(), !before);
    Tap(panel, base + (before ? "/On" : "/Off"));
    EXPECT_EQ(Prefs::GetBool(c.which.key, !before), before);
  }
  // Opened again, the pairs show what is stored.
  GameSetSettings::Set(GameSetSettings::ADTestMode, true);
  // The old reference is used again after the reopening, so this relies on the window object
  // outliving CloseNow and being shown again.
  UIManager::Instance().CloseNow(&panel);
  CallLater(LaterServices::Instance().openGameSet, false);
  Frames(1);
  EXPECT_TRUE(Toggle(panel, "Main/Content/ADTest/On").isOn());
  EXPECT_FALSE(Toggle(panel, "Main/Content/ADTest/Off").isOn());
}

TEST_F(GameSetTest, TheShortcutsGrantTheirCurrencyAndCountAds) {
  GameSet& panel = Unlocked();
  // Taken before the first tap, so the checks below measure what each shortcut adds, whatever a
  // new player starts with. The cash and gold checks also show that neither grant touches the
  // other balance.
  const int cash = data().Cash, gold = data().Gold, ads = data().WatchAdTimes;
  Tap(panel, "Main/Content/Btn3");
  EXPECT_EQ(data().Cash, cash + GameSet::CASH_GRANT);
  EXPECT_EQ(data().Gold, gold);
  Tap(panel, "Main/Content/Btn4");
  EXPECT_EQ(data().Gold, gold + GameSet::GOLD_GRANT);
  EXPECT_EQ(data().Cash, cash + GameSet::CASH_GRANT);
  Tap(panel, "Main/Content/Btn1");
  EXPECT_EQ(data().WatchAdTimes, ads + GameSet::AD_WATCH_COUNT);

  int advancedHours = 0;
  // Replaces the service with a counter, so the button's request is seen without any cash-out task
  // existing. The lambda holds a reference to a local and is valid only while this test runs.
  LaterServices::Instance().advanceCashOutTasks = [&](int hours) { advancedHours += hours; };
  Tap(panel, "Main/Content/Btn2");
  EXPECT_EQ(advancedHours, 12);

  // The locale must be set before the tap, which reports it as a tip. Only the language part is
  // shown: "pt-BR" gives "pt".
  ASSERT_TRUE(engine_.device().Set("locale", "pt-BR"));
  Tap(panel, "Main/Content/Btn5");
  EXPECT_EQ(TipsManager::Instance().TipTemplate()->gameObject().Find("Text")->GetComponent<engine::Text>()->text(),
            "pt");
}

TEST_F(GameSetTest, TheLanguageGroupAndCountryFieldsFollowTheirRules) {
  GameSet& panel = Unlocked();
  EXPECT_EQ(Field(panel, "Main/Content/Language").text(), "0");
  EXPECT_EQ(TextOf(panel, "Main/Content/CurLanguage"), "当前语言：English");
  engine::InputField& language = Field(panel, "Main/Content/Language");
  // Setting the text is enough here: the language is stored and the label changes without the edit
  // being ended.
  language.SetText("7");
  EXPECT_EQ(Prefs::GetInt(GameSetSettings::CUR_LANGUAGE_KEY), 7);
  EXPECT_EQ(TextOf(panel, "Main/Content/CurLanguage"), "当前语言：French");
  language.SetText("15");
  // 15 is not accepted and falls back to 0, English. The fallback of -1 proves that 0 was really
  // stored and the key not just removed.
  EXPECT_EQ(Prefs::GetInt(GameSetSettings::CUR_LANGUAGE_KEY, -1), 0);
  EXPECT_EQ(TextOf(panel, "Main/Content/CurLanguage"), "当前语言：English");

  engine::InputField& group = Field(panel, "Main/Content/Group");
  EXPECT_EQ(group.text(), data().GroupId);
  for (const auto& [typed, result] : {std::pair{"b", "B"}, std::pair{"zz", "A"}}) {
    SCOPED_TRACE(typed);
    group.SetText(typed);
    // The group rule is applied when the edit ends, which SetText does not bring about, so the
    // event is raised by hand. "b" becomes "B", while the unknown "zz" becomes "A"; the field is
    // rewritten to match the record.
    group.onEndEdit.Invoke(group.text());
    EXPECT_EQ(data().GroupId, result);
    EXPECT_EQ(group.text(), result);
  }

  engine::InputField& country = Field(panel, "Main/Content/Country");
  country.SetText("br");
  EXPECT_EQ(country.text(), "BR");
  EXPECT_EQ(LanguageManager::Instance().CountryCode(), "BR");
}

TEST_F(GameSetTest, TestModeOutOfGameHidesThePanelAndTheLoadingWindowGoesOn) {
  GameSet& panel = Unlocked();
  // Long enough for loading to finish when no panel is open, so a loading window still there is
  // being held by the panel.
  Seconds(16);
  EXPECT_TRUE(IsOpen("UI_Loading"));  // held while the panel shows
  Tap(panel, "Main/Content/TestOn");
  // The second is split in two: after the first half the panel must be gone, after the other the
  // main screen must have taken over.
  Seconds(0.5f);
  EXPECT_TRUE(Prefs::GetBool(GameSetSettings::TestMode.key));
  EXPECT_FALSE(GameSet::IsShowing());
  EXPECT_FALSE(engine_.quitRequested());
  Seconds(0.5f);
  EXPECT_FALSE(IsOpen("UI_Loading"));
  EXPECT_TRUE(IsOpen("UI_Menu"));
}

TEST_F(GameSetTest, TestModeInGameQuitsTheRun) {
  // Test mode starts on, so that TestOff is a real change. The read below falls back to true, so
  // only a stored false passes.
  GameSetSettings::Set(GameSetSettings::TestMode, true);
  GameSet& panel = Unlocked(true);
  Tap(panel, "Main/Content/TestOff");
  EXPECT_FALSE(Prefs::GetBool(GameSetSettings::TestMode.key, true));
  EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(GameSetTest, BothCloseButtonsHideThePanelAndReleaseTheLoadingWindow) {
  for (const char* close : {"Pre/Close", "Main/Close"}) {
    SCOPED_TRACE(close);
    engine_.scene().Clear();
    mc_testing::ResetServices();
    // Pre/Close can be tapped only before the code is entered and Main/Close only after it, so
    // each button needs the panel in its own state.
    GameSet& panel = std::string(close) == "Pre/Close" ? OpenPanel() : Unlocked();
    Seconds(16);
    EXPECT_TRUE(IsOpen("UI_Loading"));
    Tap(panel, close);
    Seconds(0.5f);
    EXPECT_FALSE(GameSet::IsShowing());
    EXPECT_TRUE(IsOpen("UI_Menu"));
  }
}

}  // namespace
