#pragma once
// The game's calls into its Android side: the device locale, the Android
// version, the VPN check, toasts, links opened outside the game and the two
// custom ad-network adapters. Each call answers its neutral value (empty,
// 0, false) when the Android side cannot answer, so the desktop plays as a
// phone without those features.
//
// Main thread only.

#include <string>

class AndroidBridge {
 public:
  AndroidBridge() = delete;

  static constexpr int TOAST_DURATION = 5;

  // The activity's locale: getResources().getConfiguration().locale, then
  // getLanguage() / getCountry(). Off Android the device profile's locale.
  // The language is the code alone ("pt" on a pt-BR phone), as the language
  // choice at start and the test panel's locale tip expect.
  static std::string GetDeviceLanguage();
  static std::string GetDeviceCountry();
  // com.zorvik.xlinkutil.Util.GetAndroidVersion(); 0 when the call fails.
  static int GetAndroidVersion();
  // com.zorvik.xlinkutil.Util.CheckVPN(); false when the call fails.
  static bool CheckVPN();
  // Pack B only: SetCanInit(true) on the Tallow adapter, then on the custom
  // mediation adapter, so the mediation SDK may initialise both networks.
  static void AllowCustomAdapters();
  // Toast.makeText(applicationContext, text, 5).show() on the UI thread.
  static void ShowToast(const std::string& text);
  // An android.intent.action.VIEW intent for Uri.parse(url), started from
  // the context of the web view dialog called `name`.
  static void OpenExternalUrl(const std::string& url, const std::string& name);
};
