/*
 * Runs a spin as a coroutine: it draws the outcome, starts the reels, waits until the last one
 * rests, evaluates the lines, publishes the rewards and presents the win. Start has to come first,
 * because it builds the tiles and the full pay table that the draw works with. The reels report
 * back only through fullRotated, which the coroutine polls. Input is locked from StartSpin until
 * the spin has settled. The win show is a routine of its own, so the unlocking does not wait for
 * it, and the next StartSpin stops it.
 */
#include "slot/SlotController.h"

#include <nlohmann/json.hpp>

#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "config/PackSwitch.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Wait.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "slot/DecorationCredit.h"
#include "slot/DecorationPlanner.h"
#include "slot/ISpinTracker.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/PayTable.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotSymbol.h"
#include "slot/StatisticsSpinTracker.h"
#include "slot/SpinOutcome.h"
#include "slot/UI_BigWin.h"
#include "slot/WinController.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

// The window manager as the spin's windows.
class WindowManagerSlotWindows : public ISlotWindows {
 public:
  void Open(const std::string& className, UIMessagePtr message, bool queue) override {
    UIManager::Instance().OpenWindow(className, std::move(message), {}, queue);
  }
  bool IsPopupOrMainWindowOpen() const override {
    const UIManager& windows = UIManager::Instance();
    return windows.IsLayerShowing(UILayer::PopupLayer) || windows.IsLayerShowing(UILayer::MainLayer);
  }
  void ShowRateIfNotReviewed() override {
    // Without a prompt set the function is empty, and calling it would throw, so nothing happens
    // then.
    if (const auto& prompt = RatePrompt()) prompt();
  }

  // The game's rating prompt, which asks the review service first.
  static std::function<void()>& RatePrompt() {
    // One prompt is shared by all controllers. It is allocated once and not destroyed, so it stays
    // usable while other static objects are torn down at exit.
    static auto* prompt = new std::function<void()>();
    return *prompt;
  }
};

CellGrid CellsOf(const std::vector<SlotGroupBehavior*>& reels) {
  CellGrid grid;
  grid.reserve(reels.size());
  for (const SlotGroupBehavior* reel : reels) {
    std::array<SlotSymbol*, SlotGroupBehavior::CELL_COUNT> cells{};
    // A null reel still gets a column, filled with nulls, so column numbers keep matching the reel
    // list.
    for (int row = 0; row < SlotGroupBehavior::CELL_COUNT; ++row) cells[row] = reel ? reel->CellSymbol(row) : nullptr;
    grid.push_back(cells);
  }
  return grid;
}

// Gathers the live tiles of all winning lines. A tile that lies on two winning lines appears twice
// in the list. The lines must have been evaluated for the current spin beforehand.
std::vector<SlotSymbol*> WinningTiles(const WinController& wins) {
  std::vector<SlotSymbol*> tiles;
  for (const LineBehavior* line : wins.WinningLines())
    for (const auto& tile : *line->win->symbols)
      if (SlotSymbol* symbol = tile.Get()) tiles.push_back(symbol);
  return tiles;
}

}  // namespace

// The five keys appear in the reads, in the list of known keys and in WriteProperties. A new field
// belongs in all three: left out of the list it would be reported as unknown, left out of the
// writing it would be lost on saving.
void SlotController::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("slotIcons", slotIconAddresses);
  fields.Read("tileTemplate", tileTemplate);
  fields.Read("overlayTemplate", overlayTemplate);
  fields.Read("flashMaterial", flashMaterialName);
  fields.Read("slotTilesCount", slotTilesCount);
  fields.ReportUnknown({"slotIcons", "tileTemplate", "overlayTemplate", "flashMaterial", "slotTilesCount"});
}

void SlotController::WriteProperties(nlohmann::json& props) const {
  props["slotIcons"] = slotIconAddresses;
  props["tileTemplate"] = tileTemplate;
  props["overlayTemplate"] = overlayTemplate;
  props["flashMaterial"] = flashMaterialName;
  props["slotTilesCount"] = slotTilesCount;
}

void SlotController::SetWindows(ISlotWindows* windows) { mWindows = windows; }

WinController* SlotController::GetWinController() const { return winController.Get(); }

void SlotController::SetRatePrompt(std::function<void()> prompt) {
  WindowManagerSlotWindows::RatePrompt() = std::move(prompt);
}

// Windows set through SetWindows come first; otherwise the window manager's adapter is made on
// first use and kept. Setting null returns to that adapter.
ISlotWindows& SlotController::Windows() {
  if (mWindows) return *mWindows;
  if (!mWindowManager) mWindowManager = std::make_unique<WindowManagerSlotWindows>();
  return *mWindowManager;
}

