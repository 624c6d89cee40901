/*
 * Turns the whole cash-out record into one line of JSON and back. ToText writes the members in a
 * fixed order, and FromText reads them into a fresh record which it returns only when everything
 * has been read. One bad task therefore rejects the whole text, and the caller never gets a
 * half-filled record. Both directions must use the same member names.
 */
#include "cashout/CashOutTasks.h"

#include "cashout/CashOutJson.h"
#include "cashout/PaymentChannel.h"
#include "engine/core/JsonText.h"

namespace {

// The order must match the `lists` array in FromText, which pairs the two by index. ToText spells
// the same names out itself, so a renamed list has to change in both places.
constexpr const char* kTaskLists[] = {"CashTasks", "AmazonTasks", "GoldTasks"};

nlohmann::json TaskList(const std::vector<CashOutTaskData>& tasks) {
  nlohmann::json list = nlohmann::json::array();
  for (const CashOutTaskData& task : tasks) list.push_back(task.ToJson());
  return list;
}

bool ReadTaskList(CashOutJson::Reader& read, const char* key, std::vector<CashOutTaskData>& out, std::string& error) {
  const nlohmann::json* list = read.Array(key);
  if (!list) return false;
  for (const nlohmann::json& item : *list) {
    std::string why;
    std::optional<CashOutTaskData> task = CashOutTaskData::FromJson(item, why);
    // The position is the number of tasks accepted so far, so the third item of a list must carry
    // Index 2.
    const int position = static_cast<int>(out.size());
    if (!task) {
      error = std::string(key) + "[" + std::to_string(position) + "]: " + why;
      return false;
    }
    // Tasks are found by position; a list whose indices disagree would
    // advance one item and show another.
    if (task->Index != position) {
      error = std::string(key) + "[" + std::to_string(position) + "] has Index " + std::to_string(task->Index);
      return false;
    }
    out.push_back(*task);
  }
  return true;
}

}  // namespace

std::vector<CashOutTaskData>& CashOutTasks::Tasks(CashOutKind kind) {
  switch (kind) {
    case CashOutKind::Cash: return CashTasks;
    case CashOutKind::Amazon: return AmazonTasks;
    // Gold leaves the switch for the final return, which also gives a value outside the enum a
    // list to refer to.
    case CashOutKind::Gold: break;
  }
  return GoldTasks;
}

const std::vector<CashOutTaskData>& CashOutTasks::Tasks(CashOutKind kind) const {
  // The cast is harmless because the other overload only picks a member and changes nothing.
  return const_cast<CashOutTasks&>(*this).Tasks(kind);
}

std::string CashOutTasks::ToText() const {
  // The ordered type keeps the members in the order they are assigned below; the plain json type
  // would sort them by name.
  nlohmann::ordered_json json;
  json["WatchAdTimesOutNewPlayerAmazon"] = WatchAdTimesOutNewPlayerAmazon;
  json["WatchAdTimesOutNewPlayerCash"] = WatchAdTimesOutNewPlayerCash;
  json["CashOutInfos"] = CashOutInfos;
  json["CurCashCashOutType"] = CurCashCashOutType;
  json["NewPlayerActiveEndTime"] = NewPlayerActiveEndTime.ToSaveText();
  json["CashTasks"] = TaskList(CashTasks);
  json["AmazonTasks"] = TaskList(AmazonTasks);
  json["GoldTasks"] = TaskList(GoldTasks);
  // An account text with bytes that are not UTF-8 is kept escaped rather than failing the save.
  return engine::DumpJsonLine(json);
}

std::optional<CashOutTasks> CashOutTasks::FromText(std::string_view text, std::string& error) {
  // With exceptions turned off, a text that does not parse comes back as a discarded value, which
  // the next check turns into an error.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "the text is not JSON";
    return std::nullopt;
  }
  CashOutTasks tasks;
  CashOutJson::Reader read(json, error);
  read.Int("WatchAdTimesOutNewPlayerAmazon", tasks.WatchAdTimesOutNewPlayerAmazon);
  read.Int("WatchAdTimesOutNewPlayerCash", tasks.WatchAdTimesOutNewPlayerCash);
  read.Strings("CashOutInfos", tasks.CashOutInfos);
  read.Int("CurCashCashOutType", tasks.CurCashCashOutType);
  read.Date("NewPlayerActiveEndTime", tasks.NewPlayerActiveEndTime);
  // The result of the five reads above is checked once here, before any task list is touched.
  if (!read.Ok()) return std::nullopt;
  std::vector<CashOutTaskData>* lists[] = {&tasks.CashTasks, &tasks.AmazonTasks, &tasks.GoldTasks};
  for (int i = 0; i < 3; ++i)
    if (!ReadTaskList(read, kTaskLists[i], *lists[i], error)) return std::nullopt;
  // One text per channel; a shorter list (a record from before a channel
  // existed) gets the missing ones empty.
  if (tasks.CashOutInfos.size() < static_cast<size_t>(PAYMENT_CHANNEL_COUNT))
    tasks.CashOutInfos.resize(PAYMENT_CHANNEL_COUNT);
  // A list of account texts longer than the channel count keeps its extra entries.
  return tasks;
}
