#include "tools/par/ParCommand.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "slot/LinesController.h"
#include "slot/PayTableReport.h"
#include "slot/PayTableReportMachine.h"
#include "slot/PayTableReportReturn.h"
#include "slot/SlotController.h"
#include "slot/SpinOutcome.h"
#include "slot/WinController.h"
#include "tools/par/ParMachine.h"

namespace tool {
namespace {

// How the whole return is found: exact when the stop combinations are few
// enough (auto), or always one way.
enum class ReturnMethod { Auto, Exact, Simulate };

struct ParOptions {
  std::string assets = SLOTS_DEFAULT_ASSETS;
  std::string sheets;  // empty: <assets>/sheets
  int draws = PayTableReport::DEFAULT_DRAWS;
  long long machineSpins = DEFAULT_MACHINE_SPINS;
  std::uint64_t seed = PayTableReport::DEFAULT_SEED;
  ReturnMethod method = ReturnMethod::Auto;
  long long exactLimit = PayTableReturnCalculator::DEFAULT_EXACT_LIMIT;
  long long modelSpins = PayTableReturnCalculator::DEFAULT_SPINS;
  int threads = 0;
  int deals = 0;

  static constexpr long long DEFAULT_MACHINE_SPINS = 100000;
};

PayTableReturn WholeReturn(const PayTableMachine& machine, const ParOptions& options) {
  // Every core but the one that spins the machine meanwhile.
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  const PayTableReturnCalculator calculator(machine, options.threads > 0 ? options.threads : std::max(cores - 1, 1));
  const bool exact = options.method == ReturnMethod::Exact ||
                     (options.method == ReturnMethod::Auto && calculator.ExactCombinations() <= options.exactLimit);
  return exact ? calculator.Exact() : calculator.Simulate(options.modelSpins, options.seed);
}

// The whole return of `deals` other launches: the same machine with its strips dealt anew.
std::vector<PayTableReturn> OtherDealings(ParMachine& running, const PayTableMachine& machine,
                                          const ParOptions& options) {
  std::vector<PayTableReturn> returns;
  for (int d = 0; d < options.deals; ++d) {
    PayTableMachine dealt = machine;
    const std::vector<std::vector<int>> strips = running.DealAnotherLaunch();
    for (size_t r = 0; r < dealt.reels.size() && r < strips.size(); ++r)
      dealt.reels[r] = PayTableMachine::DealtReel(strips[r], static_cast<int>(dealt.reels[r].tiles.size()));
    returns.push_back(WholeReturn(dealt, options));
  }
  return returns;
}

// The machine's own spins, as many as asked; false when one did not settle.
bool SpinTheMachine(ParMachine& machine, long long spins, WinTally& tally) {
  for (long long i = 0; i < spins; ++i) {
    const std::optional<ParMachine::SpinResult> spin = machine.Spin();
    if (!spin) return false;
    tally.Add(spin->gold, spin->anyWin);
  }
  return true;
}

int RunPar(const ParOptions& options) {
  const std::filesystem::path assets(options.assets);
  const std::filesystem::path sheets = options.sheets.empty() ? assets / "sheets" : std::filesystem::path(options.sheets);
  if (!std::filesystem::is_directory(sheets)) {
    std::cerr << "par: no sheet folder at " << sheets.string() << "\n";
    return 2;
  }
  // The reels deal their strips from the seed, as at a launch of the game.
  std::string error;
  std::unique_ptr<ParMachine> running = ParMachine::Start({assets, sheets, options.seed}, error);
  if (!running) {
    std::cerr << "par: " << error << "\n";
    return 2;
  }
  const SlotController& controller = running->Controller();
  const int freeWeight = SpinOutcomeDrawer::FreeOutcomeWeight(&running->Tables());
  const PayTableMachine machine = PayTableMachine::FromController(controller, freeWeight);
  const std::vector<std::string> problems = machine.Problems();
  for (const std::string& problem : problems) std::cerr << "par: " << problem << "\n";
  if (!problems.empty()) return 2;

  PayTableReport report = PayTableReport::Compute(controller.payTableFull, freeWeight);
  // The whole return is worked out on other threads from the machine's
  // description while this one draws and spins the machine itself.
  std::future<PayTableReturn> wholeReturn =
      std::async(std::launch::async, [&machine, &options] { return WholeReturn(machine, options); });
  if (options.draws > 0) report.Simulate(options.draws);
  if (options.machineSpins > 0) {
    WinTally spins;
    if (!SpinTheMachine(*running, options.machineSpins, spins)) {
      std::cerr << "par: a spin of the machine did not settle\n";
      wholeReturn.wait();
      return 1;
    }
    report.CheckSpins(std::move(spins), options.seed);
  }
  report.SetReturn(wholeReturn.get());
  if (options.deals > 0) report.SetOtherDealings(OtherDealings(*running, machine, options));

  std::cout << report.ToText();
  std::cout << "\nseed " << options.seed << " (it deals the reel strips, as every launch of the game deals them anew, "
            << "and drives the simulations)\n";
  if (options.deals == 0) std::cout << "(--deals N adds the whole return of N other dealings of the strips)\n";
  return report.AllChecksAgree() ? 0 : 1;
}

}  // namespace

void AddParCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<ParOptions>();
  CLI::App* par = app.add_subcommand(
      "par", "Print the pay table's report with the whole return, checked against the game's drawer and machine");
  par->add_option("--assets", options->assets, "Asset folder holding the machine's templates")->capture_default_str();
  par->add_option("--sheets", options->sheets, "Sheet folder of the data tables (default: <assets>/sheets)");
  par->add_option("--draws", options->draws, "Outcome draws of the drawer check (0 skips it)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->add_option("--spins", options->machineSpins, "Spins of the machine itself for the return check (0 skips it)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->add_option("--seed", options->seed, "Seed of the strips' dealing and of the simulations")->capture_default_str();
  par->add_option("--method", options->method, "How the whole return is found: auto, exact or simulate")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, ReturnMethod>{
              {"auto", ReturnMethod::Auto}, {"exact", ReturnMethod::Exact}, {"simulate", ReturnMethod::Simulate}},
          CLI::ignore_case))
      ->capture_default_str();
  par->add_option("--exact-limit", options->exactLimit, "Most stop combinations auto still enumerates")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->add_option("--model-spins", options->modelSpins, "Spins of a simulated whole return")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  par->add_option("--deals", options->deals,
                  "Other dealings of the strips (other launches) whose whole return shows the spread")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->add_option("--threads", options->threads, "Threads of the enumeration and simulation (0: every core)")
      ->check(CLI::NonNegativeNumber)
      ->capture_default_str();
  par->callback([options, &exitCode] { exitCode = RunPar(*options); });
}

}  // namespace tool
