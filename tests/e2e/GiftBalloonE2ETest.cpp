// The gift balloon of the cash edition, played from the main screen: a
// minute after the screen opens it floats up offering five times a random
// cash amount of the first tier, and a tap takes it away (to the cash wheel).

#include <gtest/gtest.h>

#include <string>

#include "SaveEdits.h"
#include "ScriptRun.h"
#include "Shots.h"

namespace {

using e2e::GameDir;
using e2e::RunScript;
using e2e::ScriptRun;

TEST(GiftBalloonE2ETest, AMinuteAfterTheMainScreenTheBalloonOffersFiveTimesItsCashAndATapTakesItAway) {
  GameDir dir;
  ScriptRun first = RunScript(dir, "frames 2\nquit\n");
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  e2e::SaveAsPackB(dir);

  const std::string balloon = "NormalLayerParent/GiftBallon";
  // The main screen opens within the first 16 s; the balloon comes 60 s after it.
  ScriptRun run = RunScript(dir,
                            "wait 40\n"
                            "dump active " +
                                balloon +
                                "\n"
                                "wait 45\n"
                                "dump active " +
                                balloon +
                                "\n"
                                "dump text " +
                                balloon +
                                "/ballon_path/Gift_Ballon/num\n"
                                "shot " +
                                (dir.root() / "balloon.png").string() +
                                "\n"
                                // The first-spin guide of the fresh install covers the screen.
                                "close UI_Guide\n"
                                "tap " +
                                balloon +
                                "/ballon_path/Gift_Ballon\n"
                                "frames 2\n"
                                "dump active " +
                                balloon + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 4u) << run.errors;
  EXPECT_FALSE(run.dumps[0].value("active", true)) << "the balloon came before its minute";
  EXPECT_TRUE(run.dumps[1].value("active", false));
  // A player without cash draws 1000..4000 cash units: $50 to $200 shown.
  const std::string shown = run.dumps[2].value("text", "");
  ASSERT_EQ(shown.rfind("$", 0), 0u) << shown;
  const int dollars = std::stoi(shown.substr(1));
  EXPECT_GE(dollars, 50);
  EXPECT_LE(dollars, 200);
  EXPECT_FALSE(run.dumps[3].value("active", true));
  auto shot = e2e::ReadShot(dir.root() / "balloon.png");
  ASSERT_TRUE(shot);
  EXPECT_TRUE(e2e::ShowsSomething(*shot));
}

}  // namespace
