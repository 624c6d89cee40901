#include "cashout/CashOutJson.h"

#include <limits>

namespace CashOutJson {

Reader::Reader(const nlohmann::json& object, std::string& error) : mObject(object), mError(error) {
  mError.clear();
  if (!mObject.is_object()) mError = "not a JSON object";
}

const nlohmann::json* Reader::Member(const char* key) {
  if (!Ok()) return nullptr;
  const auto found = mObject.find(key);
  if (found == mObject.end()) {
    mError = std::string("member \"") + key + "\" is missing";
    return nullptr;
  }
  return &*found;
}

// Only the kind is named: the record holds the player's account texts, which
// never reach the log.
void Reader::Wrong(const char* key, const nlohmann::json& value) {
  mError = std::string("member \"") + key + "\" holds " + (value.is_string() ? "a text" : "a " + std::string(value.type_name())) +
           " that does not fit";
}

void Reader::Int(const char* key, int& out) {
  const nlohmann::json* value = Member(key);
  if (!value) return;
  if (!value->is_number_integer()) return Wrong(key, *value);
  if (value->is_number_unsigned()) {
    const auto number = value->get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return Wrong(key, *value);
    out = static_cast<int>(number);
    return;
  }
  const auto number = value->get<std::int64_t>();
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return Wrong(key, *value);
  out = static_cast<int>(number);
}

void Reader::Date(const char* key, engine::DateTime& out) {
  const nlohmann::json* value = Member(key);
  if (!value) return;
  if (!value->is_string()) return Wrong(key, *value);
  const auto date = engine::DateTime::ParseSaveText(value->get_ref<const std::string&>());
  if (!date) return Wrong(key, *value);
  out = *date;
}

void Reader::Strings(const char* key, std::vector<std::string>& out) {
  const nlohmann::json* value = Member(key);
  if (!value) return;
  if (!value->is_array()) return Wrong(key, *value);
  std::vector<std::string> texts;
  for (const auto& item : *value) {
    if (!item.is_string()) return Wrong(key, *value);
    texts.push_back(item.get<std::string>());
  }
  out = std::move(texts);
}

const nlohmann::json* Reader::Array(const char* key) {
  const nlohmann::json* value = Member(key);
  if (!value) return nullptr;
  if (!value->is_array()) {
    Wrong(key, *value);
    return nullptr;
  }
  return value;
}

}  // namespace CashOutJson
