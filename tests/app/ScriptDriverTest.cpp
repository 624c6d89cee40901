#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceProfile.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::GameObject;

class ScriptDriverTest : public engine::testing::EngineTest {
 protected:
  ScriptDriverTest() {
    GameObject& root = scene().CreateObject("UICanvas");
    root.AddComponent<engine::Canvas>();
    GameObject& spin = root.AddChild("Bottom").AddChild("SpinBtn");
    spin.transform().SetSizeDelta({300, 120});
    spin.AddComponent<engine::Image>();
    spin.AddComponent<engine::Button>().onClick.AddListener([this] { ++clicks; });
    GameObject& label = root.AddChild("Gold");
    label.transform().SetAnchoredPosition({0, 800});
    label.AddComponent<engine::Text>().SetText("1,250");
  }

  bool Run(const std::string& script) {
    std::istringstream in(script);
    ScriptDriver driver(engine_, out, err, hooks);
    const bool ok = driver.Run(in);
    failures = driver.failures();
    return ok;
  }

  ScriptDriver::GameHooks hooks;
  std::ostringstream out, err;
  int clicks = 0;
  int failures = 0;
};

TEST_F(ScriptDriverTest, WaitAndFramesAdvanceGameTimeAndTheWallClock) {
  const auto start = engine_.clock().Now();
  ASSERT_TRUE(Run("wait 2\nframes 30   # half a second more\n")) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 150);
  EXPECT_EQ((engine_.clock().Now() - start).TotalMilliseconds(), 2500);
}

TEST_F(ScriptDriverTest, ClockMovesAndSets) {
  ASSERT_TRUE(Run("clock 12/24/2026 20:00:00\nclock +90\n")) << err.str();
  EXPECT_EQ(engine_.clock().Now().ToSaveText(), "12/24/2026 20:01:30");
  EXPECT_FALSE(Run("clock tomorrow\n"));
  // A move past what a date can hold is refused and leaves the clock alone.
  EXPECT_FALSE(Run("clock +1.3e57\n"));
  EXPECT_FALSE(Run("clock +300000000000\n"));
  EXPECT_EQ(engine_.clock().Now().ToSaveText(), "12/24/2026 20:01:30");
  ASSERT_TRUE(Run("clock 12/31/9999 23:59:00\nclock +59\n")) << err.str();
  EXPECT_EQ(engine_.clock().Now().ToSaveText(), "12/31/9999 23:59:59");
}

TEST_F(ScriptDriverTest, TapGoesThroughTheRaycast) {
  ASSERT_TRUE(Run("tap Bottom/SpinBtn\nframes 1\n")) << err.str();
  EXPECT_EQ(clicks, 1);

  // Covered by a later sibling that takes the raycast: the tap must fail.
  GameObject& cover = scene().Find("UICanvas")->AddChild("Cover");
  cover.transform().StretchToParent();
  cover.AddComponent<engine::Image>();
  EXPECT_FALSE(Run("tap Bottom/SpinBtn\n"));
  EXPECT_EQ(clicks, 1);
  EXPECT_NE(err.str().find("cannot be clicked"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, DumpsPrintOneJsonLineEach) {
  engine_.prefs().SetInt("bingo_sound_on", 0);
  ASSERT_TRUE(Run("dump text Gold\ndump active Bottom/SpinBtn\ndump prefs bingo_sound_on\ndump prefs\n")) << err.str();
  std::istringstream lines(out.str());
  std::string line;
  std::vector<nlohmann::json> dumps;
  while (std::getline(lines, line)) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["text"], "1,250");
  EXPECT_EQ(dumps[1]["active"], true);
  EXPECT_EQ(dumps[2]["value"], 0);
  EXPECT_EQ(dumps[3]["bingo_sound_on"], 0);
}

// Paths, keys and stored texts are bytes as given; a byte that is not UTF-8
// prints as the replacement character instead of ending the run.
TEST_F(ScriptDriverTest, DumpsOfTextThatIsNotUtf8PrintWithTheReplacementCharacter) {
  engine_.prefs().SetString("nick\xff", "caf\xe9");
  engine_.prefs().SetString("name", "ok");
  ASSERT_TRUE(Run("dump active Gold\x95\ndump prefs nick\xff\ndump prefs\n")) << err.str();
  std::istringstream lines(out.str());
  std::vector<nlohmann::json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(dumps[0]["path"], "Gold\xEF\xBF\xBD");
  EXPECT_EQ(dumps[0]["active"], false);
  EXPECT_EQ(dumps[1]["value"], "caf\xEF\xBF\xBD");
  EXPECT_EQ(dumps[2]["name"], "ok");
  EXPECT_EQ(dumps[2]["nick\xEF\xBF\xBD"], "caf\xEF\xBF\xBD");
}

TEST_F(ScriptDriverTest, PathsStartAtAnOpenWindowWhenTheFirstSegmentNamesOne) {
  hooks.findWindow = [this](std::string_view name) -> GameObject* {
    return name == "UI_Menu" ? scene().Find("UICanvas/Bottom") : nullptr;
  };
  ASSERT_TRUE(Run("tap UI_Menu/SpinBtn\n")) << err.str();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptDriverTest, LinesOfOnlyBlanksOrACommentAreSkipped) {
  ASSERT_TRUE(Run("\v\n\f\n \t\v \n# a note\n\v# a note after a tab\nframes 2\n")) << err.str();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(engine_.time().frameCount(), 2);
}

TEST_F(ScriptDriverTest, FailuresAreCountedAndTheRestStillRuns) {
  EXPECT_FALSE(Run("spin now\ntap Nowhere\nwait -1\nset device.screenHeight tall\nframes 3\ndump player\n"));
  EXPECT_EQ(failures, 5) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 3);
}

TEST_F(ScriptDriverTest, SetReachesTheDeviceProfileAndQuitStopsTheScript) {
  ASSERT_TRUE(Run("set device.language Japanese\nquit\nframes 10\n")) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 0);
  EXPECT_TRUE(engine_.device().Get("language").has_value());
  EXPECT_EQ(*engine_.device().Get("language"), "Japanese");
}

}  // namespace
