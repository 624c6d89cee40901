/*
 * Turns JSON trees into plain records, with each member lookup going through MemberOrNull, so a
 * missing key ends as an empty text, a null pointer or nothing. Text lists are cut by Split, have
 * their case fixed by Lower or Upper, and then become rules, limits, country lists and page
 * addresses. No state is kept here: the two Apply methods add to the H5Config they are handed.
 * Their order matters there, because the forced pass replaces a kind's country list while the
 * entrance pass only fills a gap.
 */
#include "config/GameConfigParser.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

using Json = GameConfigParser::Json;

// The result points into `node`, so it is valid only while that tree lives unchanged.
const Json* MemberOrNull(const Json& node, std::string_view key) {
  if (!node.is_object()) return nullptr;
  const auto found = node.find(key);
  return found == node.end() ? nullptr : &*found;
}

// One kind's country list from "<kind>_h5_country", upper-cased; empty entries skipped.
std::vector<std::string> CountriesOf(const Json& source, const std::string& kind) {
  // For a kind "x", "us,,br" under "x_h5_country" gives {"US", "BR"}. Spaces are not trimmed, so "
  // br" would become " BR".
  std::vector<std::string> countries;
  for (const std::string& code : GameConfigParser::Split(GameConfigParser::Text(source, kind + "_h5_country"), ','))
    if (!code.empty()) countries.push_back(GameConfigParser::Upper(code));
  return countries;
}

// H5Url[target] = the value of `key`, only when it is not empty.
void StoreUrl(const Json& source, const std::string& key, const std::string& target, H5Config& h5) {
  // An empty value leaves an address stored earlier under `target` in place, so applying a second
  // source overrides only what it names.
  std::string url = GameConfigParser::Text(source, key);
  if (!url.empty()) h5.H5Url[target] = std::move(url);
}

// The page addresses of one kind: per country, then the country-free one;
// with `withAd` also the "ad_" addresses.
void StoreUrls(const Json& source, const std::string& kind, const std::vector<std::string>& countries, bool withAd,
               H5Config& h5) {
  for (const std::string& country : countries) {
    // The list holds upper-case codes but the keys use lower case: kind "x" with country "US"
    // reads "x_url_us" and stores it as "x_us".
    const std::string code = GameConfigParser::Lower(country);
    StoreUrl(source, kind + "_url_" + code, kind + "_" + code, h5);
    if (withAd) StoreUrl(source, "ad_" + kind + "_url_" + code, "ad_" + kind + "_" + code, h5);
  }
  // Runs even when no per-country address was found, so the plain kind name can act as a key of
  // its own.
  StoreUrl(source, kind + "_url", kind, h5);
  if (withAd) StoreUrl(source, "ad_" + kind + "_url", "ad_" + kind, h5);
}

// The kinds listed under `key`, lower-cased; empty entries skipped.
std::vector<std::string> KindsOf(const Json& source, std::string_view key) {
  std::vector<std::string> kinds;
  for (const std::string& kind : GameConfigParser::Split(GameConfigParser::Text(source, key), ','))
    if (!kind.empty()) kinds.push_back(GameConfigParser::Lower(kind));
  return kinds;
}

// As an example, "Web_us_50_3_10_60" becomes type "web", country "US", NeedEcpm 50, AdTimes 3,
// PerDayShowTimes 10 and Cd 60.
std::optional<AdH5Rule> ParseAdH5Rule(std::string_view entry) {
  const std::vector<std::string> parts = GameConfigParser::Split(entry, '_');
  // This check must come before the indexing below. A type that itself contains "_" yields seven
  // parts and drops the entry.
  if (parts.size() != 6) return std::nullopt;
  const auto ecpm = GameConfigParser::ParseInt(parts[2]);
  const auto times = GameConfigParser::ParseInt(parts[3]);
  const auto perDay = GameConfigParser::ParseInt(parts[4]);
  const auto cd = GameConfigParser::ParseInt(parts[5]);
  if (!ecpm || !times || !perDay || !cd) return std::nullopt;
  return AdH5Rule{GameConfigParser::Lower(parts[0]), GameConfigParser::Upper(parts[1]), *ecpm, *times, *perDay, *cd};
}

}  // namespace

// --- readers ---

