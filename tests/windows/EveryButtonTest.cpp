// Every button of every window leads somewhere real: in a fresh game each
// registered window is opened with its representative message and each of
// its buttons that a player can reach is tapped, one fresh game per tap; the
// tap and the seconds after it must log no error and must not crash.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/MainControllerFixture.h"
#include "core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "windows/WindowCases.h"

namespace {

using engine::LogCapture;
using engine::LogSeverity;
using mc_testing::GameTest;
using window_testing::AllWindows;
using window_testing::Joined;
using window_testing::WindowCase;

// Windows other parts of the game open but have not built yet: a tap that
// asks for one logs "未找到类型：<class>". Allowed only while the class is not
// registered; each such tap is named on the output so the gap stays visible.
const std::set<std::string>& TapOwedWindows() {
  static const std::set<std::string> names = {"UI_PigReward"};  // the piggy bank
  return names;
}

bool IsTapOwedWindow(const engine::LogLine& line) {
  static const std::string prefix = "未找到类型：";
  if (line.text.rfind(prefix, 0) != 0) return false;
  const std::string cls = line.text.substr(prefix.size());
  if (!TapOwedWindows().count(cls) || WindowRegistry::Instance().Find(cls)) return false;
  std::fprintf(stderr, "not built yet: %s\n", cls.c_str());
  return true;
}

class EveryButtonTest : public GameTest {
 protected:
  // A fresh game on its main screen, the first-spin guide put away so that
  // nothing covers the window under test.
  UIView* FreshGameWith(const WindowCase& c, bool packB, bool rich = false) {
    engine_.scene().Clear();
    mc_testing::ResetServices();
    if (packB) Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    engine_.input().SetLocked(false);  // a lock of the game cleared away mid-animation
    Launch();
    Seconds(16);
    if (rich) MakeRich();
    UIView* opened = UIManager::Instance().OpenWindow(c.name, c.message());
    // The guide is single: the fresh game's own first-spin guide is the one to tap.
    if (!opened && c.name == "UI_Guide") opened = UIManager::Instance().GetWindow(c.name);
    EXPECT_NE(opened, nullptr) << c.name << " did not open";
    // A window may close and destroy itself during the wait (the ad mask ends
    // after its second): it is followed weakly and has no buttons left then.
    const engine::Weak<UIView> window(opened);
    Seconds(3);  // past every opening animation (the gift box's shuffle is the longest)
    // The main screen's first-spin guide comes with each opening of the main screen.
    // (Opening the main screen over itself asks for it again: one opening each.)
    for (int i = 0; i < 3 && c.name != "UI_Guide" && IsOpen("UI_Guide"); ++i) {
      UIManager::Instance().GetWindow("UI_Guide")->CloseNow();
      Frames(2);
    }
    return window.Get();
  }
  // Enough of every balance that each buying button buys.
  static void MakeRich() {
    GameData* data = MainController::UserData();
    ASSERT_NE(data, nullptr);
    data->Gold = data->Cash = data->Amazon = 10000000;
    data->Gem = data->GiftBoxGem = 1000;
    data->Key = 3;
    data->Token = 20;
    data->GiveawaysToken = 3;
  }
  // The paths, below the window, of the buttons a player can reach now.
  std::vector<std::string> ReachableButtons(UIView& window) {
    std::vector<engine::Button*> buttons;
    window.gameObject().GetComponentsInChildren(buttons);
    const std::string root = window.gameObject().Path();
    std::vector<std::string> paths;
    for (engine::Button* button : buttons) {
      if (!button->isActiveAndEnabled()) continue;
      const std::string path = button->gameObject().Path();
      paths.push_back(path.size() > root.size() ? path.substr(root.size() + 1) : "");
    }
    return paths;
  }
  // Error lines, but for the windows other parts of the game have not built yet.
  static std::vector<std::string> Errors(const LogCapture& cap) {
    std::vector<std::string> errors;
    for (const engine::LogLine& line : cap.Lines())
      if (line.severity == LogSeverity::Error && !window_testing::Allowed(line) && !IsTapOwedWindow(line))
        errors.push_back(line.text);
    return errors;
  }
};

TEST_F(EveryButtonTest, EveryReachableButtonOfEveryWindowTapsWithoutAnError) {
  int tapped = 0;
  for (const bool packB : {false, true}) {
    SCOPED_TRACE(packB ? "pack B" : "pack A");
    for (const WindowCase& c : AllWindows()) {
      UIView* window = FreshGameWith(c, packB);
      if (!window) continue;  // it closed itself (or did not open, which is reported)
      for (const std::string& path : ReachableButtons(*window)) {
        SCOPED_TRACE(c.name + "/" + path);
        UIView* again = FreshGameWith(c, packB);
        ASSERT_NE(again, nullptr);
        engine::GameObject* button = path.empty() ? &again->gameObject() : again->gameObject().Find(path);
        ASSERT_NE(button, nullptr);
        LogCapture cap;
        if (!engine_.input().Click(*button)) continue;  // covered, or not interactable
        ++tapped;
        Seconds(3);
        const std::vector<std::string> errors = Errors(cap);
        EXPECT_TRUE(errors.empty()) << c.name << "/" << path << " logged:" << Joined(errors);
      }
    }
  }
  EXPECT_GT(tapped, 100) << "hardly any button was reached";
}

// What a tap can change at once: the player's record and the window stack.
std::string PlayerAndWindows() {
  const GameData* data = MainController::UserData();
  std::string state = data ? data->ToText() : "no player";
  const UIManager& ui = UIManager::Instance();
  for (UILayer layer : kAllUILayers)
    for (const std::string& name : ui.ActiveWindows(layer)) state += "\n" + std::string(EnumName(layer)) + ":" + name;
  for (const std::string& name : ui.QueuedWindows()) state += "\nqueued:" + name;
  return state;
}

// The shop's two buying buttons stay under the finger after a purchase and
// sell the next background, at its own price, on the next tap.
bool BuysAgainOnEveryTap(const std::string& button) {
  return button == "UI_Shop/Base/Btn1" || button == "UI_Shop/Base/Btn2";
}

// A finger that lands twice in quick succession (before the next frame, or
// a tenth of a second later, while a closing window still shows):
// the second tap is either refused or changes nothing, so no button pays
// twice or opens its window twice.
TEST_F(EveryButtonTest, AQuickSecondTapNeitherPaysNorOpensAgain) {
  int tapped = 0;
  for (const int framesBetween : {0, 6}) {
    for (const bool packB : {false, true}) {
      SCOPED_TRACE(packB ? "pack B" : "pack A");
      SCOPED_TRACE(std::to_string(framesBetween) + " frames between the taps");
      for (const WindowCase& c : AllWindows()) {
        UIView* window = FreshGameWith(c, packB, true);
        if (!window) continue;
        for (const std::string& path : ReachableButtons(*window)) {
          SCOPED_TRACE(c.name + "/" + path);
          UIView* again = FreshGameWith(c, packB, true);
          ASSERT_NE(again, nullptr);
          const engine::Weak<engine::GameObject> button(path.empty() ? &again->gameObject()
                                                                     : again->gameObject().Find(path));
          ASSERT_NE(button.Get(), nullptr);
          LogCapture cap;
          if (!engine_.input().Click(*button.Get())) continue;
          ++tapped;
          Frames(framesBetween);
          const std::string afterOne = PlayerAndWindows();
          if (engine::GameObject* still = button.Get()) engine_.input().Click(*still);
          if (BuysAgainOnEveryTap(c.name + "/" + path)) continue;
          EXPECT_EQ(PlayerAndWindows(), afterOne) << c.name << "/" << path;
        }
      }
    }
  }
  EXPECT_GT(tapped, 100) << "hardly any button was reached";
}

}  // namespace
