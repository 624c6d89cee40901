/*
 * Feeds short scripts to ScriptDriver and checks what they did to the engine, what they printed
 * and what they reported as failed. The scripts act on a small interface built by hand, without
 * the game itself; where a command needs the game, a test supplies a hook before it runs the
 * script. Dumps arrive in one stream as JSON lines, complaints in another with the number of the
 * script line. A failing line does not end a script, so the tests look at the count of failures as
 * well as at the overall result.
 */
#include "app/ScriptDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

// Builds a canvas with a button at Bottom/SpinBtn and a text at Gold. Scripts name both by their
// path below UICanvas. The text sits 800 units up, away from the button, and the button has an
// image so that a raycast can hit it.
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

  // Makes a new driver for each call, so failures holds the count of the last script alone. The
  // engine and the two streams carry over: frames, clock and text add up when a test calls this
  // more than once.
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

// At 60 frames a second, "wait 2" is 120 frames and 30 more make 150, which is 2500 ms on the wall
// clock. The note after the # must not disturb the second command.
TEST_F(ScriptDriverTest, WaitAndFramesAdvanceGameTimeAndTheWallClock) {
  const auto start = engine_.clock().Now();
  ASSERT_TRUE(Run("wait 2\nframes 30   # half a second more\n")) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 150);
  EXPECT_EQ((engine_.clock().Now() - start).TotalMilliseconds(), 2500);
}

TEST_F(ScriptDriverTest, ClockMovesAndSets) {
  // The second line is relative to the first: 90 s after 20:00:00 is 20:01:30.
  ASSERT_TRUE(Run("clock 12/24/2026 20:00:00\nclock +90\n")) << err.str();
  EXPECT_EQ(engine_.clock().Now().ToSaveText(), "12/24/2026 20:01:30");
  EXPECT_FALSE(Run("clock tomorrow\n"));
}

TEST_F(ScriptDriverTest, TapGoesThroughTheRaycast) {
  ASSERT_TRUE(Run("tap Bottom/SpinBtn\nframes 1\n")) << err.str();
  EXPECT_EQ(clicks, 1);

  // Covered by a later sibling that takes the raycast: the tap must fail.
  GameObject& cover = scene().Find("UICanvas")->AddChild("Cover");
  // Stretched over the whole canvas and added last, the cover lies above the button. The click
  // count must stay at 1, which shows that the tap does not call the button directly.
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
  // Stops before the indexing below, which needs all four lines. With a key, "dump prefs" gives
  // that one value; without a key it gives all of them under their names.
  ASSERT_EQ(dumps.size(), 4u);
  EXPECT_EQ(dumps[0]["text"], "1,250");
  EXPECT_EQ(dumps[1]["active"], true);
  EXPECT_EQ(dumps[2]["value"], 0);
  EXPECT_EQ(dumps[3]["bingo_sound_on"], 0);
}