// References that are no longer alive are left out, so positions in this list can differ from
// those in slotGroupsBeh.
std::vector<SlotGroupBehavior*> SlotController::Reels() const {
  std::vector<SlotGroupBehavior*> reels;
  for (const auto& reel : slotGroupsBeh)
    if (SlotGroupBehavior* live = reel.Get()) reels.push_back(live);
  return reels;
}

void SlotController::LoadIcons() {
  // Icons set by hand (before the start) win over the template's addresses.
  if (!slotIcons.empty()) return;
  for (const std::string& address : slotIconAddresses) {
    const size_t slash = address.find('/');
    if (slash == std::string::npos) {
      Log::Error("SlotController: symbol picture \"" + address + "\" names no atlas");
      // An empty entry holds the place, since the pictures are matched to symbol ids by their
      // order; skipping it would shift all later symbols.
      slotIcons.emplace_back();
      continue;
    }
    // Splits at the first slash: "Menu/symbol_1" becomes atlas "Menu" and sprite "symbol_1".
    slotIcons.emplace_back(SpriteLoader::GetSprite(address.substr(0, slash), address.substr(slash + 1)));
  }
}

void SlotController::FindIdleLight() {
  engine::GameObject* light = gameObject().Find("LightBg");
  mLightBg = light ? light->GetComponent<engine::Image>() : nullptr;
  if (!mLightBg) Log::Error("SlotController: no image \"LightBg\"; the machine shows no idle light");
  // A material that is already set is kept, and its name in the template is then not looked at.
  if (mFlashMaterial) return;
  if (flashMaterialName.empty()) {
    Log::Error("SlotController: no flash material named; the idle light stays off");
    return;
  }
  mFlashMaterial = engine::Engine::Current().assets().LoadMaterial(flashMaterialName);
  if (!mFlashMaterial)
    Log::Error("SlotController: the flash material \"" + flashMaterialName + "\" is missing; the idle light stays off");
}

void SlotController::Start() {
  if (!Mask) Mask = gameObject().Find("Mask");
  ShowMask(false);
  FindIdleLight();

  const EEDataManager* tables = GameUtil::DataManager();
  const auto rows = tables ? tables->GetRecordList<SlotReward_Record>() : std::nullopt;
  if (!rows) Log::Error("SlotController: no SlotReward table; the machine pays nothing");
  // Without the table the pay table is empty but the setup goes on, so the reels still get their
  // tiles.
  payTable = rows ? PayTable::Build(*rows) : std::vector<PayLine>{};

  LoadIcons();
  const std::vector<SlotGroupBehavior*> reels = Reels();
  auto tile = engine::Engine::Current().assets().LoadTemplate(tileTemplate);
  if (!tile) Log::Error("SlotController: the tile template \"" + tileTemplate + "\" is missing");
  for (SlotGroupBehavior* reel : reels) {
    reel->controller = this;
    if (tile) reel->BuildTiles(slotIcons, slotTilesCount, *tile);
  }

  // The full table depends on the number of live reels, so it is built after they are collected
  // and before the WinController receives it.
  payTableFull = PayTable::Full(payTable, static_cast<int>(reels.size()));
  if (WinController* wins = winController.Get()) {
    wins->SetPayTable(payTableFull);
    wins->SetReels(reels);
    // The show dims and lights the machine through this controller's Mask.
    engine::Weak<SlotController> self(this);
    wins->SetMaskHandler([self](bool show) {
      if (SlotController* machine = self.Get()) machine->ShowMask(show);
    });
    if (auto overlay = engine::Engine::Current().assets().LoadTemplate(overlayTemplate))
      wins->SetOverlayTemplate(std::move(overlay));
    else
      Log::Error("SlotController: the overlay template \"" + overlayTemplate + "\" is missing");
  } else {
    Log::Error("SlotController: no WinController; spins cannot be evaluated");
  }
  SetIdleLight(true);
}

void SlotController::OnDestroy() {
  // The idle light's tween calls back into this object, so it is killed here. The engine itself
  // may already be gone at shutdown, hence the check.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
  StopSpinRoll();
  // A machine torn down mid-spin must not leave the interface locked.
  if (!fullRotated || mSpin.IsRunning()) GameUtil::SetUIInputBlocked(false);
}

void SlotController::ShowMask(bool show) {
  if (engine::GameObject* mask = Mask.Get()) mask->SetActive(show);
}