std::string GameConfigParser::Text(const Json& node, std::string_view key) {
  const Json* value = MemberOrNull(node, key);
  if (!value) return {};
  // A string is taken out with get because dump() would add quotes and escapes; numbers and
  // booleans have none, so dump() suits them.
  if (value->is_string()) return value->get<std::string>();
  if (value->is_number() || value->is_boolean()) return value->dump();
  return {};
}

const GameConfigParser::Json* GameConfigParser::Object(const Json& node, std::string_view key) {
  const Json* value = MemberOrNull(node, key);
  return value && value->is_object() ? value : nullptr;
}

// Unlike Text, this lets a caller tell a missing or unusable value from a real 0.
std::optional<int> GameConfigParser::Integer(const Json& node, std::string_view key) {
  const Json* value = MemberOrNull(node, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) {
    // Read wide first, so that 3000000000 gives nothing instead of being cut to a wrong int by the
    // cast.
    const auto number = value->get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(number);
  }
  if (value->is_string()) return ParseInt(value->get_ref<const std::string&>());
  // A JSON fraction ends here too: 5.0 gives nothing, not 5.
  return std::nullopt;
}

std::optional<int> GameConfigParser::ParseInt(std::string_view text) {
  // std::from_chars accepts a leading minus but not a plus, so the plus is removed by hand.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12a" parses without error but stops before the "a", while a number too
  // big for int reaches the end with an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty parts are kept, so n separators give n + 1 parts: "a,,b" gives "a", "", "b" and "a," gives
// "a", "". Only an empty text gives no parts at all. Callers count parts or index them on this
// basis.
std::vector<std::string> GameConfigParser::Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
    parts.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.emplace_back(text.substr(start));
  return parts;
}

