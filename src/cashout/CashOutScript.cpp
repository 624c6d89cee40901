/*
 * Runs the automation script's cash-out words by calling the same managers the game uses.
 * SetCashOutScenario splits the value into words, checks their number and form for the given key,
 * and only then acts, so a rejected value changes nothing.
 */
#include "cashout/CashOutScript.h"

#include <charconv>
#include <sstream>
#include <string>

#include "cashout/CashOutTaskManager.h"
#include "core/Log.h"
#include "player/PlayerDataManager.h"

namespace {

bool ScriptInt(const std::string& text, int& out) {
  // Parsing must consume the whole text: "12x" stops early and is refused, as is an empty text, so
  // a missing amount fails here too.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

bool BadScriptValue(std::string_view key, std::string_view value) {
  Log::Error("cash-out script: bad value \"" + std::string(value) + "\" for " + std::string(key));
  return false;
}

bool RedeemFirst(CashOutKind kind) {
  CashOutTaskManager& tasks = CashOutTaskManager::Instance();
  for (const CashOutTaskData& task : tasks.GetTasks(kind)) {
    // CanCashOut also marks a finished task waiting for its review; TaskIndex 0 singles out items
    // whose price is still to be paid.
    if (task.CurState() != CashOutTaskState::CanCashOut || task.TaskIndex != 0) continue;
    // This changes the list being walked, so the loop ends straight after it.
    tasks.AdvanceTask(kind, task.Index, true);
    return true;
  }
  Log::Info("cash-out script: no " + std::string(EnumName(kind)) + " item is redeemable");
  return true;
}

}  // namespace

bool SetCashOutScenario(std::string_view key, std::string_view value) {
  std::istringstream words{std::string(value)};
  std::string first, second, extra;
  words >> first >> second >> extra;
  if (!extra.empty()) return BadScriptValue(key, value);
  const std::optional<CashOutKind> kind = ParseEnum<CashOutKind>(first);
  int number = 0;
  if (key == "cashout.grant") {
    if (!kind || !ScriptInt(second, number)) return BadScriptValue(key, value);
    PlayerDataManager::Instance().AddReward(PriceType(*kind), number, true);
    return true;
  }
  if (key == "cashout.redeem") {
    if (!kind || !second.empty()) return BadScriptValue(key, value);
    return RedeemFirst(*kind);
  }
  if (key == "cashout.ads") {
    if (!ScriptInt(first, number) || number < 0 || !second.empty()) return BadScriptValue(key, value);
    for (int i = 0; i < number; ++i) PlayerDataManager::Instance().CountAdWatched();
    return true;
  }
  Log::Error("cash-out script: unknown key " + std::string(key));
  return false;
}
