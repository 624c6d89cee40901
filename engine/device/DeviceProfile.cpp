#include "engine/device/DeviceProfile.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

constexpr int kMaxScreenPixels = 100000;
constexpr std::string_view kPrefix = "device.";

std::string_view WithoutPrefix(std::string_view key) {
  if (key.substr(0, kPrefix.size()) == kPrefix) key.remove_prefix(kPrefix.size());
  return key;
}

std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1" || text == "on") return true;
  if (text == "false" || text == "0" || text == "off") return false;
  return std::nullopt;
}

// "a<sep>b<sep>..." into exactly n integers.
std::optional<std::vector<int>> ParseInts(std::string_view text, std::string_view seps, size_t n) {
  std::vector<int> out;
  while (true) {
    const auto cut = text.find_first_of(seps);
    auto v = ParseInt(text.substr(0, cut));
    if (!v) return std::nullopt;
    out.push_back(*v);
    if (cut == std::string_view::npos) break;
    text.remove_prefix(cut + 1);
  }
  if (out.size() != n) return std::nullopt;
  return out;
}

bool IsLocaleCode(std::string_view text) {
  if (text.empty()) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  return true;
}

bool IsCountryCode(std::string_view text) {
  if (text.size() > 3) return false;
  for (unsigned char c : text)
    if (!std::isalnum(c)) return false;
  return true;
}

std::string BoolText(bool b) { return b ? "true" : "false"; }

}  // namespace

const std::vector<std::string>& DeviceProfile::Keys() {
  static const std::vector<std::string> keys = {
      "language",     "locale",   "country",  "model",       "os",       "osVersion",     "androidSdk",
      "screenWidth",  "screenHeight", "screen", "safeArea",  "notchHeight", "hasNotch", "advertisingId", "vpn"};
  return keys;
}

Rect DeviceProfile::safeArea() const {
  return Rect{static_cast<float>(insetLeft_), static_cast<float>(insetBottom_),
              static_cast<float>(screenWidth_ - insetLeft_ - insetRight_),
              static_cast<float>(screenHeight_ - insetBottom_ - insetTop_)};
}

bool DeviceProfile::SetSafeArea(int x, int y, int w, int h) {
  // Summed wide: a far-off corner and size must be refused, not wrap round.
  if (x < 0 || y < 0 || w <= 0 || h <= 0 || std::int64_t{x} + w > screenWidth_ || std::int64_t{y} + h > screenHeight_)
    return false;
  insetLeft_ = x;
  insetBottom_ = y;
  insetRight_ = screenWidth_ - x - w;
  insetTop_ = screenHeight_ - y - h;
  return true;
}

