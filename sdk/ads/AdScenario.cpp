/*
 * Holds the text parsing behind the ad scenario's values and the lookup of revenue per network.
 * Set finds the branch for the key, checks the value in full and only then assigns the field, so a
 * refused value changes nothing but `why`. The helpers report failure by returning false; the
 * lambda `bad` writes the reason and returns false too, which lets a branch return its result
 * directly.
 */
#include "sdk/ads/AdScenario.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace sdk {
namespace {

bool ParseNumber(std::string_view text, double low, double high, double& out) {
  const std::string copy(text);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // The end check refuses trailing text such as "5s". isfinite is needed for "nan", which would
  // slip past both range comparisons. `out` is written only on success.
  if (copy.empty() || end != copy.c_str() + copy.size() || !std::isfinite(value) || value < low || value > high)
    return false;
  out = value;
  return true;
}

bool ParseSwitch(std::string_view text, bool& out) {
  // The comma operator assigns `out` first and then returns true, the sign that the text was
  // understood, not the switch's value.
  if (text == "1" || text == "true" || text == "on") return out = true, true;
  if (text == "0" || text == "false" || text == "off") return out = false, true;
  return false;
}

// A network name the way the networks report it: letters, digits, '_', '-', '.' and spaces.
bool IsNetworkName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  // The cast matters because isalnum is undefined for negative values, which a plain char can hold
  // for non-ASCII bytes.
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == ' ')) return false;
  return true;
}

std::vector<std::string> SplitNetworks(std::string_view text) {
  std::vector<std::string> names;
  size_t start = 0;
  // The loop includes start == size so that a trailing comma yields a last, empty name: "A," gives
  // "A" and "". Empty text gives one empty name. IsNetworkName later refuses these, so Set cannot
  // leave `networks` empty. Spaces are not trimmed.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const size_t end = comma == std::string_view::npos ? text.size() : comma;
    names.emplace_back(text.substr(start, end - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return names;
}

constexpr double kMostSeconds = 3600;
constexpr double kMostRevenue = 1000;

}  // namespace

double AdScenario::RevenueOf(std::string_view network) const {
  // The map's std::less<> comparator lets find take the string_view without building a string. A
  // network with no entry of its own gets the general revenue.
  const auto it = networkRevenue.find(network);
  return it != networkRevenue.end() ? it->second : revenue;
}

bool AdScenario::Set(std::string_view key, std::string_view value, std::string& why) {
  const auto bad = [&](std::string_view expected) {
    why = std::string(key) + ": expected " + std::string(expected) + ", got \"" + std::string(value) + "\"";
    return false;
  };
  // `low` is inclusive and also selects the wording of the refusal: delays may be 0, ad lengths
  // start at 0.1.
  const auto seconds = [&](float& field, double low) {
    double v = 0;
    if (!ParseNumber(value, low, kMostSeconds, v)) return bad(low > 0 ? "seconds above 0, up to 3600" : "seconds from 0 to 3600");
    field = static_cast<float>(v);
    return true;
  };
  double number = 0;
  if (key == "ads.fill") {
    if (!ParseNumber(value, 0, 1, number)) return bad("a share from 0 to 1");
    fill = number;
    return true;
  }
  if (key == "ads.load_delay") return seconds(loadDelay, 0);
  if (key == "ads.init_delay") return seconds(initDelay, 0);
  if (key == "ads.length") return seconds(rewardedLength, 0.1);
  if (key == "ads.iv_length") return seconds(interstitialLength, 0.1);
  if (key == "ads.network") {
    std::vector<std::string> names = SplitNetworks(value);
    // The whole list is checked before the move, so one bad name keeps the previous networks.
    for (const std::string& name : names)
      if (!IsNetworkName(name)) return bad("network names separated by commas");
    networks = std::move(names);
    return true;
  }
  if (key == "ads.revenue") {
    if (!ParseNumber(value, 0, kMostRevenue, number)) return bad("US dollars from 0 to 1000");
    revenue = number;
    return true;
  }
  // The plain "ads.revenue" key was handled above. A network's own figure wins in RevenueOf
  // whichever of the two keys was set first.
  if (key.starts_with("ads.revenue.")) {
    const std::string_view network = key.substr(std::string_view("ads.revenue.").size());
    if (!IsNetworkName(network)) return bad("a network name after ads.revenue.");
    if (!ParseNumber(value, 0, kMostRevenue, number)) return bad("US dollars from 0 to 1000");
    networkRevenue[std::string(network)] = number;
    return true;
  }
  if (key == "ads.country") {
    if (value == "none") {
      country.clear();
      return true;
    }
    // The size test comes first, so value[0] and value[1] exist when they are read. Lower case is
    // accepted and stored as upper case: "us" becomes "US".
    if (value.size() != 2 || !std::isalpha(static_cast<unsigned char>(value[0])) ||
        !std::isalpha(static_cast<unsigned char>(value[1])))
      return bad("a two-letter country code");
    country = std::string(value);
    for (char& c : country) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return true;
  }
  // `bad` runs only when the parse fails, and its false becomes the result.
  if (key == "ads.close_early") return ParseSwitch(value, closeEarly) || bad("0 or 1");
  if (key == "ads.display_fail") return ParseSwitch(value, displayFail) || bad("0 or 1");
  if (key == "ads.click_url") {
    if (!(value.starts_with("https://") || value.starts_with("http://"))) return bad("an http or https address");
    clickUrl = std::string(value);
    return true;
  }
  if (key == "ads.auto_close") {
    if (value == "auto") return autoClose = AutoClose::Auto, true;
    // Parsed into a local because the field has three states; "auto" was taken above, and the
    // switch words choose between Always and Never.
    bool on = false;
    if (!ParseSwitch(value, on)) return bad("auto, 0 or 1");
    autoClose = on ? AutoClose::Always : AutoClose::Never;
    return true;
  }
  why = "unknown ad scenario key " + std::string(key);
  return false;
}

}  // namespace sdk
