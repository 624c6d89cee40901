#pragma once
// The Android side of the app, as the game reaches it from native code: the
// app's own Java utility classes, the two custom ad-network adapters and the
// few framework services the game uses (locale, toast, view intent).
//
// On a phone these are Java calls; on a desktop this stand-in answers them
// from the running engine's device profile, so a profile with a notch, an
// old Android version or a VPN plays exactly like such a phone:
//
//   com.zorvik.xlinkutil.Util                    GetAndroidVersion() -> int (androidSdk)
//                                                CheckVPN() -> bool (vpn)
//   com.Gradle.AndroidUtil                       GetAndroidVersion() -> int (androidSdk)
//   com.pelorin.notchscreenfit.NotchScreenHelper hasNotch() -> bool (hasNotch)
//   com.tallow.max.adapter.TallowNetworkAdapter  SetCanInit(bool)
//   com.verdane.mediation.max.CustomAdapter      SetCanInit(bool)
//
// A call raises, as on a phone, when the class or method does not exist,
// the arguments do not fit, or the device is not an Android device at all
// (androidSdk 0, the desktop default): the answer is then empty and the
// caller falls back to its neutral value. Toasts and started intents are
// logged and recorded, so tests and the automation can see what the player
// would have seen. When the engine draws (the window front end, a script's
// screenshots) a toast is also drawn as Android draws it (ToastOverlay), and
// a started view intent hands its address to the desktop's URL opener
// (UrlOpener, which opens web and mail addresses in the window front end only).
//
// Main thread only.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {
class DeviceProfile;
}

namespace sdk {

// A value passed to or answered by a Java method; monostate is a void answer.
using JavaValue = std::variant<std::monostate, bool, int, std::string>;

// A toast the app showed: Toast.makeText(applicationContext, text, duration).show().
struct AndroidToast {
  std::string text;
  int duration = 0;
};

// An activity started with an intent.
struct AndroidIntent {
  std::string action;   // "android.intent.action.VIEW"
  std::string data;     // the Uri the intent carries
  std::string context;  // the name of the context it was started from
};

class AndroidRuntime {
 public:
  static constexpr std::string_view UtilClass = "com.zorvik.xlinkutil.Util";
  static constexpr std::string_view GradleUtilClass = "com.Gradle.AndroidUtil";
  static constexpr std::string_view NotchHelperClass = "com.pelorin.notchscreenfit.NotchScreenHelper";
  static constexpr std::string_view TallowAdapterClass = "com.tallow.max.adapter.TallowNetworkAdapter";
  static constexpr std::string_view CustomAdapterClass = "com.verdane.mediation.max.CustomAdapter";
  static constexpr std::string_view ActionView = "android.intent.action.VIEW";

  // The app's Android side (one per process).
  static AndroidRuntime& Instance();
  // TESTS ONLY: forgets what was recorded and every control set.
  static void ResetForTests();

  // Calls a static Java method; empty when the call raises (see the top).
  std::optional<JavaValue> CallStatic(std::string_view className, std::string_view method,
                                      const std::vector<JavaValue>& args = {});
  // The same, empty also when the answer is not a T.
  template <class T>
  std::optional<T> CallStatic(std::string_view className, std::string_view method,
                              const std::vector<JavaValue>& args = {}) {
    std::optional<JavaValue> answer = CallStatic(className, method, args);
    if (!answer || !std::holds_alternative<T>(*answer)) return std::nullopt;
    return std::get<T>(*answer);
  }

  // The current activity's locale: getResources().getConfiguration().locale,
  // then getLanguage() / getCountry(). Empty off Android.
  std::optional<std::string> LocaleLanguage() const;
  std::optional<std::string> LocaleCountry() const;
  // What Locale.getLanguage() answers for a locale written as a tag
  // ("pt-BR", "hi_IN", "fil"): the language alone, lower case ("pt", "hi",
  // "fil"); empty when the tag starts with its separator.
  static std::string LanguageOfLocaleTag(std::string_view tag);

  // Toast.makeText(applicationContext, text, duration).show() on the UI
  // thread. False off Android.
  bool ShowToast(std::string_view text, int duration);

  // Starts an ACTION_VIEW intent for Uri.parse(url) from the named context
  // (the web view dialog that asked). False off Android or for an empty url.
  bool StartViewIntent(std::string_view url, std::string_view contextName);

  // --- what was recorded ---
  const std::vector<AndroidToast>& Toasts() const { return mToasts; }
  const std::vector<AndroidIntent>& Intents() const { return mIntents; }
  // The adapter class was told SetCanInit(true) (and not false since).
  bool CanInit(std::string_view adapterClass) const;

  // --- scenario controls ---
  // A missing class makes every call into it raise (an app built without it).
  void SetClassMissing(std::string_view className, bool missing);

 private:
  AndroidRuntime() = default;

  // The running engine's device when it is an Android device, else null.
  const engine::DeviceProfile* AndroidDevice() const;

  std::set<std::string, std::less<>> mMissingClasses;
  std::map<std::string, bool, std::less<>> mCanInit;
  std::vector<AndroidToast> mToasts;
  std::vector<AndroidIntent> mIntents;
};

}  // namespace sdk
