/*
 * Answers questions about H5 pages from the configuration passed in, and keeps no state between
 * calls. The ad side narrows a country's rules to candidates, and the entrance side lists the
 * types it can offer. Both accept a type only if its country list has the country and an address
 * key exists. The address functions look the key up again through the same helpers, so a type that
 * passed the check also gets an address from the same configuration.
 */
#include "ads/H5Rules.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "config/CompositeFormat.h"

namespace {

std::string H5ToCase(std::string text, int (*convert)(int)) {
  // The unsigned char parameter matters: toupper and tolower are undefined for negative values,
  // which a plain char can give for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [convert](unsigned char c) { return convert(c); });
  return text;
}
std::string H5UpperCode(const std::string& country) { return H5ToCase(country, ::toupper); }
std::string H5LowerCode(const std::string& country) { return H5ToCase(country, ::tolower); }

bool H5Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool H5CountryListed(const H5Config& h5, const std::string& type, const std::string& country) {
  const auto found = h5.H5Country.find(type);
  return found != h5.H5Country.end() && H5Contains(found->second, H5UpperCode(country));
}

std::string H5FirstKey(const H5Config& h5, const std::vector<std::string>& keys) {
  // The order of the keys is their priority; the first one present in H5Url wins.
  for (const std::string& key : keys)
    if (h5.H5Url.count(key)) return key;
  return {};
}

// A value put into an address as data: every byte outside the unreserved
// set is percent-encoded, so an id can never add a parameter or change the path.
std::string H5Encoded(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // The high half of the byte comes first, then the low half: '&' is 0x26, so it becomes
      // "%26".
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string H5Address(const H5Config& h5, const std::string& key, std::vector<std::string> values) {
  // An empty key means no address was found. It must be caught here, because at() throws for a
  // missing key; other keys come from H5FirstKey, which has checked them.
  if (key.empty()) return {};
  for (std::string& value : values) value = H5Encoded(value);
  return CompositeFormat::Format(h5.H5Url.at(key), values);
}

}  // namespace

namespace H5Rules {

std::vector<AdH5Rule> CandidateRules(const H5Config& h5, const std::string& country,
                                     const std::function<int(const std::string& type)>& todayShows) {
  std::vector<AdH5Rule> candidates;
  const auto rules = h5.AdH5Datas.find(H5UpperCode(country));
  if (h5.ShowH5Force.empty() || rules == h5.AdH5Datas.end()) return candidates;
  // Rules asking 2, 4, 4 and 3 leave the two 4s: the first 4 clears the 2, the second joins it,
  // and the 3 ends the walk.
  for (const AdH5Rule& rule : rules->second) {
    // todayShows is asked last, so it runs only for rules that passed the other tests. A type
    // shown as often as its daily limit no longer qualifies.
    const bool qualifies = H5Contains(h5.ShowH5Force, rule.Type) && H5CountryListed(h5, rule.Type, country) &&
                           !AdUrlKey(h5, rule.Type, country).empty() && todayShows(rule.Type) < rule.PerDayShowTimes;
    if (!qualifies) continue;
    if (!candidates.empty()) {
      // The rules are in order of what they ask: a cheaper one ends the walk,
      // a dearer one starts the set again.
      if (rule.NeedEcpm < candidates.front().NeedEcpm) break;
      if (rule.NeedEcpm > candidates.front().NeedEcpm) candidates.clear();
    }
    candidates.push_back(rule);
  }
  return candidates;
}

std::string AdUrlKey(const H5Config& h5, const std::string& type, const std::string& country) {
  const std::string c = H5LowerCode(country);
  // For type "ym" and country "US" the keys tried are "ad_ym_us", "ad_ym", "ym_us" and "ym", so an
  // ad falls back to the entrance page's keys.
  return H5FirstKey(h5, {"ad_" + type + "_" + c, "ad_" + type, type + "_" + c, type});
}

std::string EntranceUrlKey(const H5Config& h5, const std::string& type, const std::string& country) {
  return H5FirstKey(h5, {type + "_" + H5LowerCode(country), type});
}

std::vector<std::string> EntranceTypes(const H5Config& h5, const std::string& country) {
  std::vector<std::string> types;
  for (const std::string& type : h5.ShowH5Entrance)
    if (H5CountryListed(h5, type, country) && !EntranceUrlKey(h5, type, country).empty()) types.push_back(type);
  return types;
}

std::string AdAddress(const H5Config& h5, const std::string& type, const std::string& country,
                      const std::string& advertisingId, const std::string& packageName) {
  std::vector<std::string> values{advertisingId};
  // The position in the list is the placeholder number, so these two must follow the advertising
  // id in this order.
  if (type == kYmType) values.insert(values.end(), {std::to_string(kYmAdParameter), packageName});
  return H5Address(h5, AdUrlKey(h5, type, country), values);
}

std::string EntranceAddress(const H5Config& h5, const std::string& type, const std::string& country,
                            const std::string& advertisingId, int iconIndex) {
  std::vector<std::string> values{advertisingId};
  if (type == kYmType) values.push_back(std::to_string(iconIndex));
  return H5Address(h5, EntranceUrlKey(h5, type, country), values);
}

bool IsExternalLink(const std::string& url) {
  static constexpr std::array<std::string_view, 8> kPrefixes = {
      "http://play.google.com/store/", "https://play.google.com/store/", "zalo://", "line://", "whatsapp://",
      "tg:resolve", "tg://resolve", "lazada://"};
  // The match is case-sensitive and looks only at the start of the address; a store link inside a
  // query string does not count.
  return std::any_of(kPrefixes.begin(), kPrefixes.end(), [&url](std::string_view p) { return url.starts_with(p); });
}

}  // namespace H5Rules
