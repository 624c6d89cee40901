#include "tools/par/ParCommand.h"

#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/app/Engine.h"
#include "slot/PayTable.h"
#include "slot/PayTableReport.h"
#include "slot/SpinOutcome.h"

namespace tool {
namespace {

struct ParOptions {
  std::string assets = SLOTS_DEFAULT_ASSETS;
  int draws = PayTableReport::DEFAULT_DRAWS;
  std::uint64_t seed = PayTableReport::DEFAULT_SEED;
};

int RunPar(const ParOptions& options) {
  const std::filesystem::path sheets = std::filesystem::path(options.assets) / "sheets";
  if (!std::filesystem::is_directory(sheets)) {
    std::cerr << "par: no sheet folder at " << sheets.string() << "\n";
    return 2;
  }
  EEDataManager tables{SheetDirectoryLoader(sheets)};
  tables.Load();
  const auto rows = tables.GetRecordList<SlotReward_Record>();
  if (!rows || rows->empty()) {
    std::cerr << "par: no SlotReward rows in " << sheets.string() << "\n";
    return 2;
  }

  // The draw goes through the game's generator: a fixed seed makes the report reproducible.
  engine::EngineOptions engineOptions;
  engineOptions.assetsDir = options.assets;
  engineOptions.dataDir = std::filesystem::temp_directory_path();
  engineOptions.seed = options.seed;
  engine::Engine engine(engineOptions);

  PayTableReport report = PayTableReport::Compute(PayTable::Full(PayTable::Build(*rows)),
                                                  SpinOutcomeDrawer::FreeOutcomeWeight(&tables));
  if (options.draws > 0) report.Simulate(options.draws);
  std::cout << report.ToText();
  if (options.draws > 0) std::cout << "seed " << options.seed << "\n";
  return options.draws > 0 && !report.SimulationAgrees() ? 1 : 0;
}

}  // namespace

void AddParCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<ParOptions>();
  CLI::App* par = app.add_subcommand("par", "Print the pay table's report and check it against simulated draws");
  par->add_option("--assets", options->assets, "Asset folder holding sheets/")->capture_default_str();
  par->add_option("--draws", options->draws, "Outcome draws of the simulation (0 skips it)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->add_option("--seed", options->seed, "Seed of the simulation's generator")->capture_default_str();
  par->callback([options, &exitCode] { exitCode = RunPar(*options); });
}

}  // namespace tool
