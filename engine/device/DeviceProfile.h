#pragma once
// What the game can ask of the phone it runs on: system language, locale,
// country, model, OS, Android SDK level, screen and safe area, advertising
// id and whether a VPN is on. On a desktop every value comes from a device
// profile, so any phone can be played: a JSON file whose members are the
// keys below, or overrides one key at a time (the automation's
// `set device.language Japanese`).
//
// Keys (Set accepts them with or without the "device." prefix):
//   language       system language, a SystemLanguage name ("English", "ChineseSimplified")
//   locale         the device locale as a tag ("en-US", "fil", "hi-IN"); the phone answers its language part
//   country        country code of the device locale ("US"; may be empty)
//   model          device model text
//   os, osVersion  operating system name and version texts
//   androidSdk     Android SDK level (0: not an Android device)
//   screenWidth, screenHeight, or screen "WxH"   screen size in pixels
//   safeArea       "x,y,w,h" in pixels, origin at the bottom-left corner
//   notchHeight    pixels cut from the top of the safe area by a notch
//   hasNotch       what the phone's notch helper reports (true/false)
//   advertisingId  the advertising identifier ("" when not available)
//   vpn            whether a VPN is on (true/false)
//
// The safe area is kept as insets from the screen edges, so changing the
// screen size keeps a notch-free phone notch-free.
//
// Desktop defaults: English, "en-US", US, model "Desktop", os "Desktop" "1.0",
// SDK level 0, 1080 x 1920 pixels, full-screen safe area, no notch, no
// advertising id, no VPN.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/device/SystemLanguage.h"

namespace engine {

class DeviceProfile {
 public:
  DeviceProfile() = default;

  // Applies every member of a JSON profile through Set. Bad members are
  // logged and left at their previous values; answers false when the file
  // cannot be read or parsed or any member was refused.
  bool LoadFile(const std::filesystem::path& path);
  bool LoadJson(const nlohmann::json& profile);

  // Validates and applies one value; a refused value is logged and changes nothing.
  bool Set(std::string_view key, std::string_view value);
  // The current value as Set would accept it; empty for an unknown key.
  std::optional<std::string> Get(std::string_view key) const;
  static const std::vector<std::string>& Keys();

  SystemLanguage systemLanguage() const { return language_; }
  const std::string& localeLanguage() const { return locale_; }
  const std::string& country() const { return country_; }
  const std::string& model() const { return model_; }
  const std::string& osName() const { return osName_; }
  const std::string& osVersion() const { return osVersion_; }
  int androidSdkLevel() const { return androidSdk_; }
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }
  // In pixels, origin at the bottom-left corner of the screen.
  Rect safeArea() const;
  // The strip above the safe area, in pixels.
  int notchHeight() const { return insetTop_; }
  bool hasNotch() const { return hasNotch_; }
  const std::string& advertisingId() const { return advertisingId_; }
  bool vpnActive() const { return vpn_; }

 private:
  bool SetSafeArea(int x, int y, int w, int h);

  SystemLanguage language_ = SystemLanguage::English;
  std::string locale_ = "en-US";
  std::string country_ = "US";
  std::string model_ = "Desktop";
  std::string osName_ = "Desktop";
  std::string osVersion_ = "1.0";
  int androidSdk_ = 0;
  int screenWidth_ = 1080;
  int screenHeight_ = 1920;
  int insetLeft_ = 0, insetRight_ = 0, insetTop_ = 0, insetBottom_ = 0;
  bool hasNotch_ = false;
  std::string advertisingId_;
  bool vpn_ = false;
};

}  // namespace engine
