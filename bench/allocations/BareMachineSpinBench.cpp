// Spins of the slot machine alone, without the game around it: the shipped
// machine template with its pictures dropped (test symbols instead), the
// windows standing in as closed (the win show starts at once) and the
// reward flights dropped (gold is credited without icons). No main screen,
// no window manager. What it does measure: the outcome draw, the reels' run
// and landing, the evaluation, the decorations and their crediting and the
// start of the win show, one 60 Hz frame after another until the spin has
// settled, in virtual time. BM_GameSpin is the same measure on the real game.
//
// Reports spins per second of wall time and the heap allocations a spin
// makes, split into the frames while the reels turn and the rest of the
// spin. The machine spins a few times before the measure starts, so
// first-use loading (decoration pictures) is not counted as a per-frame cost.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "allocations/CountingAllocator.h"
#include "config/PackSwitch.h"
#include "data/EEDataManager.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/IRewardFlight.h"
#include "player/PlayerDataManager.h"
#include "slot/LinesController.h"
#include "slot/SimpleTween.h"
#include "slot/SlotComponents.h"
#include "slot/SlotController.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotIcon.h"
#include "slot/TestIcons.h"
#include "slot/WinController.h"
#include "slot/WinShowComponents.h"

namespace {

constexpr float kFrame = 1.f / 60;
// A spin settles in a few seconds of game time; more means it hangs.
constexpr int kMaxFramesPerSpin = 60 * 30;

// The game's windows stand in as closed: the win show starts at once.
class ClosedWindows : public ISlotWindows {
 public:
  void Open(const std::string&, UIMessagePtr, bool) override {}
  bool IsPopupOrMainWindowOpen() const override { return false; }
  void ShowRateIfNotReviewed() override {}
};

// Gold is credited; the flying icons are not part of the spin.
class NoFlight : public IRewardFlight {
 public:
  void FlyReward(RewardType, int, engine::Vec3) override {}
};

std::filesystem::path FreshDataDir() {
  const auto dir = std::filesystem::temp_directory_path() / ("slots-spin-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}


// The game's singletons start fresh for every machine (the benchmark builds one per run).
void ResetServices() {
  LinesController::ResetForTests();
  SimpleTween::ResetForTests();
  PackSwitch::ResetForTests();
  PlayerDataManager::ResetForTests();
}

void DropPictures(nlohmann::json& object) {
  if (auto it = object.find("components"); it != object.end())
    for (auto& component : *it) component.erase("sprite");
  if (auto it = object.find("children"); it != object.end())
    for (auto& child : *it) DropPictures(child);
}

// The shipped machine with its controller and a player past the scripted first ten spins.
struct Machine {
  Machine()
      : dataDir(FreshDataDir()), engine(Options(dataDir)),
        tables(SheetDirectoryLoader(std::filesystem::path(SLOTS_DEFAULT_ASSETS) / "sheets")) {
    {
      engine::LogCapture quiet;
      tables.Load();
    }
    ResetServices();
    GameUtil::SetDataManager(&tables);
    RegisterSlotComponents();
    RegisterWinShowComponents();
    PlayerDataManager::Instance().LoadData();
    PlayerDataManager::Instance().SetRewardFlight(&flight);
    PlayerDataManager::Instance().Data()->TotalSpinTimes = 10;

    auto shipped = engine.assets().LoadTemplate("SlotMachine");
    engine::Template machine{shipped->name, shipped->root};
    DropPictures(machine.root);
    for (auto& component : machine.root["components"])
      if (component["type"] == "SlotController") component.erase("slotIcons");
    root = engine.assets().Instantiate(machine, nullptr);
    controller = root->GetComponent<SlotController>();
    controller->slotIcons = slot_testing::TestIcons();
    controller->SetWindows(&windows);
    engine.RunFrame(kFrame);
    for (int i = 1; i <= 5; ++i) reels.push_back(root->Find("Reels/Reel" + std::to_string(i))->GetComponent<SlotGroupBehavior>());
    // Warm-up: the first spins load the decoration pictures and let the
    // engine's lists reach their working size; the measure is the steady state.
    long long frames = 0, allocations = 0;
    for (int i = 0; i < kWarmUpSpins; ++i) Spin(frames, allocations);
  }
  static constexpr int kWarmUpSpins = 20;
  ~Machine() {
    engine.scene().Clear();
    PlayerDataManager::Instance().SetRewardFlight(nullptr);
    GameUtil::SetDataManager(nullptr);
    ResetServices();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  static engine::EngineOptions Options(const std::filesystem::path& dir) {
    engine::EngineOptions options;
    options.dataDir = dir;
    options.seed = 7;
    options.drawEveryFrame = false;
    return options;
  }

  bool AnyReelTurning() const {
    for (const SlotGroupBehavior* reel : reels)
      if (reel->IsSpinning()) return true;
    return false;
  }

  // One spin as the main screen starts it; false when it did not settle.
  bool Spin(long long& turningFrames, long long& turningAllocations) {
    ++PlayerDataManager::Instance().Data()->TotalSpinTimes;
    controller->StartSpin();
    for (int frame = 0; frame < kMaxFramesPerSpin; ++frame) {
      if (!controller->IsSpinning()) return true;
      const bool turning = AnyReelTurning();
      const long long before = bench::AllocationCount();
      engine.RunFrame(kFrame);
      if (turning && AnyReelTurning()) {
        // Only frames that start and end with a reel turning: the launch
        // and the landing (new outcome, evaluation) are the spin's own work.
        ++turningFrames;
        turningAllocations += bench::AllocationCount() - before;
      }
    }
    return !controller->IsSpinning();
  }

  std::filesystem::path dataDir;
  engine::Engine engine;
  EEDataManager tables;
  ClosedWindows windows;
  NoFlight flight;
  engine::GameObject* root = nullptr;
  SlotController* controller = nullptr;
  std::vector<SlotGroupBehavior*> reels;
};

void BM_BareMachineSpin(benchmark::State& state) {
  Machine machine;
  long long turningFrames = 0;
  long long turningAllocations = 0;
  long long spins = 0;
  const long long allocationsBefore = bench::AllocationCount();
  for (auto _ : state) {
    if (!machine.Spin(turningFrames, turningAllocations)) {
      state.SkipWithError("a spin did not settle");
      break;
    }
    ++spins;
  }
  const long long allocations = bench::AllocationCount() - allocationsBefore;
  state.counters["spins_per_s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
  if (spins > 0) {
    state.counters["allocs_per_spin"] = static_cast<double>(allocations) / spins;
    state.counters["turning_frames_per_spin"] = static_cast<double>(turningFrames) / spins;
  }
  state.counters["allocs_per_turning_frame"] =
      turningFrames > 0 ? static_cast<double>(turningAllocations) / turningFrames : 0.0;
}
BENCHMARK(BM_BareMachineSpin)->Unit(benchmark::kMicrosecond);

}  // namespace
