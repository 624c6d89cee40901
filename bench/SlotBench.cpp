// Win evaluation of one spin on the shipped machine: nine pay lines matched
// against the shipped pay table (30 entries), the removal of repeated wins
// and the total, for a different random outcome each iteration (the outcome
// is put into the 15 cells as a spin does, which is part of what is timed).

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
#include "slot/LinesController.h"
#include "slot/PayTable.h"
#include "slot/RayCaster.h"
#include "slot/SlotComponents.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotIcon.h"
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

}  // namespace
