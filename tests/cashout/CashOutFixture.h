#pragma once
// The player room's test engine with small cash-out catalogues (two gold,
// three cash and one Amazon item, each with two or three task stages), the
// task manager as the player record's hooks, and helpers to walk an item.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cashout/CashOutTaskData.h"
#include "cashout/CashOutTaskManager.h"
#include "core/TimerManager.h"
#include "player/PlayerFixture.h"

namespace cashout_testing {

inline std::string Sheet(const std::string& header, const std::string& types, const std::vector<std::string>& rows) {
  std::string text = header + "\n" + types + "\n";
  for (const std::string& row : rows) text += row + "\n";
  return text;
}

// Gold 0: 1000 gold after 2 ads; gold 1: 5500 gold after 2 ads. Three
// stages of 1, 2 and 3 hours needing 2, 3 and 4 ads; reviews of 10 minutes
// needing 1, 1 and 2 ads.
inline std::string GoldSheet() {
  return Sheet("CardValue\tNeedGold\tNeedAdNum\tTaskNeedAd\tTaskDurTime\tFinalNeedGem\tReviewDurTime\tReviewNeedAd",
               "int\tint\tint\tint[]\tint[]\tint\tint[]\tint[]",
               {"500\t1000\t2\t2|3|4\t3600|7200|10800\t100\t600|600|600\t1|1|2",
                "1000\t5500\t2\t2|3|4\t3600|7200|10800\t200\t600|600|600\t1|1|2"});
}

// Cash 0 costs 1000 with a one-hour wait; two more items at 2000 and 5000.
inline std::string CashSheet() {
  return Sheet(
      "CardValue\tNeedAdNum\tNeedWait\tTaskNeedAd\tTaskDurTime\tFinalNeedGem\tReviewDurTime\tReviewNeedAd",
      "int\tint\tint\tint[]\tint[]\tint\tint[]\tint[]",
      {"1000\t0\t3600\t2|2|2|2\t3600|7200|7200|7200\t300\t600|600|600|600\t1|1|1|1",
       "2000\t0\t3600\t2|2\t3600|7200\t300\t600|600\t1|1",
       "5000\t2\t3600\t2|2\t3600|7200\t300\t600|600\t1|1"});
}

inline std::string AmazonSheet() {
  return Sheet("CardValue\tNeedAdNum\tTaskNeedAd\tTaskDurTime\tFinalNeedGem\tReviewDurTime\tReviewNeedAd",
               "int\tint\tint[]\tint[]\tint\tint[]\tint[]", {"2500\t1\t1|1\t3600|3600\t200\t600|600\t1|1"});
}

// Goal 1000 cash within two hours; Amazon after 2 login days and 3 ads.
inline std::string NewPlayerSheet() {
  return Sheet("NeedCash\tActiveDur\tAmazonConditionDay\tAmazonConditionAd", "int\tint\tint\tint",
               {"1000\t7200\t2\t3"});
}

class CashOutTest : public player_testing::PlayerTest {
 protected:
  CashOutTest() {
    ResetServices();
    UseTables(Sheets());
    Manager().SetCashOutHooks(&Tasks());
  }
  ~CashOutTest() override {
    Manager().SetCashOutHooks(nullptr);
    ResetServices();
  }

  static std::map<std::string, std::string> Sheets() {
    return {{"UserGroup_UserGroup_Sheet", player_testing::UserGroupSheet({"A\tUS\t1\t2\tfalse"})},
            {"CashOut_GoldCashOut_Sheet", GoldSheet()},
            {"CashOut_CashCashOut_Sheet", CashSheet()},
            {"CashOut_AmazonCashOut_Sheet", AmazonSheet()},
            {"CashOut_NewPlayerActive_Sheet", NewPlayerSheet()}};
  }

  static CashOutTaskManager& Tasks() { return CashOutTaskManager::Instance(); }

  // A new player record and fresh tasks, both loaded.
  GameData& Start() {
    GameData& player = NewPlayer();
    Tasks().LoadTasks();
    return player;
  }

  // The task manager of a new process on the same store: what the stored
  // record gives back.
  void RestartTasks() {
    ResetServices();
    Manager().SetCashOutHooks(&Tasks());
    Tasks().LoadTasks();
  }

  static const CashOutTaskData& Item(CashOutKind kind, int index) {
    return Tasks().GetTasks(kind).at(static_cast<size_t>(index));
  }
  static CashOutTaskState StateOf(CashOutKind kind, int index) { return Item(kind, index).CurState(); }

  void WatchAds(int n) {
    for (int i = 0; i < n; ++i) Manager().CountAdWatched();
  }
  // Moves the wall clock on and lets the one-second task timer run.
  void PassSeconds(double seconds) {
    Clock().Advance(seconds);
    TimerManager::Instance().Tick(1.f);
  }

 private:
  static void ResetServices() {
    CashOutTaskManager::ResetForTests();
    CashProgress::ResetForTests();
    TimerManager::ResetForTests();
  }
};

}  // namespace cashout_testing
