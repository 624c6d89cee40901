#pragma once
// Reads the members of a saved cash-out object, each of its exact kind; the
// first missing or wrong member stops the reading and says why.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/time/DateTime.h"

namespace CashOutJson {

class Reader {
 public:
  Reader(const nlohmann::json& object, std::string& error);

  void Int(const char* key, int& out);
  void Date(const char* key, engine::DateTime& out);
  void Strings(const char* key, std::vector<std::string>& out);
  // The member itself, for lists of records; null (with the error) when missing.
  const nlohmann::json* Array(const char* key);

  bool Ok() const { return mError.empty(); }

 private:
  const nlohmann::json* Member(const char* key);
  void Wrong(const char* key, const nlohmann::json& value);

  const nlohmann::json& mObject;
  std::string& mError;
};

}  // namespace CashOutJson
