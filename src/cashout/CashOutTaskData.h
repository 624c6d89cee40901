#pragma once
// One cash-out item's task record: where it stands in the task state machine
// and its progress code. Every field is saved.
//
// The progress code (StateIndex) is a property: setting it does nothing while
// the stored code is negative (gold and Amazon records start at -1 and so
// never record), and otherwise stores it and raises the highest code reached
// (CashOutTaskManager::CashMaxIndex), which only ever grows.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "cashout/CashOutTaskState.h"
#include "engine/time/DateTime.h"

struct CashOutTaskData {
  int Index = 0;     // row index in the kind's catalogue sheet, and position in its list
  int State = 0;     // a CashOutTaskState value
  int PreState = 0;  // the state before the last step
  int AdNum = 0;     // ads counted in the current stage
  int TaskIndex = 0; // 0 before the first task, then the 1-based number of the current task
  engine::DateTime EndTime;  // end of the current timed stage

  int StateIndex() const { return mStateIndex; }
  void SetStateIndex(int code);

  CashOutTaskState CurState() const { return static_cast<CashOutTaskState>(State); }
  void SetState(CashOutTaskState state) { State = static_cast<int>(state); }

  // The saved form: an object with the keys "StateIndex", "Index", "State",
  // "PreState", "AdNum", "TaskIndex" and "EndTime" (save text form).
  nlohmann::json ToJson() const;
  // Nothing, with `error` saying why, when a key is missing or of the wrong
  // kind, or the state is not a member.
  static std::optional<CashOutTaskData> FromJson(const nlohmann::json& json, std::string& error);

 private:
  int mStateIndex = 0;
};

// The highest progress code reached in this process (0 at start).
class CashProgress {
 public:
  static int Max();
  static void Raise(int code);
  static void ResetForTests();
};
