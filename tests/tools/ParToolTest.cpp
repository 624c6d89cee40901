// `slots-tool par` on the built machine (with short strips, so that every
// run stays quick also under the sanitizers): the whole return with its hit
// frequency, volatility and wins by size, both checks passing; the seed deals
// the strips (another seed, another exact return); past the exact limit the
// return is simulated and carries its interval; other dealings show the
// spread from launch to launch; unreadable data fails with a clear message.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "ToolRun.h"

namespace {

using tooltest::RunTool;

// Small checks keep the runs quick; the default sizes are the tool's own business.
const std::string QUICK = "par --draws 20000 --spins 600";

// The shipped tables with twelve-tile strips (every symbol once, one twice):
// a machine that enumerates in a blink, for the runs that need several reports.
class SmallStrips {
 public:
  SmallStrips() : dir_(tooltest::FreshDir("par-sheets")) {
    for (const auto& entry : std::filesystem::directory_iterator(tooltest::BuiltAssets() / "sheets"))
      std::filesystem::copy_file(entry.path(), dir_ / entry.path().filename());
    tooltest::WriteText(dir_ / "Gameplay_SlotGroups_Sheet.tsv",
                        "GroupId\tItems\nint\tint[]\n"
                        "1\t1|2|3|4|5|6|7|8|9|10|11|1\n2\t2|3|4|1|11|5|1|6|7|8|9|10\n3\t3|1|2|3|4|5|11|6|7|8|9|10\n"
                        "4\t1|2|11|3|4|5|6|7|8|9|10|2\n5\t1|2|3|4|5|6|7|8|9|10|11|3\n");
  }
  ~SmallStrips() { std::filesystem::remove_all(dir_); }
  std::string Option() const { return " --sheets " + tooltest::Quote(dir_); }

 private:
  std::filesystem::path dir_;
};

std::string ReturnLine(const std::string& output) {
  std::smatch match;
  std::regex_search(output, match, std::regex("return to player: +([0-9.]+) gold per spin"));
  return match.size() > 1 ? match[1].str() : "";
}

TEST(ParToolTest, ReportsTheWholeReturnAndBothChecksAgree) {
  SKIP_WITHOUT_TOOL();
  const SmallStrips sheets;
  const tooltest::ToolRun run = RunTool(QUICK + sheets.Option() + " --seed 11");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* part : {"stop combinations", "hit frequency:", "volatility:", "Wins by size", "10,000 - 24,999",
                           "win if drawn", "draw simulation agrees with", "machine spins agree with the whole return"})
    EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
  EXPECT_NE(run.output.find("exact: "), std::string::npos) << "a small machine is enumerated";
  // Chance wins and stretched runs come on top of the forced wins at their pay.
  const double whole = std::stod(ReturnLine(run.output));
  std::smatch forced;
  ASSERT_TRUE(std::regex_search(run.output, forced, std::regex("of spins, ([0-9.]+) gold per spin")));
  EXPECT_GT(whole, std::stod(forced[1].str()));
}

TEST(ParToolTest, TheSeedDealsTheStripsAndDrivesTheChecks) {
  SKIP_WITHOUT_TOOL();
  const SmallStrips sheets;
  const tooltest::ToolRun first = RunTool(QUICK + sheets.Option() + " --seed 11");
  const tooltest::ToolRun again = RunTool(QUICK + sheets.Option() + " --seed 11 --threads 3");
  const tooltest::ToolRun other = RunTool(QUICK + sheets.Option() + " --seed 12");
  ASSERT_EQ(first.exitCode, 0) << first.output;
  ASSERT_EQ(other.exitCode, 0) << other.output;
  EXPECT_EQ(first.output, again.output) << "the same seed gives the same report with any number of threads";
  ASSERT_FALSE(ReturnLine(first.output).empty()) << first.output;
  // Another dealing of the strips has another exact return.
  EXPECT_NE(ReturnLine(first.output), ReturnLine(other.output));
}

TEST(ParToolTest, PastTheExactLimitTheReturnIsSimulatedWithItsInterval) {
  SKIP_WITHOUT_TOOL();
  const SmallStrips sheets;
  const tooltest::ToolRun run = RunTool(QUICK + sheets.Option() + " --exact-limit 1000 --model-spins 300000");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("simulated: 300,000 spins"), std::string::npos) << run.output;
  EXPECT_TRUE(std::regex_search(run.output, std::regex("return to player: +[0-9.]+ gold per spin \\+- [0-9.]+ \\(95%\\)")))
      << run.output;
}

TEST(ParToolTest, OtherDealingsShowHowTheReturnVariesFromLaunchToLaunch) {
  SKIP_WITHOUT_TOOL();
  const SmallStrips sheets;
  const tooltest::ToolRun plain = RunTool(QUICK + sheets.Option());
  const tooltest::ToolRun dealt = RunTool(QUICK + sheets.Option() + " --deals 3");
  ASSERT_EQ(dealt.exitCode, 0) << dealt.output;
  EXPECT_NE(dealt.output.find("Across 3 more dealings of the strips (other launches, each exact)"), std::string::npos)
      << dealt.output;
  std::smatch range;
  ASSERT_TRUE(std::regex_search(dealt.output, range,
                                std::regex("return to player: +from ([0-9.]+) to ([0-9.]+), mean")))
      << dealt.output;
  EXPECT_LT(std::stod(range[1].str()), std::stod(range[2].str())) << "three dealings, three returns";
  // The launch the report describes keeps its strips.
  EXPECT_EQ(ReturnLine(dealt.output), ReturnLine(plain.output));
  EXPECT_EQ(plain.output.find("Across"), std::string::npos);
}

TEST(ParToolTest, UnreadableDataFailsWithAClearMessage) {
  SKIP_WITHOUT_TOOL();
  const tooltest::ToolRun noSheets = RunTool("par --sheets /nonexistent/sheets");
  EXPECT_EQ(noSheets.exitCode, 2);
  EXPECT_NE(noSheets.output.find("par: no sheet folder at /nonexistent/sheets"), std::string::npos) << noSheets.output;

  const auto empty = tooltest::FreshDir("par-empty");
  const tooltest::ToolRun noRows = RunTool("par --sheets " + tooltest::Quote(empty));
  EXPECT_EQ(noRows.exitCode, 2);
  EXPECT_NE(noRows.output.find("par: no SlotReward rows in"), std::string::npos) << noRows.output;
  std::filesystem::remove_all(empty);
}

}  // namespace