TEST_F(ScriptDriverTest, PathsStartAtAnOpenWindowWhenTheFirstSegmentNamesOne) {
  // The hook answers UI_Menu with the Bottom object, so the rest of the path, SpinBtn, is looked
  // up below it. No frame follows the tap: the click is delivered by the command itself.
  hooks.findWindow = [this](std::string_view name) -> GameObject* {
    return name == "UI_Menu" ? scene().Find("UICanvas/Bottom") : nullptr;
  };
  ASSERT_TRUE(Run("tap UI_Menu/SpinBtn\n")) << err.str();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScriptDriverTest, CloseAsksTheGameAndFailsOnlyForAClassItDoesNotHave) {
  std::vector<std::string> asked;
  hooks.closeWindow = [&asked](std::string_view name) {
    asked.emplace_back(name);
    return name != "UI_Nothing";
  };
  // UI_DrawBox is no failure although no such window is open, because the hook accepts the class.
  // The bare "close" fails before the hook is asked, so two names are recorded and two failures
  // counted.
  EXPECT_FALSE(Run("close UI_DrawBox\nclose UI_Nothing\nclose\n"));
  EXPECT_EQ(asked, (std::vector<std::string>{"UI_DrawBox", "UI_Nothing"}));
  EXPECT_EQ(failures, 2) << err.str();
  EXPECT_NE(err.str().find("line 2: close: there is no window class UI_Nothing"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, LinesOfOnlyBlanksOrACommentAreSkipped) {
  // Vertical tab and form feed count as blanks too, also in front of a #. The two frames at the
  // end show that the script went on past these lines.
  ASSERT_TRUE(Run("\v\n\f\n \t\v \n# a note\n\v# a note after a tab\nframes 2\n")) << err.str();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(engine_.time().frameCount(), 2);
}

TEST_F(ScriptDriverTest, FailuresAreCountedAndTheRestStillRuns) {
  // Five of the six lines fail: an unknown command, a missing object, a negative wait, a height
  // that is no number, and a player dump without its hook. The three frames come from the one good
  // line between them.
  EXPECT_FALSE(Run("spin now\ntap Nowhere\nwait -1\nset device.screenHeight tall\nframes 3\ndump player\n"));
  EXPECT_EQ(failures, 5) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 3);
}

// Lines that would run for ever, run something other than written, or move
// the clock beyond the dates a save holds are refused with their line
// number, and nothing of them runs.
TEST_F(ScriptDriverTest, HostileLinesAreRefusedWithTheirLineNumberAndRunNothing) {
  using namespace std::string_literals;
  // Thirty days are 2,592,000 s or 155,520,000 frames, so two of the cases lie just beyond the
  // limit. The lines are std::string with the s suffix because a C string would end at the NUL,
  // and "\0" stands apart from "2" because together they would be read as one octal escape. 3e11 s
  // are about 9,500 years, which leads from 2026 past the year 9999.
  const struct {
    std::string line;
    const char* message;
  } cases[] = {
      {"wait 1e12", "wait: 1e+12 s is more than 30 days of game time"},
      {"wait 2592000.5", "more than 30 days of game time"},
      {"frames 9223372036854775807", "frames: 9223372036854775807 frames are more than 30 days of game time"},
      {"frames 155520001", "more than 30 days"},
      {"wait 1\0" "2"s, "the line holds a NUL byte"},
      {"wait 1\0"s, "the line holds a NUL byte"},
      {"dump active ///", "dump active: \"///\" is not a path"},
      {"dump text Bottom//SpinBtn", "is not a path"},
      {"tap /Bottom/SpinBtn", "is not a path"},
      {"clock +1e300", "clock: moving the clock from 03/14/2026 09:30:00 by 1e+300 s leaves the dates a save can hold"},
      {"clock +3e11", "leaves the dates a save can hold"},
      {"clock +nan", "clock: expected +seconds"},
  };
  const auto clockBefore = engine_.clock().Now();
  for (const auto& c : cases) {
    // The streams are emptied for each case, since Run appends to them and an older message could
    // satisfy the checks.
    out.str("");
    err.str("");
    // The comment in front puts the refused line second, which shows that skipped lines still
    // count in the numbering.
    EXPECT_FALSE(Run("# a comment line first\n" + c.line + "\n")) << c.message;
    EXPECT_EQ(err.str().rfind("line 2: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "") << c.message;
  }
  // Checked once after the loop, as frames, clock and clicks would add up over all cases.
  EXPECT_EQ(engine_.time().frameCount(), 0);
  EXPECT_EQ(engine_.clock().Now(), clockBefore);
  EXPECT_EQ(clicks, 0);

  // The bounds themselves still run.
  ASSERT_TRUE(Run("clock 12/31/9999 23:59:00\nclock +59\n")) << err.str();
  // The last second that the save's date format can hold is still reached.
  EXPECT_EQ(engine_.clock().Now().ToSaveText(), "12/31/9999 23:59:59");
}

// A stored string that is not UTF-8 is dumped with its bytes escaped, not
// thrown out of the dump.
TEST_F(ScriptDriverTest, DumpsShowBytesThatAreNotUtf8Escaped) {
  // 0xFF and 0xFE occur nowhere in UTF-8, and 0xC3 needs a continuation byte that "k" is not. By
  // default nlohmann::json throws when it writes such text. The value, the key and the player dump
  // each carry one of these bytes.
  engine_.prefs().SetString("X028Data", "{\"UID\":\"ab\xFF\"}");
  engine_.prefs().SetString("bad\xC3key", "v");
  hooks.dumpPlayer = [] { return nlohmann::ordered_json{{"UID", "ab\xFE"}}; };
  ASSERT_TRUE(Run("dump prefs X028Data\ndump prefs\ndump player\n")) << err.str();
  std::istringstream lines(out.str());
  std::vector<nlohmann::json> dumps;
  for (std::string line; std::getline(lines, line);) dumps.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(dumps.size(), 3u);
  // After parsing, the escape is four plain characters, a backslash and "xFF", in place of the
  // single byte.
  EXPECT_EQ(dumps[0]["value"], "{\"UID\":\"ab\\xFF\"}");
  EXPECT_EQ(dumps[1]["bad\\xC3key"], "v");
  EXPECT_EQ(dumps[2]["UID"], "ab\\xFE");
}

TEST_F(ScriptDriverTest, SetReachesTheDeviceProfileAndQuitStopsTheScript) {
  // The ten frames after "quit" must not run, and stopping early this way still counts as success.
  // The profile is asked for "language", without the "device." prefix of the script.
  ASSERT_TRUE(Run("set device.language Japanese\nquit\nframes 10\n")) << err.str();
  EXPECT_EQ(engine_.time().frameCount(), 0);
  EXPECT_TRUE(engine_.device().Get("language").has_value());
  EXPECT_EQ(*engine_.device().Get("language"), "Japanese");
}

}  // namespace
