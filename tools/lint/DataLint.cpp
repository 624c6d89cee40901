#include "tools/lint/DataLint.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "data/DataLint.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"

namespace tool {
namespace {

struct LintOptions {
  std::string assets = SLOTS_DEFAULT_ASSETS;
};

int RunLint(const LintOptions& options) {
  const std::filesystem::path sheets = std::filesystem::path(options.assets) / "sheets";
  if (!std::filesystem::is_directory(sheets)) {
    std::cerr << "lint: no sheet folder at " << sheets.string() << "\n";
    return 2;
  }
  std::vector<DataIssue> issues;
  {
    // The table manager logs what it cannot load; the lint reports the same
    // problems below, once, with their place.
    engine::LogCapture quiet;
    issues = DataLint::LintSheets(SheetDirectoryLoader(sheets));
  }
  for (const DataIssue& issue : issues) std::cout << issue.ToString() << "\n";
  if (!issues.empty()) {
    std::cout << "lint: " << issues.size() << " problem" << (issues.size() == 1 ? "" : "s") << " in " << sheets.string()
              << "\n";
    return 1;
  }
  std::cout << "lint: the sheets in " << sheets.string() << " are sound\n";
  return 0;
}

}  // namespace

void AddLintCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<LintOptions>();
  CLI::App* lint = app.add_subcommand("lint", "Check the data sheets against the rules the game relies on");
  lint->add_option("--assets", options->assets, "Asset folder holding sheets/")->capture_default_str();
  lint->callback([options, &exitCode] { exitCode = RunLint(*options); });
}

}  // namespace tool
