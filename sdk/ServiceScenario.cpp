/*
 * Turns key and value text into settings on the attribution, social and review SDK singletons.
 * SetServiceScenario compares the key with one name after another, parses the value with a helper
 * that returns nullopt for text it does not accept, and calls a setter only once the parse has
 * succeeded. A refused value therefore reaches no SDK and leaves its reason in `refused`. Nothing
 * is stored here.
 */
#include "sdk/ServiceScenario.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/android/AndroidRuntime.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/push/PushSdk.h"
#include "sdk/review/ReviewSdk.h"
#include "sdk/social/SocialSdk.h"

namespace sdk {
namespace {

std::optional<bool> Choice(std::string_view value, std::string_view yes, std::string_view no) {
  if (value == yes) return true;
  if (value == no) return false;
  return std::nullopt;
}

// "ok" is no error; otherwise a whole error code other than 0.
std::optional<int> ErrorCode(std::string_view value) {
  if (value == "ok") return ReviewSdk::NoError;
  int code = 0;
  // from_chars takes a minus sign but no leading plus or space, so "-3" gives -3 while "+3" is
  // refused. The end check refuses "12x", where parsing stops at the x, and ec catches a number
  // too large for int.
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), code);
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || code == ReviewSdk::NoError)
    return std::nullopt;
  return code;
}

std::optional<float> Seconds(std::string_view value) {
  // strtod needs a terminated string, which a string_view does not promise, hence the copy.
  const std::string text(value);
  char* end = nullptr;
  const double seconds = std::strtod(text.c_str(), &end);
  // strtod also reads "nan" and "inf". NaN would pass both range comparisons, since each is false
  // for it, so isfinite has to refuse it.
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(seconds) || seconds < 0 || seconds > 3600)
    return std::nullopt;
  return static_cast<float>(seconds);
}

}  // namespace

// Looks at the prefix only: "social.other" counts as a service key here and is then refused by
// SetServiceScenario.
bool IsServiceScenarioKey(std::string_view key) {
  return key.starts_with("attribution.") || key.starts_with("social.") || key.starts_with("review.");
}

bool SetServiceScenario(std::string_view key, std::string_view value, std::string& refused) {
  const auto bad = [&](std::string_view expected) {
    refused = std::string(key) + ": expected " + std::string(expected) + ", got \"" + std::string(value) + "\"";
    return false;
  };
  if (key == "attribution.status") {
    // Clearing the text has to be spelled "none"; an empty value is refused.
    if (value.empty()) return bad("a status text or none");
    AttributionSdk::Instance().SetConversionStatus(value == "none" ? std::string() : std::string(value));
    return true;
  }
  if (key == "attribution.fail") {
    if (value.empty()) return bad("a failure text or none");
    AttributionSdk::Instance().SetConversionFailure(value == "none" ? std::string() : std::string(value));
    return true;
  }
  if (key == "attribution.delay") {
    const std::optional<float> seconds = Seconds(value);
    if (!seconds) return bad("seconds from 0 to 3600");
    AttributionSdk::Instance().SetConversionDelay(*seconds);
    return true;
  }
  if (key == "social.init") {
    const std::optional<bool> ok = Choice(value, "ok", "fail");
    if (!ok) return bad("ok or fail");
    SocialSdk::Instance().SetInitSucceeds(*ok);
    return true;
  }
  if (key == "social.login") {
    const std::optional<bool> ok = Choice(value, "success", "cancel");
    if (!ok) return bad("success or cancel");
    SocialSdk::Instance().SetLoginSucceeds(*ok);
    return true;
  }
  // Both review steps take the same values, so they share one parse and differ only in the setter.
  if (key == "review.request" || key == "review.launch") {
    const std::optional<int> code = ErrorCode(value);
    if (!code) return bad("ok or a non-zero error code");
    if (key == "review.request")
      ReviewSdk::Instance().SetRequestError(*code);
    else
      ReviewSdk::Instance().SetLaunchError(*code);
    return true;
  }
  refused = "unknown scenario key \"" + std::string(key) + "\"";
  return false;
}

void ResetServiceStandInsForTests() {
  AnalyticsSdk::ResetForTests();
  EventFile::ResetForTests();
  AttributionSdk::ResetForTests();
  PushSdk::ResetForTests();
  SocialSdk::ResetForTests();
  ReviewSdk::ResetForTests();
  AndroidRuntime::ResetForTests();
}

}  // namespace sdk
