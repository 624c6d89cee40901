/*
 * Answers the game's Java calls from the running engine's device profile and keeps a record of the
 * toasts and intents it was asked for. Calls, locale reads, toasts and intents all pass through
 * AndroidDevice first, so without an engine or with an SDK level of 0 they give an empty or false
 * answer before anything is logged or recorded. CallStatic then narrows down by missing class,
 * class name, and finally method with arguments. SetCanInit is the one Java call that changes
 * state here, and CanInit reads it back. A toast goes on to ToastOverlay and an intent to
 * UrlOpener once it has been recorded.
 */
#include "sdk/android/AndroidRuntime.h"

#include <cctype>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "engine/log/PlatformLog.h"
#include "sdk/android/ToastOverlay.h"
#include "sdk/android/UrlOpener.h"

namespace sdk {
namespace {

std::unique_ptr<AndroidRuntime>& InstalledRuntime() {
  // Never freed: the Android side lives as long as the process.
  static auto* slot = new std::unique_ptr<AndroidRuntime>();
  return *slot;
}

void Raise(std::string_view className, std::string_view method, std::string_view why) {
  engine::PlatformLog::Write(engine::LogSeverity::Warning, "AndroidJavaException: " + std::string(className) + "." +
                                                               std::string(method) + ": " + std::string(why));
}

bool NoArguments(const std::vector<JavaValue>& args) { return args.empty(); }

}  // namespace

// Built on first use, and again on the first call after ResetForTests. The reset destroys the old
// object, so fetch the instance anew rather than keep a reference across it.
AndroidRuntime& AndroidRuntime::Instance() {
  auto& slot = InstalledRuntime();
  if (!slot) slot.reset(new AndroidRuntime());
  return *slot;
}

void AndroidRuntime::ResetForTests() { InstalledRuntime().reset(); }

// The device belongs to the engine and is looked up on each call, so the pointer is meant for
// immediate use and not for keeping.
const engine::DeviceProfile* AndroidRuntime::AndroidDevice() const {
  if (!engine::Engine::HasCurrent()) return nullptr;
  const engine::DeviceProfile& device = engine::Engine::Current().device();
  return device.androidSdkLevel() > 0 ? &device : nullptr;
}

std::optional<JavaValue> AndroidRuntime::CallStatic(std::string_view className, std::string_view method,
                                                   const std::vector<JavaValue>& args) {
  const engine::DeviceProfile* device = AndroidDevice();
  // Off Android every call raises; that is the desktop's normal case, not worth a line.
  if (!device) return std::nullopt;
  // Tested before the known names, so a class marked missing raises even for a method that would
  // otherwise be answered.
  if (mMissingClasses.contains(className)) {
    Raise(className, method, "ClassNotFoundException");
    return std::nullopt;
  }

  // A known class whose method or arguments do not fit drops out of this chain to the
  // NoSuchMethodError below, while an unknown class returns from the last branch. For example,
  // CheckVPN on GradleUtilClass ends as NoSuchMethodError, because only UtilClass answers it.
  if (className == UtilClass || className == GradleUtilClass) {
    if (method == "GetAndroidVersion" && NoArguments(args)) return JavaValue(device->androidSdkLevel());
    if (className == UtilClass && method == "CheckVPN" && NoArguments(args)) return JavaValue(device->vpnActive());
  } else if (className == NotchHelperClass) {
    if (method == "hasNotch" && NoArguments(args)) return JavaValue(device->hasNotch());
  } else if (className == TallowAdapterClass || className == CustomAdapterClass) {
    // The size test must come before args[0] is read, and the type test before std::get, which
    // throws on the wrong alternative. An int 1 is not taken for true.
    if (method == "SetCanInit" && args.size() == 1 && std::holds_alternative<bool>(args[0])) {
      mCanInit[std::string(className)] = std::get<bool>(args[0]);
      // A void answer is a filled optional holding monostate, which tells it apart from a raise.
      // Asking for it through CallStatic<bool> still gives empty.
      return JavaValue(std::monostate{});
    }
  } else {
    Raise(className, method, "ClassNotFoundException");
    return std::nullopt;
  }
  Raise(className, method, "NoSuchMethodError");
  return std::nullopt;
}

std::optional<std::string> AndroidRuntime::LocaleLanguage() const {
  const engine::DeviceProfile* device = AndroidDevice();
  if (!device) return std::nullopt;
  return LanguageOfLocaleTag(device->localeLanguage());
}

std::string AndroidRuntime::LanguageOfLocaleTag(std::string_view tag) {
  // Without a separator the search gives npos and substr keeps the whole tag, so "fil" stays whole
  // while "pt-BR" is cut at index 2.
  std::string language(tag.substr(0, tag.find_first_of("-_")));
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char may hold.
  for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return language;
}

std::optional<std::string> AndroidRuntime::LocaleCountry() const {
  const engine::DeviceProfile* device = AndroidDevice();
  if (!device) return std::nullopt;
  return device->country();
}

bool AndroidRuntime::ShowToast(std::string_view text, int duration) {
  if (!AndroidDevice()) return false;
  engine::PlatformLog::Write(engine::LogSeverity::Info,
                             "Toast(" + std::to_string(duration) + "): " + std::string(text));
  mToasts.push_back({std::string(text), duration});
  // The engine is known to exist here, since AndroidDevice found one. The overlay's result is
  // ignored: a toast counts as shown even when nothing is drawn.
  ToastOverlay::Show(engine::Engine::Current(), std::string(text));
  return true;
}

bool AndroidRuntime::StartViewIntent(std::string_view url, std::string_view contextName) {
  if (!AndroidDevice()) return false;
  if (url.empty()) {
    Raise("android.net.Uri", "parse", "empty uri");
    return false;
  }
  // The address is not logged: store and chat links may carry player ids.
  engine::PlatformLog::Write(engine::LogSeverity::Info, "startActivity(" + std::string(ActionView) + ")");
  mIntents.push_back({std::string(ActionView), std::string(url), std::string(contextName)});
  // The opener's result can be left unread: it is false only for an empty address, which was
  // turned away above.
  UrlOpener::Instance().Open(url);
  return true;
}

bool AndroidRuntime::CanInit(std::string_view adapterClass) const {
  auto it = mCanInit.find(adapterClass);
  // An adapter that was never told anything counts as not allowed to initialise.
  return it != mCanInit.end() && it->second;
}

void AndroidRuntime::SetClassMissing(std::string_view className, bool missing) {
  if (missing)
    mMissingClasses.insert(std::string(className));
  else if (auto it = mMissingClasses.find(className); it != mMissingClasses.end())
    mMissingClasses.erase(it);
}

}  // namespace sdk