bool DeviceProfile::Set(std::string_view fullKey, std::string_view value) {
  const std::string_view key = WithoutPrefix(fullKey);
  bool known = true;
  bool ok = false;
  auto screen = [&](int w, int h) {
    // The insets must still leave a safe area on the new screen.
    if (w <= 0 || h <= 0 || w > kMaxScreenPixels || h > kMaxScreenPixels) return false;
    if (insetLeft_ + insetRight_ >= w || insetTop_ + insetBottom_ >= h) return false;
    screenWidth_ = w;
    screenHeight_ = h;
    return true;
  };

  if (key == "language") {
    if (auto l = ParseSystemLanguage(value)) language_ = *l, ok = true;
  } else if (key == "locale") {
    if (IsLocaleCode(value)) locale_ = value, ok = true;
  } else if (key == "country") {
    if (IsCountryCode(value)) country_ = value, ok = true;
  } else if (key == "model") {
    if (!value.empty()) model_ = value, ok = true;
  } else if (key == "os") {
    if (!value.empty()) osName_ = value, ok = true;
  } else if (key == "osVersion") {
    osVersion_ = value, ok = true;
  } else if (key == "androidSdk") {
    if (auto v = ParseInt(value); v && *v >= 0 && *v <= 1000) androidSdk_ = *v, ok = true;
  } else if (key == "screenWidth") {
    if (auto v = ParseInt(value)) ok = screen(*v, screenHeight_);
  } else if (key == "screenHeight") {
    if (auto v = ParseInt(value)) ok = screen(screenWidth_, *v);
  } else if (key == "screen") {
    if (auto v = ParseInts(value, "x,", 2)) ok = screen((*v)[0], (*v)[1]);
  } else if (key == "safeArea") {
    if (auto v = ParseInts(value, ",", 4)) ok = SetSafeArea((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
  } else if (key == "notchHeight") {
    if (auto v = ParseInt(value); v && *v >= 0 && std::int64_t{*v} + insetBottom_ < screenHeight_)
      insetTop_ = *v, ok = true;
  } else if (key == "hasNotch") {
    if (auto b = ParseBool(value)) hasNotch_ = *b, ok = true;
  } else if (key == "advertisingId") {
    advertisingId_ = value, ok = true;
  } else if (key == "vpn") {
    if (auto b = ParseBool(value)) vpn_ = *b, ok = true;
  } else {
    known = false;
  }

  if (!known)
    PlatformLog::Write(LogSeverity::Error, "device profile: unknown key " + std::string(fullKey));
  else if (!ok)
    PlatformLog::Write(LogSeverity::Error,
                       "device profile: bad value for " + std::string(key) + ": \"" + std::string(value) + "\"");
  return ok;
}

std::optional<std::string> DeviceProfile::Get(std::string_view fullKey) const {
  const std::string_view key = WithoutPrefix(fullKey);
  if (key == "language") return std::string(SystemLanguageName(language_));
  if (key == "locale") return locale_;
  if (key == "country") return country_;
  if (key == "model") return model_;
  if (key == "os") return osName_;
  if (key == "osVersion") return osVersion_;
  if (key == "androidSdk") return std::to_string(androidSdk_);
  if (key == "screenWidth") return std::to_string(screenWidth_);
  if (key == "screenHeight") return std::to_string(screenHeight_);
  if (key == "screen") return std::to_string(screenWidth_) + "x" + std::to_string(screenHeight_);
  if (key == "safeArea") {
    const Rect r = safeArea();
    return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + "," +
           std::to_string(static_cast<int>(r.width)) + "," + std::to_string(static_cast<int>(r.height));
  }
  if (key == "notchHeight") return std::to_string(insetTop_);
  if (key == "hasNotch") return BoolText(hasNotch_);
  if (key == "advertisingId") return advertisingId_;
  if (key == "vpn") return BoolText(vpn_);
  return std::nullopt;
}

bool DeviceProfile::LoadJson(const nlohmann::json& profile) {
  if (!profile.is_object()) {
    PlatformLog::Write(LogSeverity::Error, "device profile: not a JSON object");
    return false;
  }
  auto asText = [](const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return BoolText(value.get<bool>());
    if (value.is_array()) {
      // [x, y, w, h] for the safe area, [w, h] for the screen.
      std::string text;
      for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number_integer()) return value.dump();
        text += (i ? "," : "") + value[i].dump();
      }
      return text;
    }
    return value.dump();  // numbers; anything else is refused by Set with the value shown
  };
  bool all = true;
  // In the order of Keys, so the screen size is known before the safe area.
  for (const auto& key : Keys()) {
    for (const std::string& member : {key, std::string(kPrefix) + key})
      if (auto it = profile.find(member); it != profile.end()) all &= Set(key, asText(*it));
  }
  for (auto it = profile.begin(); it != profile.end(); ++it) {
    const std::string& member = it.key();
    if (!Get(member)) {
      PlatformLog::Write(LogSeverity::Error, "device profile: unknown key " + member);
      all = false;
    }
  }
  return all;
}

bool DeviceProfile::LoadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    PlatformLog::Write(LogSeverity::Error, "device profile: cannot read " + path.string());
    return false;
  }
  nlohmann::json profile = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
  if (profile.is_discarded()) {
    PlatformLog::Write(LogSeverity::Error, "device profile: not valid JSON: " + path.string());
    return false;
  }
  return LoadJson(profile);
}

}  // namespace engine
