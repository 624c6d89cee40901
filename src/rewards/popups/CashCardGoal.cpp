/*
 * Picks the cash amount a progress bar is measured against and turns a balance into a share of it.
 * Current takes a snapshot, from the set source if there is one, else from the task manager and
 * the table. The caller hands its cards and fallback goal to ForCashPopup or ForFiveCash, which
 * differ in the index where the walk ends, and then passes the result to Share.
 */
#include "rewards/popups/CashCardGoal.h"

#include <algorithm>

#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutTaskState.h"
#include "data/CashOutRecords.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"

namespace {

std::function<CashOutStanding()>& StandingSource() {
  static std::function<CashOutStanding()> source;
  return source;
}

// Walks the cards up to `last` (an index): the card at `last` is the goal;
// before it, the first card not yet affordable worth at least `cash`.
int WalkCards(const std::vector<CashCard>& cards, int last, long long cash) {
  // Needs 0 <= last < cards.size(), so both callers turn away lists that are too short. With cards
  // of 100, 200 and 500, none affordable, and last = 2: cash 150 or 200 gives 200, cash 300 gives
  // 500, and so does cash 900.
  for (int i = 0; i <= last; ++i) {
    const CashCard& card = cards[i];
    if (i == last) return card.CardValue;
    if (card.NotAffordable && card.CardValue >= cash) return card.CardValue;
  }
  return cards[last].CardValue;
}

}  // namespace

CashOutStanding CashOutStanding::Current() {
  if (const auto& source = StandingSource()) return source();
  CashOutStanding standing;
  standing.NewPlayerGoal = TableNewPlayerGoal();
  const CashOutTaskManager& tasks = CashOutTaskManager::Instance();
  if (!tasks.IsLoaded()) return standing;  // before the start loads them: no cards, no activity
  standing.IsNewPlayer = tasks.IsNewPlayer();
  standing.NewPlayerActiveEndTime = tasks.Data().NewPlayerActiveEndTime;
  const std::vector<CashOutTaskData>& cash = tasks.GetTasks(CashOutKind::Cash);
  for (size_t i = 0; i < cash.size(); ++i) {
    const CashOutRow* row = tasks.Row(CashOutKind::Cash, static_cast<int>(i));
    // A task without a row still gets a card, with value 0, so card indices stay equal to task
    // indices.
    standing.CashCards.push_back({row ? row->CardValue : 0, cash[i].State == static_cast<int>(CashOutTaskState::None)});
  }
  return standing;
}

void CashOutStanding::SetSource(std::function<CashOutStanding()> source) { StandingSource() = std::move(source); }

int CashOutStanding::TableNewPlayerGoal() {
  const EEDataManager* tables = GameTables::Get();
  if (!tables) return 0;
  const auto rows = tables->GetRecordList<NewPlayerActive_Record>();
  return rows && !rows->empty() ? rows->front()->NeedCash() : 0;
}

int CashCardGoal::ForCashPopup(const std::vector<CashCard>& cards, int cash, int newPlayerGoal) {
  if (cards.empty()) return newPlayerGoal;
  return WalkCards(cards, static_cast<int>(cards.size()) - 1, cash);
}

int CashCardGoal::ForFiveCash(const std::vector<CashCard>& cards, int cashAfter, int newPlayerGoal) {
  // With exactly two cards, last is 0 and the first card is the goal whatever its state.
  if (cards.size() < 2) return newPlayerGoal;
  return WalkCards(cards, static_cast<int>(cards.size()) - 2, cashAfter);
}

float CashCardGoal::Share(long long value, int goal) {
  if (goal <= 0) return 1.f;
  // Divided as double, then clamped: 150 of 200 gives 0.75, 300 of 200 gives 1.
  return std::clamp(static_cast<float>(static_cast<double>(value) / goal), 0.f, 1.f);
}