// Changes ASCII letters only, whatever the locale, so the bytes of multi-byte UTF-8 characters
// pass through untouched.
std::string GameConfigParser::Lower(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

std::string GameConfigParser::Upper(std::string_view text) {
  std::string result(text);
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

// --- records ---

BasicConfig GameConfigParser::ReadBasic(const Json& root) {
  BasicConfig basic;
  basic.version = Text(root, "version");
  basic.bIName = Text(root, "bi_name");
  basic.platform = Text(root, "platform");
  if (const Json* names = Object(root, "Language_game_name")) basic.gameName = Text(*names, "Us");
  basic.packageName = Text(root, "package_name");
  basic.email = Text(root, "email");
  basic.oneSignalAppID = Text(root, "oneSignal_AppID");
  basic.abTestServer = Text(root, "abTestServer");
  return basic;
}

DataEyeConfig GameConfigParser::ReadDataEye(const Json& libs) {
  DataEyeConfig record;
  const Json* node = Object(libs, "data_eye");
  if (!node) return record;
  // An empty object gets this far as well, so the flag does not promise that the ids below are
  // filled in.
  record.Vaild = true;
  record.AppID = Text(*node, "app_id");
  record.ServerUrl = Text(*node, "server_url");
  return record;
}

AdjustConfig GameConfigParser::ReadAdjust(const Json& libs) {
  AdjustConfig record;
  const Json* node = Object(libs, "adjust");
  if (!node) return record;
  record.Vaild = true;
  record.AppID = Text(*node, "app_id");
  // Each value goes through Text, so a numeric token is kept as text, and an event whose value is
  // an object or list stays in the map with an empty text.
  if (const Json* events = Object(*node, "events"))
    for (const auto& [name, value] : events->items()) record.events[name] = Text(*events, name);
  return record;
}

FacebookConfig GameConfigParser::ReadFacebook(const Json& libs) {
  FacebookConfig record;
  const Json* node = Object(libs, "facebook");
  if (!node) return record;
  record.Vaild = true;
  record.AppID = Text(*node, "app_id");
  return record;
}

AppsflyerConfig GameConfigParser::ReadAppsflyer(const Json& libs) {
  AppsflyerConfig record;
  const Json* node = Object(libs, "appsflyer");
  if (!node) return record;
  record.Vaild = true;
  record.DevKey = Text(*node, "dev_key");
  return record;
}

MaxConfig GameConfigParser::ReadMax(const Json& libs) {
  MaxConfig record;
  const Json* node = Object(libs, "max");
  if (!node) return record;
  record.Vaild = true;
  record.SdkKey = Text(*node, "sdk_key");
  record.InterstitialAdUnitId = Text(*node, "interstitial_ad_unit_id");
  record.RewardedAdUnitId = Text(*node, "rewarded_ad_unit_id");
  // The banner key has a "max_" prefix here, unlike the one ReadTradPlus reads.
  record.BannerAdUnitId = Text(*node, "max_banner_ad_unit_id");
  record.AdMobId = Text(*node, "admob");
  record.MRecAdUnitId = Text(*node, "MREC_ad_unit_id");
  record.OpenAdUnitId = Text(*node, "open_ad_unit_id");
  record.BigoAppId = Text(*node, "bigo_app_id");
  record.TallowAppId = Text(*node, "tallow_id");
  record.RewardedAdUnitId2 = Text(*node, "rewarded_ad_unit_id2");
  record.FbLimits = ParseFbLimits(Text(*node, "fb_rv_limit"));
  return record;
}

TradPlusConfig GameConfigParser::ReadTradPlus(const Json& libs) {
  TradPlusConfig record;
  const Json* node = Object(libs, "tradplus");
  if (!node) return record;
  record.Vaild = true;
  record.AppId = Text(*node, "app_id");
  record.AppLovinKey = Text(*node, "applovin");
  record.InterstitialAdUnitId = Text(*node, "interstitial_ad_unit_id");
  record.RewardedAdUnitId = Text(*node, "rewarded_ad_unit_id");
  record.BannerAdUnitId = Text(*node, "banner_ad_unit_id");
  record.AdMobId = Text(*node, "admob");
  record.MRecAdUnitId = Text(*node, "MREC_ad_unit_id");
  record.OpenAdUnitId = Text(*node, "open_ad_unit_id");
  return record;
}

// --- H5 settings ---

void GameConfigParser::ApplyH5Forced(const Json& source, H5Config& h5) {
  for (const std::string& kind : KindsOf(source, "show_h5_forced")) {
    // Appended before the country check, so a kind without countries is still listed but gets no
    // addresses. Repeated kinds are not merged.
    h5.ShowH5Force.push_back(kind);
    std::vector<std::string> countries = CountriesOf(source, kind);
    if (countries.empty()) continue;
    h5.H5Country[kind] = countries;
    StoreUrls(source, kind, countries, true, h5);
  }
}

void GameConfigParser::ApplyH5Entrance(const Json& source, H5Config& h5) {
  for (const std::string& kind : KindsOf(source, "show_h5_entrance")) {
    h5.ShowH5Entrance.push_back(kind);
    std::vector<std::string> countries = CountriesOf(source, kind);
    if (countries.empty()) continue;
    // try_emplace keeps a list that is already there, for instance from the forced pass. The
    // addresses below still follow this source's own countries, even those absent from the kept
    // list.
    h5.H5Country.try_emplace(kind, countries);
    StoreUrls(source, kind, countries, false, h5);
  }
}

std::map<std::string, std::vector<AdH5Rule>> GameConfigParser::ParseAdH5Rules(std::string_view text) {
  std::map<std::string, std::vector<AdH5Rule>> byCountry;
  for (const std::string& entry : Split(text, ',')) {
    // operator[] copies the country as its key before push_back moves the rule away.
    if (auto rule = ParseAdH5Rule(entry)) byCountry[rule->Country].push_back(std::move(*rule));
  }
  for (auto& [country, rules] : byCountry) {
    // Given as AdTimes/NeedEcpm, the entries 3/10, 1/5, 3/40 come out as 1/5, 3/40, 3/10. The
    // stable sort leaves full ties in entry order.
    std::stable_sort(rules.begin(), rules.end(), [](const AdH5Rule& a, const AdH5Rule& b) {
      if (a.AdTimes != b.AdTimes) return a.AdTimes < b.AdTimes;
      return a.NeedEcpm > b.NeedEcpm;
    });
  }
  return byCountry;
}

std::map<std::string, int> GameConfigParser::ParseFbLimits(std::string_view text) {
  std::map<std::string, int> limits;
  for (const std::string& entry : Split(text, ',')) {
    // An entry with "_" splits into at least two parts, which is what makes parts[1] below valid.
    if (entry.empty() || entry.find('_') == std::string::npos) continue;
    const std::vector<std::string> parts = Split(entry, '_');
    // Parts after the second are ignored, and a later entry for the same name wins: "us_5,US_8"
    // leaves US at 8.
    if (const auto limit = ParseInt(parts[1])) limits[Upper(parts[0])] = *limit;
  }
  return limits;
}