// Turning the light on only starts a delay; the flash material is applied when that ends. Any
// pending delay is killed first, so calling this twice does not leave two running, and turning it
// off also clears the material.
void SlotController::SetIdleLight(bool on) {
  mIdleLight.Kill();
  if (!on) {
    if (engine::Image* light = mLightBg.Get()) light->SetMaterial(nullptr);
    return;
  }
  mIdleLight = engine::Engine::Current()
                   .tweens()
                   .CreateSequence()
                   .AppendInterval(IDLE_LIGHT_DELAY)
                   .SetTarget(this)
                   .OnComplete([this] {
                     if (engine::Image* light = mLightBg.Get()) light->SetMaterial(mFlashMaterial);
                   });
}

bool SlotController::IsLightFlashing() const {
  const engine::Image* light = mLightBg.Get();
  // The test for a loaded material matters: without it, an image with no material would equal a
  // null mFlashMaterial and count as flashing.
  return light && mFlashMaterial && light->material() == mFlashMaterial;
}

void SlotController::StartSpin() {
  SetIdleLight(false);
  GameUtil::SetUIInputBlocked(true);
  // Ends the previous spin's routines, including a win show still waiting for windows to close.
  // Must come before StartRoutine, or the new spin would be stopped as well.
  StopAllRoutines();
  StopSpinRoll();
  mSpin = StartRoutine(SpinRoutine());
}

// May be called at any time: with no roll playing it does nothing. The last reel's rest, a new
// spin and the destruction all come through here.
void SlotController::StopSpinRoll() {
  if (engine::AudioSource* roll = mSpinRoll.Get()) roll->Stop();
  mSpinRoll = nullptr;
}

void SlotController::OnLastReelRested() {
  fullRotated = true;
  StopSpinRoll();
}

// Draws the stops, sends the reels off and plans the decorations, all before the coroutine first
// waits. The outcome is therefore fixed before anything is seen to move.
void SlotController::DecideAndStartReels(GameData& data, int totalSpinTimes) {
  const std::vector<SlotGroupBehavior*> reels = Reels();
  WinController* wins = winController.Get();
  const LinesController* lines = wins ? wins->GetLinesController() : LinesController::Instance();
  const SpinOutcome outcome = SpinOutcomeDrawer::Draw(
      totalSpinTimes, SpinOutcomeDrawer::FreeOutcomeWeight(GameUtil::DataManager()), payTableFull, reels, lines);

  if (reels.empty()) {
    Log::Error("SlotController: no reels to spin");
    // No reel will ever report its rest, so the flag is set here; otherwise SpinRoutine would poll
    // forever.
    fullRotated = true;
    return;
  }
  // The callback runs later from a reel, when this controller may be destroyed, so it holds a weak
  // reference instead of this.
  engine::Weak<SlotController> self(this);
  for (size_t i = 0; i < reels.size(); ++i) {
    std::function<void()> rested;
    if (i + 1 == reels.size())
      rested = [self] {
        if (SlotController* machine = self.Get()) machine->OnLastReelRested();
      };
    // Start delays grow from left to right: the third reel waits 2 * REEL_START_STEP. Only the
    // last reel in the list carries the rest callback, so it is expected to stop last.
    reels[i]->SpinTo(outcome.stops[i], REEL_START_STEP * static_cast<float>(i), std::move(rested));
  }

  // The cells hold their final tiles now: decorate them while the reels run.
  std::vector<SlotSymbol*> winning;
  // On scripted spins the lines are not evaluated at this point, and the planner gets an empty
  // list of winning tiles.
  if (wins && !SpinOutcome::IsScriptedSpin(totalSpinTimes)) {
    wins->EvaluateAllLines(totalSpinTimes);
    winning = WinningTiles(*wins);
  }
  DecorationPlanner::Plan(totalSpinTimes, PackSwitch::Instance().IsPackB(), data, CellsOf(reels), winning);
}

