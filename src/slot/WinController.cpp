/*
 * Works out which pay lines win and then presents them. Evaluation stores a win on each winning
 * line, and the totals and the show read it from there, so it has to run before RunWinShow. The
 * show is made of passes: the winning lines one by one, then all together. One sequence, onceTS,
 * plays a single pass, while contTS repeats passes until StopShows breaks both.
 */
#include "slot/WinController.h"

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/SimpleTween.h"
#include "slot/SlotGroupBehavior.h"
#include "slot/SlotSymbol.h"
#include "slot/SpinOutcome.h"
#include "slot/WinOverlayPool.h"

void WinController::SetPayTable(std::vector<PayLine> table) {
  payTableFull = std::move(table);
  // Forces a rebuild even if the new table happens to have the address and size of the indexed
  // one.
  mIndexedTable = nullptr;
}

const PayTableIndex& WinController::Index() {
  // Address and size stand in for the content. Changing an entry in place alters neither, so a new
  // table should come in through SetPayTable.
  if (mIndexedTable != payTableFull.data() || mIndexedSize != payTableFull.size()) {
    mIndex = PayTableIndex(payTableFull, SlotSymbol::WILD_ID);
    mIndexedTable = payTableFull.data();
    mIndexedSize = payTableFull.size();
  }
  return mIndex;
}

void WinController::SetReels(const std::vector<SlotGroupBehavior*>& list) {
  reels.assign(list.begin(), list.end());
}

LinesController* WinController::GetLinesController() const {
  // A controller set on this object takes precedence over the shared instance.
  if (LinesController* lines = linesController.Get()) return lines;
  return LinesController::Instance();
}

void WinController::EvaluateAllLines() {
  const GameData* data = PlayerDataManager::Instance().Data();
  // Without player data the spin number is 0, which is not a scripted spin, so the lines are
  // evaluated normally.
  EvaluateAllLines(data ? data->TotalSpinTimes : 0);
}

void WinController::EvaluateAllLines(int totalSpinTimes) {
  LinesController* controller = GetLinesController();
  if (!controller) return;
  std::vector<LineBehavior*>& lines = mLines;
  lines.clear();
  for (const auto& line : controller->Lines)
    if (LineBehavior* live = line.Get()) lines.push_back(live);

  // A scripted spin ignores the symbols on the reels: spin 1 wins over five reels, spins 5 and 10
  // over three.
  if (SpinOutcome::IsScriptedSpin(totalSpinTimes)) {
    ScriptedWin(lines, SpinOutcome::ScriptedRunReels(totalSpinTimes));
    return;
  }

  // The arithmetic on the cells' numbers, then a win object for each line that keeps one.
  mCells.clear();
  for (const LineBehavior* line : lines) mCells.push_back(line->ReadCells());
  // Cells, wins and lines share one index, so mWins[i] belongs to lines[i]. A negative value means
  // no entry matched.
  mWins.resize(lines.size());
  EvaluateLines(Index(), mCells, mWins);
  for (size_t i = 0; i < lines.size(); ++i) {
    if (mWins[i] < 0)
      lines[i]->ClearWin();
    else
      lines[i]->win = lines[i]->MatchEntry(payTableFull[static_cast<size_t>(mWins[i])]);
  }
}

void WinController::ScriptedWin(const std::vector<LineBehavior*>& lines, int reelCount) {
  // All lines are cleared first, so a win left from an earlier spin can't add to the scripted pay
  // in TotalWin.
  for (LineBehavior* line : lines) line->ClearWin();
  if (lines.empty()) return;
  LineBehavior* first = lines.front();
  first->win = LineWin(first->CellTiles(reelCount), SCRIPTED_PAY, 1);
}

bool WinController::AnyWin() const {
  const LinesController* controller = GetLinesController();
  if (!controller) return false;
  for (const LineBehavior* line : controller->GetLines())
    if (line->HasWin()) return true;
  return false;
}

int WinController::TotalWin() const {
  const LinesController* controller = GetLinesController();
  if (!controller) return 0;
  int total = 0;
  for (const LineBehavior* line : controller->GetLines())
    if (line->win) total += line->win->pay;
  return total;
}

std::vector<LineBehavior*> WinController::WinningLines() const {
  std::vector<LineBehavior*> winners;
  if (const LinesController* controller = GetLinesController())
    for (LineBehavior* line : controller->GetLines())
      if (line->HasWin()) winners.push_back(line);
  return winners;
}

void WinController::ShowMask(bool show) {
  // A handler replaces the default entirely, and the "Mask" child is then left alone.
  if (mMaskHandler) {
    mMaskHandler(show);
    return;
  }
  if (engine::GameObject* mask = gameObject().Find("Mask")) mask->SetActive(show);
}

