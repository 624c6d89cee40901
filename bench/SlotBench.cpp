// The spin's arithmetic on the shipped machine (its reels, strips, nine pay
// lines and the shipped pay table of 30 entries).
//
// BM_OutcomeDrawAndEvaluation: the outcome of an ordinary spin drawn as the
// machine draws it (SpinOutcomeDrawer over the reels and lines), the symbols
// the reels will show read off their tiles, and the evaluation of every line
// (best entry, repeated wins removed) and the total. Goal: at least 3
// million a second on one core.
//
// BM_WinEvaluationOfOneSpin: the win controller's whole evaluation through
// the game objects, for a different random outcome each iteration: the
// outcome put into the 15 cells as a spin does, every line matched, the
// line wins made and the total.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "player/GameUtil.h"
#include "slot/LineBehavior.h"
#include "slot/LineEvaluation.h"
#include "slot/LinesController.h"
#include "slot/PayTable.h"
#include "slot/RayCaster.h"
#include "slot/SlotComponents.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotIcon.h"
#include "slot/SlotSymbol.h"
#include "slot/SpinOutcome.h"
#include "slot/WinController.h"

namespace {

constexpr int kOutcomes = 64;

struct Machine {
  explicit Machine(const std::filesystem::path& dir) : engine(Options(dir)), tables(SheetDirectoryLoader(Sheets())) {
    tables.Load();
    GameUtil::SetDataManager(&tables);
    RegisterSlotComponents();
    // The machine without its controller: the benchmark hands the pay table over itself.
    auto shipped = engine.assets().LoadTemplate("SlotMachine");
    engine::Template machine{shipped->name, shipped->root};
    auto& components = machine.root["components"];
    for (auto it = components.begin(); it != components.end();)
      it = (*it)["type"] == "SlotController" ? components.erase(it) : it + 1;
    root = engine.assets().Instantiate(machine, nullptr);

    auto tile = engine.assets().LoadTemplate("SlotTile");
    const std::vector<SlotIcon> icons(11);
    for (int i = 1; i <= 5; ++i) {
      reels[i - 1] = root->Find("Reels/Reel" + std::to_string(i))->GetComponent<SlotGroupBehavior>();
      reels[i - 1]->BuildTiles(icons, 30, *tile);
    }
    wins = root->GetComponent<WinController>();
    wins->SetPayTable(PayTable::Full(PayTable::Build(*tables.GetRecordList<SlotReward_Record>())));

    engine::Random& random = engine.random();
    for (auto& outcome : outcomes)
      for (int reel = 0; reel < 5; ++reel) outcome[reel] = random.Range(0, 30);
  }
  ~Machine() {
    engine.scene().Clear();
    GameUtil::SetDataManager(nullptr);
  }

  static engine::EngineOptions Options(const std::filesystem::path& dir) {
    engine::EngineOptions options;
    options.dataDir = dir;
    options.seed = 7;
    return options;
  }
  static std::filesystem::path Sheets() { return std::filesystem::path(SLOTS_DEFAULT_ASSETS) / "sheets"; }

  // The cells of every reel get the tiles of a resting reel whose bottom row shows tile t.
  void Show(const std::array<int, 5>& outcome) {
    for (int reel = 0; reel < 5; ++reel)
      for (int row = 0; row < 3; ++row)
        reels[reel]->Cell(row)->SetSymbol(reels[reel]->Tile((outcome[reel] + 2 - row) % 30));
  }

  engine::Engine engine;
  EEDataManager tables;
  engine::GameObject* root = nullptr;
  std::array<SlotGroupBehavior*, 5> reels{};
  WinController* wins = nullptr;
  std::array<std::array<int, 5>, kOutcomes> outcomes{};
};

void BM_WinEvaluationOfOneSpin(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("slot-bench-" + std::to_string(::getpid()));
  {
    Machine machine(dir);
    size_t next = 0;
    long paid = 0, winningLines = 0;
    for (auto _ : state) {
      machine.Show(machine.outcomes[next++ % kOutcomes]);
      machine.wins->EvaluateAllLines(100);
      const int total = machine.wins->TotalWin();
      benchmark::DoNotOptimize(total);
      paid += total;
      winningLines += static_cast<long>(machine.wins->WinningLines().size());
    }
    const double spins = static_cast<double>(state.iterations());
    state.counters["lines"] = static_cast<double>(LinesController::Instance()->GetLines().size());
    state.counters["payTable"] = static_cast<double>(machine.wins->payTableFull.size());
    state.counters["goldPerSpin"] = spins > 0 ? paid / spins : 0;
    state.counters["winningLinesPerSpin"] = spins > 0 ? winningLines / spins : 0;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WinEvaluationOfOneSpin)->Unit(benchmark::kMicrosecond);

void BM_OutcomeDrawAndEvaluation(benchmark::State& state) {
  // An ordinary spin: past the scripted ones.
  constexpr int kOrdinarySpin = 100;
  const auto dir = std::filesystem::temp_directory_path() / ("slot-draw-bench-" + std::to_string(::getpid()));
  {
    Machine machine(dir);
    const std::vector<SlotGroupBehavior*> reels(machine.reels.begin(), machine.reels.end());
    const LinesController* linesController = LinesController::Instance();
    const std::vector<LineBehavior*> lines = linesController->GetLines();
    const std::vector<PayLine>& table = machine.wins->payTableFull;
    const PayTableIndex index(table, SlotSymbol::WILD_ID);
    const int freeWeight = SpinOutcomeDrawer::FreeOutcomeWeight(&machine.tables);
    // The row of every line's cell on every reel: the lines' fixed shape.
    std::vector<std::array<int, PayTableIndex::REELS>> rows(lines.size());
    for (size_t l = 0; l < lines.size(); ++l)
      for (int reel = 0; reel < PayTableIndex::REELS; ++reel) rows[l][reel] = lines[l]->Cell(reel)->Index;
    std::vector<LineCells> cells(lines.size());
    std::vector<int> wins(lines.size());
    long paid = 0, forced = 0;
    for (auto _ : state) {
      const SpinOutcome outcome = SpinOutcomeDrawer::Draw(kOrdinarySpin, freeWeight, table, reels, linesController);
      // The fifteen tiles the reels will rest with, as the cells will hold them.
      std::array<std::array<const SlotSymbol*, SlotGroupBehavior::CELL_COUNT>, PayTableIndex::REELS> shown{};
      for (int reel = 0; reel < PayTableIndex::REELS; ++reel)
        for (int row = 0; row < SlotGroupBehavior::CELL_COUNT; ++row)
          shown[reel][row] = reels[reel]->TileAtRest(outcome.stops[reel], row);
      for (size_t l = 0; l < lines.size(); ++l) {
        for (int reel = 0; reel < PayTableIndex::REELS; ++reel) {
          const SlotSymbol* tile = shown[reel][rows[l][reel]];
          cells[l].symbols[reel] = tile->IconID;
          cells[l].tiles[reel] = tile;
        }
      }
      EvaluateLines(index, cells, wins);
      int total = 0;
      for (int win : wins)
        if (win >= 0) total += index.Pay(win);
      benchmark::DoNotOptimize(total);
      paid += total;
      forced += outcome.IsForced();
    }
    const double spins = static_cast<double>(state.iterations());
    state.counters["spins_per_s"] = benchmark::Counter(spins, benchmark::Counter::kIsRate);
    state.counters["goldPerSpin"] = spins > 0 ? paid / spins : 0;
    state.counters["forcedShare"] = spins > 0 ? forced / spins : 0;
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OutcomeDrawAndEvaluation);

}  // namespace
