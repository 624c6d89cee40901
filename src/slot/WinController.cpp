#include "slot/WinController.h"

#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "slot/LineBehavior.h"
#include "slot/LinesController.h"
#include "slot/SlotGroupBehavior.h"

void WinController::SetReels(const std::vector<SlotGroupBehavior*>& list) {
  reels.assign(list.begin(), list.end());
}

LinesController* WinController::GetLinesController() const {
  if (LinesController* lines = linesController.Get()) return lines;
  return LinesController::Instance();
}

void WinController::EvaluateAllLines() {
  const GameData* data = PlayerDataManager::Instance().Data();
  EvaluateAllLines(data ? data->TotalSpinTimes : 0);
}

void WinController::EvaluateAllLines(int totalSpinTimes) {
  LinesController* controller = GetLinesController();
  if (!controller) return;
  const std::vector<LineBehavior*> lines = controller->GetLines();

  switch (totalSpinTimes) {
    case 1:
      ScriptedWin(lines, LineBehavior::CELL_COUNT);
      return;
    case 5:
    case 10:
      ScriptedWin(lines, SCRIPTED_SHORT_RUN);
      return;
    default:
      break;
  }

  std::vector<LineBehavior*> winners;
  for (LineBehavior* line : lines) {
    line->EvaluateLine(payTableFull);
    if (line->HasWin()) winners.push_back(line);
  }
  RemoveRepeatedWins(winners);
}

void WinController::ScriptedWin(const std::vector<LineBehavior*>& lines, int reelCount) {
  for (LineBehavior* line : lines) line->ClearWin();
  if (lines.empty()) return;
  LineBehavior* first = lines.front();
  first->win = LineWin(first->CellTiles(reelCount), SCRIPTED_PAY, 1);
}

void WinController::RemoveRepeatedWins(const std::vector<LineBehavior*>& winners) {
  for (size_t i = 0; i < winners.size(); ++i) {
    for (size_t j = i + 1; j < winners.size(); ++j) {
      LineBehavior* a = winners[i];
      LineBehavior* b = winners[j];
      if (!a->win || !b->win) continue;
      const LineWin& winA = *a->win;
      const LineWin& winB = *b->win;
      if (!winA.SameTileAt(0, winB)) continue;
      const bool bShorter = winB.Count() < winA.Count();
      const LineWin& shorter = bShorter ? winB : winA;
      const LineWin& longer = bShorter ? winA : winB;
      bool repeats = true;
      for (size_t k = 0; k < shorter.Count() && repeats; ++k) repeats = shorter.SameTileAt(k, longer);
      if (!repeats) continue;
      if (bShorter)
        b->ClearWin();
      else
        a->ClearWin();
    }
  }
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
