/*
 * Converts the player's record to JSON and back by walking ForEachField, with the overload of
 * Saved or Read picked by each field's type. Reading is all or nothing: fields fill a local
 * record, and the caller receives either that record or an error text. FromText and the nlohmann
 * hook from_json both go through FromJson.
 */
#include "player/GameData.h"

#include <limits>
#include <stdexcept>

#include "engine/core/JsonText.h"

namespace {

// --- writing -------------------------------------------------------------------
// Every field is written as nlohmann writes its type, except dates, which are
// written in the save text form.

template <class T>
const T& Saved(const T& value) {
  return value;
}
// For a date, overload resolution prefers this non-template function to the pass-through above.
std::string Saved(const engine::DateTime& value) { return value.ToSaveText(); }

// --- reading -------------------------------------------------------------------
// Each Read answers false when the member's JSON is not of the field's kind.

bool Read(const nlohmann::json& json, std::string& out) {
  if (!json.is_string()) return false;
  out = json.get<std::string>();
  return true;
}

bool Read(const nlohmann::json& json, int& out) {
  // The parser stores non-negative integers as unsigned, so each signedness needs its own range
  // test. 2147483648 is refused, as is 3.0, which is a float.
  if (json.is_number_unsigned()) {
    const auto value = json.get<std::uint64_t>();
    if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(value);
    return true;
  }
  if (!json.is_number_integer()) return false;
  const auto value = json.get<std::int64_t>();
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(value);
  return true;
}

bool Read(const nlohmann::json& json, bool& out) {
  if (!json.is_boolean()) return false;
  out = json.get<bool>();
  return true;
}

bool Read(const nlohmann::json& json, engine::DateTime& out) {
  if (!json.is_string()) return false;
  const std::optional<engine::DateTime> date = engine::DateTime::ParseSaveText(json.get_ref<const std::string&>());
  if (!date) return false;
  out = *date;
  return true;
}

template <class T>
bool ReadJsonList(const nlohmann::json& json, std::vector<T>& out) {
  if (!json.is_array()) return false;
  std::vector<T> values;
  values.reserve(json.size());
  for (const auto& item : json) {
    // A local value gives Read a real bool& to fill, which an element of std::vector<bool> cannot.
    // The output is replaced only after every entry has been read.
    T value{};
    if (!Read(item, value)) return false;
    values.push_back(value);
  }
  out = std::move(values);
  return true;
}

bool Read(const nlohmann::json& json, std::vector<int>& out) { return ReadJsonList(json, out); }
bool Read(const nlohmann::json& json, std::vector<bool>& out) { return ReadJsonList(json, out); }

// The Json type decides the member order: ordered_json keeps the order of the walk, while plain
// json sorts by name.
template <class Json>
Json ToJsonOf(const GameData& data) {
  Json json = Json::object();
  GameData::ForEachField(data, [&json](const char* name, const auto& value) { json[name] = Saved(value); });
  return json;
}

}  // namespace

nlohmann::ordered_json GameData::ToJson() const { return ToJsonOf<nlohmann::ordered_json>(*this); }

// A text member with bytes that are not UTF-8 is written with them escaped
// rather than failing the save.
std::string GameData::ToText() const { return engine::DumpJsonLine(ToJson()); }

std::optional<GameData> GameData::FromJson(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "the record is not a JSON object";
    return std::nullopt;
  }
  GameData data;
  error.clear();
  ForEachField(data, [&](const char* name, auto& field) {
    // The walk cannot be stopped, so later fields are skipped to keep the first error. Members
    // that match no field are ignored.
    if (!error.empty()) return;
    const auto member = json.find(name);
    if (member == json.end() || member->is_null()) return;  // keeps the empty value
    // For {"Gold":"12"} the error reads: member "Gold" holds "12".
    if (!Read(*member, field)) error = std::string("member \"") + name + "\" holds " + member->dump();
  });
  if (!error.empty()) return std::nullopt;
  return data;
}

std::optional<GameData> GameData::FromText(std::string_view text, std::string& error) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "the text is not JSON";
    return std::nullopt;
  }
  return FromJson(json, error);
}

void to_json(nlohmann::json& json, const GameData& data) { json = ToJsonOf<nlohmann::json>(data); }

void to_json(nlohmann::ordered_json& json, const GameData& data) { json = data.ToJson(); }

// Assigns only after a successful read, so a throw for an unreadable record leaves the target
// unchanged.
void from_json(const nlohmann::json& json, GameData& data) {
  std::string error;
  std::optional<GameData> read = GameData::FromJson(json, error);
  if (!read) throw std::runtime_error("GameData: " + error);
  data = std::move(*read);
}
