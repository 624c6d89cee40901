#pragma once
// The build's settings: the game's identity (package name, name, support
// mail, the product's name at the back-end), the keys and ad unit ids of the
// outside SDKs, the H5 page settings and the pack-switch threshold.
//
// They come from the text asset "config_a" shipped with the game: the JSON
// settings encrypted with the build's configuration key (GameConfigCipher).
// The first access reads it through the running engine's asset database; a
// missing, undecryptable or unreadable asset is logged and every setting
// stays empty, so the game starts on defaults and the SDKs that need a key
// are not started.
//
// At start the application controller also asks the back-end for the
// product's current settings (CheckWithServer). Its answer may override a
// few values for this run (they are never stored: every start begins from
// the shipped settings), start the attribution SDK and move the install to
// pack B.
//
// Set-up points (static, so they may be set before the first access):
//  - SetProductServer: scheme and host of the product-info back-end. Empty
//    (the default): no request is sent and the check completes at once.
//  - SetApplicationVersion: the version the back-end's pack-B list is
//    matched against (default: the build's application version).
//  - Hooks(): the services of rooms built later that the answer reaches.
//    An empty hook skips its step.

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/GameConfigRecords.h"
#include "core/Singleton.h"

namespace engine {
struct HttpResponse;
}

class GameConfig : public Singleton<GameConfig> {
 public:
  // The configuration key text (16 characters): the build setting
  // SLOTS_CONFIG_KEY, which the shipped asset is encrypted with.
  static const std::string PASS_WORD;
  static constexpr std::string_view CONFIG_ASSET = "config_a";
  static constexpr std::string_view PRODUCT_INFO_PATH = "/prod-dataeye-api/dataeye/overseas/api/v1.0/queryProductInfo";

  // What the server answer reaches in services built later.
  struct ServiceHooks {
    std::function<void()> startAttribution;        // start the attribution SDK now
    std::function<void()> cancelAttributionTimer;  // drop the delayed attribution start
    std::function<int()> rewardedAdsShown;         // the player's rewarded ads so far (none: 0)
    // The server listed this version: mark the move as the server's and
    // switch the install to pack B.
    std::function<void()> switchToPackBByServer;
  };

  // --- set-up points (see the top of this file) ---
  static void SetProductServer(std::string baseUrl);
  static const std::string& ProductServer();
  static void SetApplicationVersion(std::string version);
  static const std::string& ApplicationVersion();
  static ServiceHooks& Hooks();

  // Every byte of the text but ASCII letters, digits and `plainMarks` written
  // as %XX (upper-case hex; a space is "%20").
  static std::string PercentEncode(std::string_view text, std::string_view plainMarks);
  // A query value with every byte but letters, digits and "-._~" written as
  // %XX, so that it cannot change the request it is part of.
  static std::string EncodeQueryValue(std::string_view value);
  // The product-info request for the product named `biName`.
  static std::string ProductInfoUrl(std::string_view server, std::string_view biName);

  // --- the settings ---
  std::string version;                 // "build_version"
  int ConfirmConversionNeedCount = 0;  // "confirm_conversion_need_count"
  BasicConfig basic;
  DataEyeConfig dataEye;
  AdjustConfig adjust;
  FacebookConfig facebook;
  AppsflyerConfig appsflyer;
  MaxConfig max;
  TradPlusConfig tradPlus;
  H5Config h5Config;

  // The decrypted JSON text ("" when none could be read), its parsed form
  // (null then) and whether it was read.
  const std::string& ConfigText() const { return text; }
  const nlohmann::json& ConfigJsonNode() const { return node; }
  bool IsLoad() const { return isLoad; }

  // Asks the back-end for the product's settings and applies the answer,
  // then calls `callback` on the main thread. A failed request (no
  // connection, an error status, no server set) leaves the settings as they
  // are and still calls it; an answer that is not JSON is logged and ends
  // the check without calling it.
  void CheckWithServer(std::function<void()> callback);
  // The product answer applied, as CheckWithServer does when it comes; the
  // same rules for a request that failed, an answer that is not JSON and
  // one without "data".
  void ApplyProductAnswer(const engine::HttpResponse& answer, const std::function<void()>& callback);

 private:
  friend class Singleton<GameConfig>;
  GameConfig();

  void ReadLocal();
  void ApplyLocal(const nlohmann::json& root);
  void ApplyServerData(const nlohmann::json& data);
  void ApplyAttributionSwitch(const std::string& value) const;
  void ApplyConfirmCount(const nlohmann::json& source, std::string_view where);

  std::string text;
  nlohmann::json node;
  bool isLoad = false;
};
