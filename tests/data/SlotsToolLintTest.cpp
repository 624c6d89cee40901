// `slots-tool lint` as CI runs it: passes on the shipped sheets, fails with
// the problem's place on a copy with a seeded fault.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "SheetSet.h"
#include "support/Prerequisites.h"

namespace fs = std::filesystem;

namespace {

struct ToolRun {
  int exitCode = -1;
  std::string output;
};

ToolRun RunTool(const std::string& arguments) {
  const fs::path tool = fs::path(SLOTS_TEST_BINARY_DIR) / "tools" / "slots-tool";
  ToolRun run;
  FILE* pipe = popen(("'" + tool.string() + "' " + arguments + " 2>&1").c_str(), "r");
  if (!pipe) return run;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

class SlotsToolLintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(fs::path(SLOTS_TEST_BINARY_DIR) / "tools" / "slots-tool"))
      SKIP_OR_FAIL_IN_CI("slots-tool is not built");
    assets = fs::temp_directory_path() / ("slots-lint-" + std::to_string(getpid()));
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::copy(SheetSet::ShippedFolder(), assets / "sheets");
    // The lint checks the localization data beside the sheets.
    fs::copy_file(fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "LanguageData.json", assets / "LanguageData.json");
  }
  void TearDown() override {
    if (!assets.empty()) fs::remove_all(assets);
  }

  fs::path assets;
};

TEST_F(SlotsToolLintTest, PassesOnTheShippedSheets) {
  ToolRun run = RunTool("lint --assets '" + assets.string() + "'");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("are sound"), std::string::npos) << run.output;
}

TEST_F(SlotsToolLintTest, FailsAndNamesTheFaultOnASeededCopy) {
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell("Gameplay_SlotGroups_Sheet", "3", "Items", "1|2|3|4|5|6|7|8|9|10");
  std::ofstream(assets / "sheets" / "Gameplay_SlotGroups_Sheet.tsv", std::ios::trunc)
      << sheets.Text("Gameplay_SlotGroups_Sheet");

  ToolRun run = RunTool("lint --assets '" + assets.string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Gameplay_SlotGroups_Sheet row 3 (key 3) column Items: lacks symbol 11"), std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("lint: 1 problem in"), std::string::npos) << run.output;
}

TEST_F(SlotsToolLintTest, FailsWhenThereIsNoSheetFolder) {
  ToolRun run = RunTool("lint --assets '" + (assets / "nowhere").string() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("no sheet folder"), std::string::npos) << run.output;
}

}  // namespace
