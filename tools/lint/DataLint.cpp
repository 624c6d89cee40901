#include "tools/lint/DataLint.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <memory>
#include <string>

#include "config/LanguageLint.h"
#include "data/DataLint.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"
#include "tools/art/AssetNameLint.h"

namespace tool {
namespace {

struct LintOptions {
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string source = SLOTS_SOURCE_DIR;
};

// Every key in English, every language complete, the same placeholders as English.
size_t LintLanguages(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::cout << file.string() << ": the localization data is missing\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const std::vector<LanguageIssue> issues = LanguageLint::CheckText(text.str());
  for (const LanguageIssue& issue : issues) std::cout << "LanguageData: " << issue.ToString() << "\n";
  return issues.size();
}

// Every sprite and sound named in the templates and the game code exists in the built art.
size_t LintAssetNames(const LintOptions& options) {
  const art::BuiltAssetNames built = art::BuiltAssetNames::Read(options.assets);
  for (const std::string& problem : built.problems) std::cout << problem << "\n";
  if (built.empty()) {
    std::cout << "lint: no built art under " << options.assets << " (atlases/, sounds/); sprite and sound names not checked\n";
    return built.problems.size();
  }
  const auto issues = art::LintAssetNames(built, options.assets, options.source);
  for (const art::AssetNameIssue& issue : issues) std::cout << issue.ToString() << "\n";
  return built.problems.size() + issues.size();
}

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
  const size_t languageProblems = LintLanguages(std::filesystem::path(options.assets) / "LanguageData.json");
  const size_t assetNameProblems = LintAssetNames(options);
  const size_t problems = issues.size() + languageProblems + assetNameProblems;
  if (problems > 0) {
    std::cout << "lint: " << problems << " problem" << (problems == 1 ? "" : "s") << " in " << options.assets << "\n";
    return 1;
  }
  std::cout << "lint: the sheets and texts in " << options.assets << " are sound\n";
  return 0;
}

}  // namespace

void AddLintCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<LintOptions>();
  CLI::App* lint = app.add_subcommand("lint", "Check the data sheets against the rules the game relies on");
  lint->add_option("--assets", options->assets, "Asset folder holding sheets/, templates/, atlases/ and sounds/")
      ->capture_default_str();
  lint->add_option("--source", options->source, "Source tree whose src/ code is checked for sprite and sound names")
      ->capture_default_str();
  lint->callback([options, &exitCode] { exitCode = RunLint(*options); });
}

}  // namespace tool
