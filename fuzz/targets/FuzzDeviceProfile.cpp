// The device profile: a JSON profile, then one "key value" override as the
// automation sends it. Whatever is accepted must read back through Get and
// leave a safe area inside the screen.

#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/device/DeviceProfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  // Before the first newline: the override; after it: the profile.
  const size_t newline = text.find('\n');
  const std::string_view overrideLine = text.substr(0, newline);
  const std::string_view profile = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);

  engine::DeviceProfile device;
  const nlohmann::json json = nlohmann::json::parse(profile, nullptr, false);
  if (!json.is_discarded()) device.LoadJson(json);

  const size_t blank = overrideLine.find(' ');
  if (blank != std::string_view::npos) {
    const std::string_view key = overrideLine.substr(0, blank);
    const std::string_view value = overrideLine.substr(blank + 1);
    if (device.Set(key, value)) fuzz::Check(device.Get(key).has_value(), "an accepted key does not read back");
  }

  for (const std::string& key : engine::DeviceProfile::Keys()) {
    const std::optional<std::string> value = device.Get(key);
    fuzz::Check(value.has_value(), "a listed key does not read");
    // What Get gives, Set takes again without a change.
    engine::DeviceProfile copy = device;
    fuzz::Check(copy.Set(key, *value), "a value read back is refused: " + key + " " + *value);
    fuzz::Check(copy.Get(key) == value, "a value read back changes when set again: " + key);
  }
  const engine::Rect safe = device.safeArea();
  fuzz::Check(safe.width >= 0 && safe.height >= 0, "a negative safe area");
  fuzz::Check(safe.x >= 0 && safe.y >= 0 && safe.x + safe.width <= device.screenWidth() + 0.5f &&
                  safe.y + safe.height <= device.screenHeight() + 0.5f,
              "the safe area leaves the screen");
  return 0;
}
