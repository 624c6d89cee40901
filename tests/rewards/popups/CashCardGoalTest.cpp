// The next cash-out card the cash popups measure against.

#include <gtest/gtest.h>

#include "rewards/popups/CashCardGoal.h"

namespace {

// Checks how a goal is picked from a list of cash-out cards, using plain lists and no running
// game. Both pickers take the player's cash and fall back to the goal passed in when the list
// offers them nothing; they differ in whether the last card may be chosen. A bar's share is the
// cash over the goal, held at 1.
constexpr int kCashPopupNewPlayerGoal = 100000;

// The flag beside each amount is true while the card cannot yet be afforded, so passing true here
// turns the first card's flag false.
std::vector<CashCard> ThreeCashCards(bool firstAffordable = false) {
  return {{100000, !firstAffordable}, {200000, true}, {300000, true}};
}

TEST(CashCardGoalTest, TheCashPopupTakesTheFirstUnaffordableCardAtOrAboveTheCashAndCanReachTheLast) {
  struct Case {
    const char* name;
    std::vector<CashCard> cards;
    int cash;
    int goal;
  };
  const Case cases[] = {
      {"no cards: the new-player goal", {}, 5000, kCashPopupNewPlayerGoal},
      {"below the first card", ThreeCashCards(), 5000, 100000},
      {"exactly at the first card", ThreeCashCards(), 100000, 100000},
      {"an affordable first card is passed", ThreeCashCards(true), 5000, 200000},
      {"past the second card: the last", ThreeCashCards(), 250000, 300000},
      {"past every card: still the last", ThreeCashCards(), 900000, 300000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CashCardGoal::ForCashPopup(c.cards, c.cash, kCashPopupNewPlayerGoal), c.goal);
  }
}

TEST(CashCardGoalTest, TheFiveCashGoalNeverComesFromTheLastCard) {
  struct Case {
    const char* name;
    std::vector<CashCard> cards;
    int cashAfter;
    int goal;
  };
  // With 900000 the pick stops at 200000, one short of the end, so a list of one card leaves
  // nothing to pick.
  const Case cases[] = {
      {"below the first card", ThreeCashCards(), 5000, 100000},
      {"past the first card: the second-to-last", ThreeCashCards(), 150000, 200000},
      {"past every card: still the second-to-last", ThreeCashCards(), 900000, 200000},
      {"one card only: the new-player goal", {{100000, true}}, 5000, kCashPopupNewPlayerGoal},
      {"no cards: the new-player goal", {}, 5000, kCashPopupNewPlayerGoal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CashCardGoal::ForFiveCash(c.cards, c.cashAfter, kCashPopupNewPlayerGoal), c.goal);
  }
}

TEST(CashCardGoalTest, ABarAgainstNoGoalReadsAsReached) {
  EXPECT_FLOAT_EQ(CashCardGoal::Share(50000, 100000), 0.5f);
  EXPECT_FLOAT_EQ(CashCardGoal::Share(150000, 100000), 1.f);
  // A goal of 0 gives a full bar instead of a quotient.
  EXPECT_FLOAT_EQ(CashCardGoal::Share(5, 0), 1.f);
}

}  // namespace
