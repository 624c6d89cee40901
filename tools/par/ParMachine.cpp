#include "tools/par/ParMachine.h"

#include <stdlib.h>

#include <utility>
#include <vector>

#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "slot/LinesController.h"
#include "slot/SimpleTween.h"
#include "slot/SlotComponents.h"
#include "slot/SlotController.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/WinController.h"
#include "slot/WinShowComponents.h"

namespace tool {
namespace {

// Long frames: the spin's waits and tweens follow the virtual time, so a
// spin settles in a dozen frames instead of a few hundred.
constexpr float FRAME_SECONDS = 0.25f;
// A spin settles in about four seconds of game time; far more means it hangs.
constexpr int MAX_FRAMES_PER_SPIN = 240;
// The scripted spins (1, 5 and 10) are behind the player.
constexpr int SPINS_BEFORE = 10;

// The windows a spin opens stand in as closed: the win show starts at once.
class ClosedWindows : public ISlotWindows {
 public:
  void Open(const std::string&, UIMessagePtr, bool) override {}
  bool IsPopupOrMainWindowOpen() const override { return false; }
  void ShowRateIfNotReviewed() override {}
};

void ResetServices() {
  LinesController::ResetForTests();
  SimpleTween::ResetForTests();
  PackSwitch::ResetForTests();
  PlayerDataManager::ResetForTests();
  EventBus::ResetForTests();
}

// A folder only this run uses, for the player's record.
std::optional<std::filesystem::path> PrivateDataDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "slots-par-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!::mkdtemp(buffer.data())) return std::nullopt;
  return std::filesystem::path(buffer.data());
}

}  // namespace

struct ParMachine::Impl {
  Impl(std::filesystem::path dir, const ParMachineOptions& options)
      : dataDir(std::move(dir)), engine(EngineOptionsFor(options, dataDir)), tables(SheetDirectoryLoader(options.sheets)) {}

  ~Impl() {
    engine.scene().Clear();
    GameUtil::SetDataManager(nullptr);
    ResetServices();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  static engine::EngineOptions EngineOptionsFor(const ParMachineOptions& options, const std::filesystem::path& dir) {
    engine::EngineOptions engineOptions;
    engineOptions.assetsDir = options.assets;
    engineOptions.dataDir = dir;
    engineOptions.seed = options.seed;
    engineOptions.drawEveryFrame = false;
    return engineOptions;
  }

  std::filesystem::path dataDir;
  engine::Engine engine;
  EEDataManager tables;
  ClosedWindows windows;
  engine::GameObject* root = nullptr;
  SlotController* controller = nullptr;
  long long publishedGold = 0;
  int published = 0;
};

std::unique_ptr<ParMachine> ParMachine::Start(const ParMachineOptions& options, std::string& error) {
  const std::optional<std::filesystem::path> dir = PrivateDataDir();
  if (!dir) {
    error = "cannot make a private folder under " + std::filesystem::temp_directory_path().string();
    return nullptr;
  }
  auto impl = std::make_unique<Impl>(*dir, options);
  impl->tables.Load();
  const auto rows = impl->tables.GetRecordList<SlotReward_Record>();
  if (!rows || rows->empty()) {
    error = "no SlotReward rows in " + options.sheets.string();
    return nullptr;
  }
  ResetServices();
  GameUtil::SetDataManager(&impl->tables);
  RegisterSlotComponents();
  RegisterWinShowComponents();
  PlayerDataManager::Instance().LoadData();
  PlayerDataManager::Instance().Data()->TotalSpinTimes = SPINS_BEFORE;

  const auto machine = impl->engine.assets().LoadTemplate("SlotMachine");
  if (!machine) {
    error = "no SlotMachine template in " + (options.assets / "templates").string();
    return nullptr;
  }
  impl->root = impl->engine.assets().Instantiate(*machine, nullptr);
  impl->controller = impl->root ? impl->root->GetComponent<SlotController>() : nullptr;
  if (!impl->controller) {
    error = "the SlotMachine template has no SlotController";
    return nullptr;
  }
  impl->controller->SetWindows(&impl->windows);
  Impl* state = impl.get();
  EventBus::Instance().Subscribe<SlotRewardEvent>(impl->root, [state](const SlotRewardEvent& event) {
    state->publishedGold = event.Gold;
    ++state->published;
  });
  impl->engine.RunFrame(FRAME_SECONDS);  // the controller starts: tiles, pay table
  return std::unique_ptr<ParMachine>(new ParMachine(std::move(impl)));
}

ParMachine::ParMachine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

ParMachine::~ParMachine() = default;

const EEDataManager& ParMachine::Tables() const { return impl_->tables; }

const SlotController& ParMachine::Controller() const { return *impl_->controller; }

std::optional<ParMachine::SpinResult> ParMachine::Spin() {
  ++PlayerDataManager::Instance().Data()->TotalSpinTimes;
  const int before = impl_->published;
  impl_->controller->StartSpin();
  for (int frame = 0; frame < MAX_FRAMES_PER_SPIN && impl_->controller->IsSpinning(); ++frame)
    impl_->engine.RunFrame(FRAME_SECONDS);
  if (impl_->controller->IsSpinning() || impl_->published != before + 1) return std::nullopt;
  SpinResult result;
  result.gold = impl_->publishedGold;
  const WinController* wins = impl_->controller->GetWinController();
  result.anyWin = wins && wins->AnyWin();
  return result;
}

std::vector<std::vector<int>> ParMachine::DealAnotherLaunch() {
  std::vector<std::vector<int>> strips;
  for (SlotGroupBehavior* reel : impl_->controller->Reels()) {
    std::vector<int> kept = reel->symbOrder;
    reel->CreateStrip();
    strips.push_back(std::exchange(reel->symbOrder, std::move(kept)));
  }
  return strips;
}

}  // namespace tool
