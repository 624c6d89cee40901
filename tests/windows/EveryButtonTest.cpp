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
  UIView* FreshGameWith(const WindowCase& c, bool packB) {
    engine_.scene().Clear();
    mc_testing::ResetServices();
    if (packB) Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    engine_.input().SetLocked(false);  // a lock of the game cleared away mid-animation
    Launch();
    Seconds(16);
    UIView* window = UIManager::Instance().OpenWindow(c.name, c.message());
    // The guide is single: the fresh game's own first-spin guide is the one to tap.
    if (!window && c.name == "UI_Guide") window = UIManager::Instance().GetWindow(c.name);
    Seconds(3);  // past every opening animation (the gift box's shuffle is the longest)
    // The main screen's first-spin guide comes with each opening of the main screen.
    // (Opening the main screen over itself asks for it again: one opening each.)
    for (int i = 0; i < 3 && c.name != "UI_Guide" && IsOpen("UI_Guide"); ++i) {
      UIManager::Instance().GetWindow("UI_Guide")->CloseNow();
      Frames(2);
    }
    return window;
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
      ASSERT_NE(window, nullptr) << c.name;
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

}  // namespace
