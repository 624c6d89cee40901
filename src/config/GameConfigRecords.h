#pragma once
// The records of the game's configuration: the game's identity, the keys and
// ad unit ids of the outside SDKs and the H5 page settings. Each field notes
// the configuration key it is read from; a missing key leaves it empty.

#include <map>
#include <string>
#include <vector>

// Top-level keys.
struct BasicConfig {
  std::string version;         // "version"
  std::string bIName;          // "bi_name": the product's name at the back-end
  std::string platform;        // "platform"
  std::string gameName;        // member "Us" of the object "Language_game_name"
  std::string packageName;     // "package_name"
  std::string email;           // "email": support address of the feedback mail
  std::string oneSignalAppID;  // "oneSignal_AppID": the push service's app id
  std::string abTestServer;    // "abTestServer"
};

// Every SDK record is `Vaild` when its object exists under "libs".

// "libs"."data_eye": the analytics back-end.
struct DataEyeConfig {
  bool Vaild = false;
  std::string AppID;      // "app_id"
  std::string ServerUrl;  // "server_url"
};

// "libs"."adjust".
struct AdjustConfig {
  bool Vaild = false;
  std::string AppID;                          // "app_id"
  std::map<std::string, std::string> events;  // every member of "events": name -> text
};

// "libs"."facebook": social login.
struct FacebookConfig {
  bool Vaild = false;
  std::string AppID;  // "app_id"
};

// "libs"."appsflyer": the attribution SDK.
struct AppsflyerConfig {
  bool Vaild = false;
  std::string DevKey;  // "dev_key"
};

// "libs"."max": the ad mediation SDK.
struct MaxConfig {
  bool Vaild = false;
  std::string SdkKey;                // "sdk_key"
  std::string InterstitialAdUnitId;  // "interstitial_ad_unit_id"
  std::string RewardedAdUnitId;      // "rewarded_ad_unit_id"
  std::string BannerAdUnitId;        // "max_banner_ad_unit_id"
  std::string AdMobId;               // "admob"
  std::string MRecAdUnitId;          // "MREC_ad_unit_id"
  std::string OpenAdUnitId;          // "open_ad_unit_id"
  std::string BigoAppId;             // "bigo_app_id"
  std::string TallowAppId;           // "tallow_id"
  std::string RewardedAdUnitId2;     // "rewarded_ad_unit_id2"
  std::string NmAppId;               // no key: stays empty
  // "fb_rv_limit": "ALL" or an upper-case country code -> limit.
  std::map<std::string, int> FbLimits;
};

// "libs"."tradplus": the second mediation SDK.
struct TradPlusConfig {
  bool Vaild = false;
  std::string AppId;                 // "app_id"
  std::string AppLovinKey;           // "applovin"
  std::string InterstitialAdUnitId;  // "interstitial_ad_unit_id"
  std::string RewardedAdUnitId;      // "rewarded_ad_unit_id"
  std::string BannerAdUnitId;        // "banner_ad_unit_id"
  std::string AdMobId;               // "admob"
  std::string MRecAdUnitId;          // "MREC_ad_unit_id"
  std::string OpenAdUnitId;          // "open_ad_unit_id"
};

// One H5 ad rule of a country (from "show_h5_condition3").
struct AdH5Rule {
  std::string Type;     // lower case
  std::string Country;  // upper case
  int NeedEcpm = 0;
  int AdTimes = 0;
  int PerDayShowTimes = 0;
  int Cd = 0;

  bool operator==(const AdH5Rule&) const = default;
};

// The H5 page settings.
struct H5Config {
  std::vector<std::string> ShowH5Force;                     // kinds shown in the forced form (lower case)
  std::vector<std::string> ShowH5Entrance;                  // kinds offered as an entrance (lower case)
  std::map<std::string, std::vector<std::string>> H5Country;  // kind -> upper-case country codes
  // Page addresses: kind, kind + "_" + country, "ad_" + kind, "ad_" + kind +
  // "_" + country (country in lower case).
  std::map<std::string, std::string> H5Url;
  // Country -> its rules, by AdTimes ascending, then NeedEcpm descending.
  std::map<std::string, std::vector<AdH5Rule>> AdH5Datas;
};
