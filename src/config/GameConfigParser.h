#pragma once
// How the configuration's JSON becomes its records. The same rules read the
// shipped configuration and the back-end's product answer, so both are here:
// every reader tolerates a missing key or a value of an unexpected kind (it
// reads as empty) and never throws.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfigRecords.h"

class GameConfigParser {
 public:
  using Json = nlohmann::json;

  // The value of `key` as text: a string as it is, a number as written, a
  // boolean as "true"/"false"; "" when missing, null, an object or a list.
  static std::string Text(const Json& node, std::string_view key);
  // The member `key` when it is an object, else null.
  static const Json* Object(const Json& node, std::string_view key);
  // The value of `key` as an integer (a JSON integer or the text of one);
  // nothing when missing or not an integer.
  static std::optional<int> Integer(const Json& node, std::string_view key);
  // The whole text as a decimal integer (an optional sign, then digits only).
  static std::optional<int> ParseInt(std::string_view text);

  static std::vector<std::string> Split(std::string_view text, char separator);
  static std::string Lower(std::string_view text);
  static std::string Upper(std::string_view text);

  // The top-level identity keys.
  static BasicConfig ReadBasic(const Json& root);
  // The SDK records under "libs" (each `Vaild` when its object exists).
  static DataEyeConfig ReadDataEye(const Json& libs);
  static AdjustConfig ReadAdjust(const Json& libs);
  static FacebookConfig ReadFacebook(const Json& libs);
  static AppsflyerConfig ReadAppsflyer(const Json& libs);
  static MaxConfig ReadMax(const Json& libs);
  static TradPlusConfig ReadTradPlus(const Json& libs);

  // "show_h5_forced" of `source` ("" leaves everything as it is): each kind
  // is appended to ShowH5Force; when it has countries, its country list is
  // replaced and its page addresses (plain and "ad_") are stored.
  static void ApplyH5Forced(const Json& source, H5Config& h5);
  // "show_h5_entrance": each kind is appended to ShowH5Entrance; its country
  // list is created only when it has none yet; its plain addresses are stored.
  static void ApplyH5Entrance(const Json& source, H5Config& h5);

  // "show_h5_condition3": entries "type_country_ecpm_times_perday_cd"
  // separated by ","; an entry without exactly six parts or with a part that
  // is not an integer is dropped. Grouped by country in entry order, each
  // list sorted by AdTimes ascending, then NeedEcpm descending.
  static std::map<std::string, std::vector<AdH5Rule>> ParseAdH5Rules(std::string_view text);
  // "fb_rv_limit": entries "name_limit" separated by ","; an entry without
  // "_" or whose limit is not an integer is dropped. Names upper-cased.
  static std::map<std::string, int> ParseFbLimits(std::string_view text);
};