void WinController::PrepareLines() {
  if (!mOverlay && engine::Engine::HasCurrent())
    mOverlay = engine::Engine::Current().assets().LoadTemplate(DEFAULT_OVERLAY_TEMPLATE);
  // The pool is kept from show to show while template and machine stay the same. When either
  // changes, the kept overlays are cleared before a new pool takes over.
  if (!mOverlays || !mOverlays->Serves(mOverlay.get(), &gameObject())) {
    if (mOverlays) mOverlays->Clear();
    mOverlays = std::make_shared<WinOverlayPool>(mOverlay, &gameObject());
  }
  if (LinesController* controller = GetLinesController())
    for (LineBehavior* line : controller->GetLines()) {
      line->slot = &gameObject();
      line->overlayTemplate = mOverlay;
      line->overlays = mOverlays;
    }
}

void WinController::RunWinShow(std::function<void()> completion) {
  // The lines need their machine, template and pool before the first pass plays a win on them.
  PrepareLines();
  engine::Weak<WinController> self = this;
  // Built before the first pass starts, because the end of that pass is what sets it going.
  contTS = std::make_unique<ActionSequence>();
  contTS->Add([self, completion](ActionSequence::Done done) {
    WinController* show = self.Get();
    if (!show) return;
    if (LinesController* controller = show->GetLinesController())
      for (LineBehavior* line : controller->GetLines()) line->HideWin();
    // This step belongs to the repeated passes. The first pass, started below, neither hides the
    // wins nor raises the mask itself.
    show->ShowMask(true);
    show->RunPass([completion, done] {
      // The completion runs after each repeated pass as well as after the first, so it must bear
      // being called many times.
      if (completion) completion();
      done();
    });
  });
  RunPass([self, completion] {
    if (completion) completion();
    if (WinController* show = self.Get())
      if (show->contTS) show->contTS->StartCycled();
  });
}

void WinController::RunPass(std::function<void()> passDone) {
  // A pass still under way is broken off, so two passes never drive the same lines at once.
  if (onceTS) onceTS->Break();
  onceTS = std::make_unique<ActionSequence>();
  engine::Weak<WinController> self = this;
  std::vector<engine::Weak<LineBehavior>> winners;
  // The winners are fixed when the pass is built. They are held weakly, as a line may be destroyed
  // before its turn comes.
  for (LineBehavior* line : WinningLines()) winners.emplace_back(line);

  for (const auto& winner : winners) {
    onceTS->Add([winner](ActionSequence::Done done) {
      LineBehavior* line = winner.Get();
      if (!line) {
        // A vanished line still reports done, or the pass would wait on it and never reach the
        // remaining lines.
        done();
        return;
      }
      line->SetVisible(true);
      line->PlayWin("", LINE_SHOW_TIME, [winner, done](const LineWin*) {
        if (LineBehavior* l = winner.Get()) l->SetVisible(false);
        done();
      });
    });
  }
  onceTS->Add([self, winners](ActionSequence::Done done) {
    WinController* show = self.Get();
    if (!show) return;
    // With the mask off, all winning lines stay visible together. With no winners, the pass
    // consists of just this wait and the callback below.
    show->ShowMask(false);
    for (const auto& winner : winners)
      if (LineBehavior* line = winner.Get()) line->SetVisible(true);
    SimpleTween* tweens = SimpleTween::Instance();
    if (!tweens) {
      done();
      return;
    }
    // The tween animates nothing and serves as a delay. It belongs to this controller, so
    // StopShows can cancel it.
    tweens->Value(show, 0, 1, ALL_LINES_TIME)->SetOnComplete(std::move(done));
  });
  onceTS->Add([passDone](ActionSequence::Done done) {
    if (passDone) passDone();
    done();
  });
  onceTS->StartOnce();
}

void WinController::StopShows() {
  // The sequences are broken before the tweens are cancelled, so nothing can move on to a further
  // step meanwhile.
  if (onceTS) onceTS->Break();
  if (contTS) contTS->Break();
  // The tween instance is looked up only while an engine is current, so a stop during teardown
  // still resets the lines.
  SimpleTween* tweens = engine::Engine::HasCurrent() ? SimpleTween::Instance() : nullptr;
  if (tweens) tweens->Cancel(this);
  const LinesController* controller = GetLinesController();
  if (!controller) return;
  for (LineBehavior* line : controller->GetLines()) {
    // a line still pulsing would otherwise hide itself in the next show
    if (tweens) tweens->Cancel(line);
    // The cancelled tween can't report its own end any more, so the line is marked complete by
    // hand.
    line->IsWinTweenComplete = true;
    line->HideWin();
  }
}

void WinController::ReleaseKeptOverlays() {
  // Empties the pool but keeps it, so the next show can fill it again.
  if (mOverlays) mOverlays->Clear();
}

void WinController::ResetLines() {
  if (LinesController* controller = GetLinesController()) controller->ResetLines();
}
