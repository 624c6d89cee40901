#pragma once
// How far the player is from the next cash-out card: the goal the cash
// popups measure the cash balance against, and what they read of the
// cash-out for it.
//
// The cash prize popup (UI_GetCash) walks every cash card: the last card is
// the goal once reached; before it, the first card not yet affordable whose
// value is at least the player's cash. The five-cash popup (UI_FiveCash)
// walks only up to the second-to-last card and measures the cash after the
// claim. Without cards the goal is the new-player activity's first card.

#include <functional>
#include <vector>

#include "engine/time/DateTime.h"

// One cash card of the cash-out catalogue, in catalogue order.
struct CashCard {
  int CardValue = 0;          // cash units
  bool NotAffordable = true;  // its task is in state None
};

// What the cash popups read of the cash-out.
struct CashOutStanding {
  bool IsNewPlayer = false;                 // the new-player activity runs
  engine::DateTime NewPlayerActiveEndTime;  // when it ends
  int NewPlayerGoal = 0;                    // the first `NewPlayerActive` row's NeedCash
  std::vector<CashCard> CashCards;

  // The cash-out as it stands now: what the cash-out task manager says
  // (before it has loaded its tasks: no activity and no cards, so the goal
  // is the new-player goal from the table), or what a set source says.
  static CashOutStanding Current();
  // A source that answers instead of the task manager (tests); empty: the manager.
  static void SetSource(std::function<CashOutStanding()> source);
  // The `NewPlayerActive` table's first NeedCash (0 without the table).
  static int TableNewPlayerGoal();
};

class CashCardGoal {
 public:
  // The cash prize popup's goal for the player's current cash.
  static int ForCashPopup(const std::vector<CashCard>& cards, int cash, int newPlayerGoal);
  // The five-cash popup's goal for the cash after the claim.
  static int ForFiveCash(const std::vector<CashCard>& cards, int cashAfter, int newPlayerGoal);
  // value ÷ goal for a progress bar, 0..1; a goal of 0 or less reads as reached.
  static float Share(long long value, int goal);
};
