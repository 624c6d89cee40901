/*
 * Converts a task record to and from JSON and keeps the highest progress code, which is shared by
 * the whole process. SetStateIndex feeds that maximum, while FromJson leaves it alone.
 */
#include "cashout/CashOutTaskData.h"

#include <algorithm>

#include "cashout/CashOutJson.h"

namespace {
int gCashMaxIndex = 0;
}  // namespace

int CashProgress::Max() { return gCashMaxIndex; }
void CashProgress::Raise(int code) { gCashMaxIndex = std::max(gCashMaxIndex, code); }
void CashProgress::ResetForTests() { gCashMaxIndex = 0; }

void CashOutTaskData::SetStateIndex(int code) {
  // A new record starts at 0, so -1 can be stored once; from then on each call stops here and the
  // code stays -1.
  if (mStateIndex < 0) return;
  mStateIndex = code;
  CashProgress::Raise(code);
}

nlohmann::json CashOutTaskData::ToJson() const {
  return {{"StateIndex", mStateIndex}, {"Index", Index},         {"State", State},
          {"PreState", PreState},      {"AdNum", AdNum},         {"TaskIndex", TaskIndex},
          {"EndTime", EndTime.ToSaveText()}};
}

std::optional<CashOutTaskData> CashOutTaskData::FromJson(const nlohmann::json& json, std::string& error) {
  CashOutTaskData task;
  int code = 0;
  CashOutJson::Reader read(json, error);
  read.Int("StateIndex", code);
  read.Int("Index", task.Index);
  read.Int("State", task.State);
  read.Int("PreState", task.PreState);
  read.Int("AdNum", task.AdNum);
  read.Int("TaskIndex", task.TaskIndex);
  read.Date("EndTime", task.EndTime);
  if (!read.Ok()) return std::nullopt;
  // PreState is checked as well, since both numbers are later cast to the enum.
  for (int state : {task.State, task.PreState}) {
    if (EnumName(static_cast<CashOutTaskState>(state)).empty()) {
      error = "state " + std::to_string(state) + " is not a task state";
      return std::nullopt;
    }
  }
  if (task.TaskIndex < 0 || task.AdNum < 0) {
    error = "a negative task number or ad count";
    return std::nullopt;
  }
  // Stored as read; the manager raises the highest code once the whole record has read.
  task.mStateIndex = code;
  return task;
}