engine::Routine SlotController::SpinRoutine() {
  ShowMask(false);
  // The shows are stopped before the listeners hear of the new spin, and the lines are reset after
  // them. The controller is looked up again because the listeners run in between.
  if (WinController* wins = winController.Get()) wins->StopShows();
  StartSpinEvent.Invoke();
  if (WinController* wins = winController.Get()) wins->ResetLines();

  GameData* data = PlayerDataManager::Instance().Data();
  if (!data) {
    Log::Error("SlotController: spin without a player record");
    // StartSpin has already locked the input and put the light out, so both are undone before
    // leaving early.
    GameUtil::SetUIInputBlocked(false);
    SetIdleLight(true);
    co_return;
  }
  // Read once, so that the draw, the evaluation, the credit, the windows and the reports all refer
  // to the same spin number.
  const int t = data->TotalSpinTimes;

  if (AudioManager::Instance().IsInited()) mSpinRoll = AudioManager::Instance().PlaySoundLoop(SoundKeys::SpinRoll);
  // Has to be cleared before the reels start: DecideAndStartReels may set it at once when there
  // are no reels, and clearing it afterwards would lose that.
  fullRotated = false;
  DecideAndStartReels(*data, t);
  while (!fullRotated) co_await engine::Wait::Seconds(REST_POLL_SECONDS);

  BeginWinCalcEvent.Invoke();
  WinController* wins = winController.Get();
  // Evaluates on every spin, scripted ones included, now that the reels rest; the earlier
  // evaluation served the decorations.
  if (wins) wins->EvaluateAllLines(t);
  const bool anyWin = wins && wins->AnyWin();
  if (wins && !anyWin) wins->ReleaseKeptOverlays();  // no show follows: the kept overlays go
  // The scripted wins pay cash through UI_BigWin, no gold.
  const int gold = wins && !SpinOutcome::IsScriptedSpin(t) ? wins->TotalWin() : 0;

  const SpinCredit credit = DecorationCredit::Credit(t, *data, CellsOf(Reels()));
  // Published once per spin, also when everything is zero, and before any window opens.
  EventBus::Instance().Publish(SlotRewardEvent{gold, credit.amazon, credit.cash});
  Report(t);

  if (anyWin) PresentWin(*data, t, gold, credit.cash);
  EndWinCalcEvent.Invoke(anyWin);

  ISlotWindows& windows = Windows();
  // Does not depend on a line win, so this window can open in the same spin as UI_BigWin; neither
  // of them is queued.
  if (credit.cashTiles >= FIVE_CASH_TILES) {
    int cash = credit.cash;
    if (cash < FIVE_CASH_MIN && !data->HasGuideCashOut) cash = DecorationCredit::FiveCashAmount();
    auto args = std::make_shared<FiveCashArgs>();
    args->RewardGold = gold;
    args->RewardCash = cash;
    args->RewardAmazon = credit.amazon;
    windows.Open("UI_FiveCash", std::move(args), false);
  }
  if (t == RATE_SPIN) windows.ShowRateIfNotReviewed();

  // Light and input come back only after this pause, and EndSpinEvent fires last, so its listeners
  // find the input unlocked.
  co_await engine::Wait::Seconds(SETTLE_SECONDS);
  SetIdleLight(true);
  GameUtil::SetUIInputBlocked(false);
  EndSpinEvent.Invoke();
}

// Chooses one way to present the win, then raises the win event, dims the machine and starts the
// show. Called only when a line has won.
void SlotController::PresentWin(const GameData& data, int t, int gold, int cash) {
  ISlotWindows& windows = Windows();
  auto bigWin = [&windows](int type, int num, RewardType kind) {
    auto args = std::make_shared<BigWinArgs>();
    args->Type = type;
    args->RewardNum = num;
    args->RewardType = kind;
    windows.Open("UI_BigWin", std::move(args), false);
  };
  // The spin number is tested before the gold, so spins 1, 5 and 10 show their cash whatever the
  // lines paid.
  if (t == 1) {
    bigWin(3, cash, RewardType::Cash);
  } else if (t == 5 || t == 10) {
    bigWin(2, cash, RewardType::Cash);
  } else if (gold >= BIG_WIN_GOLD && data.NextCanBigWin >= 0 && t >= data.NextCanBigWin) {
    bigWin(1, gold, RewardType::Gold);
  } else if (gold > 0) {
    PlayerDataManager::Instance().AddRewardWithFlight(RewardType::Gold, gold, transform().position());
  }
  AnyWinEvent.Invoke();
  ShowMask(true);
  mWinShowRoutine = StartRoutine(WinShowRoutine());
}

engine::Routine SlotController::WinShowRoutine() {
  AnyWinShowEvent.Invoke();
  // Three waits in a row: a window that closes may open the next one within a frame.
  for (int i = 0; i < 3; ++i) co_await engine::Wait::Until([this] { return !Windows().IsPopupOrMainWindowOpen(); });
  // Looked up after the waits, which can last many frames, so a controller destroyed meanwhile
  // ends the routine quietly.
  WinController* wins = winController.Get();
  if (!wins) co_return;
  // The lines' own events run before the show begins; lines without a win record or an event are
  // skipped.
  for (const LineBehavior* line : wins->WinningLines())
    if (line->win && line->win->winEvent) line->win->winEvent();
  wins->RunWinShow({});
}

void SlotController::Report(int t) {
  // A tracker that was set replaces the shared statistics one.
  ISpinTracker& tracker = mTracker ? *mTracker : StatisticsSpinTracker::Shared();
  if (t <= EVERY_SPIN_REPORTS) tracker.TrackEverySpin(t);
  // Independent of the test above: a spin within the first EVERY_SPIN_REPORTS that is also a
  // multiple of STAGE_SPINS sends both reports.
  if (t % STAGE_SPINS == 0) tracker.TrackStageEnd();
}
