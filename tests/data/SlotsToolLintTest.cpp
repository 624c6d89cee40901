// `slots-tool lint` as CI runs it: passes on the shipped sheets, fails with
// the problem's place on a copy with a seeded fault.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SheetSet.h"
#include "support/Prerequisites.h"
#include "tools/ToolRun.h"

namespace fs = std::filesystem;

namespace {

using tooltest::RunTool;
using tooltest::ToolRun;

class SlotsToolLintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SKIP_WITHOUT_TOOL();
    // The process id keeps test processes that run at the same time out of each other's folders.
    assets = fs::temp_directory_path() / ("slots-lint-" + std::to_string(getpid()));
    // A run that was killed may have left this folder behind, and fs::copy reports an error on
    // files that already exist.
    fs::remove_all(assets);
    fs::create_directories(assets);
    fs::copy(SheetSet::ShippedFolder(), assets / "sheets");
    // The lint checks the localization data beside the sheets.
    fs::copy_file(fs::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "LanguageData.json", assets / "LanguageData.json");
  }
  void TearDown() override {
    // The path is still empty if SetUp stopped at the skip, and then there is nothing to delete.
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
  // The list stops at 10, so the group lacks symbol 11, which the expected message names.
  sheets.SetCell("Gameplay_SlotGroups_Sheet", "3", "Items", "1|2|3|4|5|6|7|8|9|10");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the tool reads the file.
  std::ofstream(assets / "sheets" / "Gameplay_SlotGroups_Sheet.tsv", std::ios::trunc)
      << sheets.Text("Gameplay_SlotGroups_Sheet");

  ToolRun run = RunTool("lint --assets '" + assets.string() + "'");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Gameplay_SlotGroups_Sheet row 3 (key 3) column Items: lacks symbol 11"), std::string::npos)
      << run.output;
  // The count shows that the one seeded fault is reported once and sets off no further problems.
  EXPECT_NE(run.output.find("lint: 1 problem in"), std::string::npos) << run.output;
}

TEST_F(SlotsToolLintTest, FailsWhenThereIsNoSheetFolder) {
  ToolRun run = RunTool("lint --assets '" + (assets / "nowhere").string() + "'");
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("no sheet folder"), std::string::npos) << run.output;
}

}  // namespace
