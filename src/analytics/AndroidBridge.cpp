/*
 * Asks the Java runtime for device facts and passes platform actions on to it. The two locale
 * calls try the runtime first, then the engine's device profile, and end with an empty text. The
 * number and flag calls go to one Java utility class and turn a failed call into 0 or false.
 */
#include "analytics/AndroidBridge.h"

#include "config/PackSwitch.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "sdk/android/AndroidRuntime.h"

namespace {

sdk::AndroidRuntime& Runtime() { return sdk::AndroidRuntime::Instance(); }

// Null until an engine exists, so a locale fallback asked for that early gives an empty text
// instead of reaching for Engine::Current().
const engine::DeviceProfile* Device() {
  return engine::Engine::HasCurrent() ? &engine::Engine::Current().device() : nullptr;
}

}  // namespace

std::string AndroidBridge::GetDeviceLanguage() {
  if (std::optional<std::string> language = Runtime().LocaleLanguage()) return *language;
  const engine::DeviceProfile* device = Device();
  return device ? sdk::AndroidRuntime::LanguageOfLocaleTag(device->localeLanguage()) : std::string();
}

std::string AndroidBridge::GetDeviceCountry() {
  if (std::optional<std::string> country = Runtime().LocaleCountry()) return *country;
  const engine::DeviceProfile* device = Device();
  return device ? device->country() : std::string();
}

int AndroidBridge::GetAndroidVersion() {
  return Runtime().CallStatic<int>(sdk::AndroidRuntime::UtilClass, "GetAndroidVersion").value_or(0);
}

bool AndroidBridge::CheckVPN() {
  // False therefore means either no VPN or no answer; a caller cannot tell the two apart.
  return Runtime().CallStatic<bool>(sdk::AndroidRuntime::UtilClass, "CheckVPN").value_or(false);
}

void AndroidBridge::AllowCustomAdapters() {
  if (!PackSwitch::Instance().IsPackB()) return;
  Runtime().CallStatic(sdk::AndroidRuntime::TallowAdapterClass, "SetCanInit", {sdk::JavaValue(true)});
  Runtime().CallStatic(sdk::AndroidRuntime::CustomAdapterClass, "SetCanInit", {sdk::JavaValue(true)});
}

void AndroidBridge::ShowToast(const std::string& text) { Runtime().ShowToast(text, TOAST_DURATION); }

void AndroidBridge::OpenExternalUrl(const std::string& url, const std::string& name) {
  Runtime().StartViewIntent(url, name);
}
