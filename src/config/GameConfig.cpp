/*
 * Loads the shipped settings when the configuration object is made, then lets a back-end answer
 * override some of them. ReadLocal decrypts and parses the asset and ApplyLocal spreads it over
 * the records. CheckWithServer sends the request, and its answer goes through ApplyProductAnswer
 * to ApplyServerData, which replaces values and calls the service hooks. The server address,
 * version and hooks live outside the object in ConfigSettings, so they can be set without
 * triggering the load; hooks must be in place before the answer comes, as an empty one is skipped
 * then.
 */
#include "config/GameConfig.h"

#include <utility>

#include "config/GameConfigCipher.h"
#include "config/GameConfigParser.h"
#include "config/PackSwitch.h"
#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/net/HttpClient.h"
#include "engine/net/MainThreadQueue.h"

#ifndef SLOTS_CONFIG_KEY
#error "SLOTS_CONFIG_KEY (the configuration key build setting) must be defined"
#endif
#ifndef SLOTS_APP_VERSION
#error "SLOTS_APP_VERSION (the application version build setting) must be defined"
#endif

// Filled during static initialisation, so the first access to the configuration, which decrypts
// with it, must come later than that.
const std::string GameConfig::PASS_WORD = SLOTS_CONFIG_KEY;

namespace {

using Json = nlohmann::json;
using Parser = GameConfigParser;

struct Settings {
  std::string productServer;
  std::string applicationVersion = SLOTS_APP_VERSION;
  GameConfig::ServiceHooks hooks;
};

// Made on first use and not destroyed, so the set-up functions work during static initialisation
// and the references they return stay valid until the program ends.
Settings& ConfigSettings() {
  static auto* settings = new Settings();
  return *settings;
}

// Runs the check's completion on a later pass of the main thread, as an
// answer would arrive, so the start sequence always finishes first.
void CompleteLater(std::function<void()> callback) {
  if (!callback) return;
  // Without an engine there is no queue to post to, so the completion runs inside the caller's own
  // call.
  if (!engine::Engine::HasCurrent()) {
    callback();
    return;
  }
  // A closing engine runs nothing more.
  engine::Engine::Current().mainThread().Post(std::move(callback));
}

// Meant for an answer that is not ok: whatever is neither a time-out nor an error status counts as
// a lost connection.
std::string FailureText(const engine::HttpResponse& answer) {
  if (answer.isTimeout()) return "no answer in time";
  if (answer.isProtocolError()) return "status " + std::to_string(answer.status);
  return "no connection";
}

}  // namespace

// --- set-up points ---

void GameConfig::SetProductServer(std::string baseUrl) {
  while (!baseUrl.empty() && baseUrl.back() == '/') baseUrl.pop_back();
  // PRODUCT_INFO_PATH begins with '/', so a slash kept here would be doubled in the URL. A text of
  // slashes alone ends up empty, which turns the request off.
  ConfigSettings().productServer = std::move(baseUrl);
}

const std::string& GameConfig::ProductServer() { return ConfigSettings().productServer; }

void GameConfig::SetApplicationVersion(std::string version) {
  ConfigSettings().applicationVersion = std::move(version);
}

const std::string& GameConfig::ApplicationVersion() { return ConfigSettings().applicationVersion; }

GameConfig::ServiceHooks& GameConfig::Hooks() { return ConfigSettings().hooks; }

std::string GameConfig::EncodeQueryValue(std::string_view value) { return PercentEncode(value, "-._~"); }

std::string GameConfig::PercentEncode(std::string_view text, std::string_view plainMarks) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size() * 3);
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    // The ranges are spelled out so that the C locale has no say. Bytes of a UTF-8 character fall
    // outside them and are escaped one by one.
    const bool plain = (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                       plainMarks.find(ch) != std::string_view::npos;
    if (plain) {
      encoded.push_back(ch);
    } else {
      encoded.push_back('%');
      // The high four bits come first: '/' is 0x2F and becomes "%2F".
      encoded.push_back(kHex[byte >> 4]);
      encoded.push_back(kHex[byte & 0x0F]);
    }
  }
  return encoded;
}

// The server is joined as it stands and must carry its scheme; the name alone is encoded.
std::string GameConfig::ProductInfoUrl(std::string_view server, std::string_view biName) {
  return std::string(server) + std::string(PRODUCT_INFO_PATH) + "?biName=" + EncodeQueryValue(biName);
}

// --- the shipped settings ---

GameConfig::GameConfig() { ReadLocal(); }

void GameConfig::ReadLocal() {
  std::string wrapped;
  if (engine::Engine::HasCurrent()) {
    engine::AssetDatabase& assets = engine::Engine::Current().assets();
    if (auto asset = assets.LoadText(CONFIG_ASSET)) wrapped = asset->text;
    // The text was copied into `wrapped` above, so the asset can be given back now.
    assets.Release(CONFIG_ASSET);
  }
  if (wrapped.empty()) {
    Log::Info("没找到文件" + std::string(CONFIG_ASSET));
    return;
  }

  // Neither the key nor the plain text ever reaches the log.
  GameConfigCipher::Failure failure;
  std::optional<std::string> plain = GameConfigCipher::Decrypt(wrapped, PASS_WORD, &failure);
  if (!plain) {
    Log::Error("GameConfig: the configuration \"" + std::string(CONFIG_ASSET) + "\" cannot be decrypted (" +
               failure.reason + "); the game runs on default settings");
    return;
  }
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception. Valid JSON such as a list is refused too, because the settings are looked up by
  // key.
  Json parsed = Json::parse(*plain, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("GameConfig: the configuration \"" + std::string(CONFIG_ASSET) +
               "\" is not a JSON object; the game runs on default settings");
    return;
  }

  // Members change from here on, after every check has passed, so a failed read leaves them all at
  // their defaults.
  text = std::move(*plain);
  node = std::move(parsed);
  ApplyLocal(node);
  isLoad = true;
}

void GameConfig::ApplyLocal(const Json& root) {
  version = Parser::Text(root, "build_version");
  basic = Parser::ReadBasic(root);

  // Stands in for a missing "libs", so each reader runs as usual and finds no keys. It is static
  // because `libs` may refer to it.
  static const Json noLibs = Json::object();
  const Json* found = Parser::Object(root, "libs");
  const Json& libs = found ? *found : noLibs;
  dataEye = Parser::ReadDataEye(libs);
  adjust = Parser::ReadAdjust(libs);
  facebook = Parser::ReadFacebook(libs);
  appsflyer = Parser::ReadAppsflyer(libs);
  max = Parser::ReadMax(libs);
  tradPlus = Parser::ReadTradPlus(libs);

  Parser::ApplyH5Forced(root, h5Config);
  Parser::ApplyH5Entrance(root, h5Config);
  ApplyConfirmCount(root, "configuration");
  h5Config.AdH5Datas = Parser::ParseAdH5Rules(Parser::Text(root, "show_h5_condition3"));
}

// Serves both the shipped settings and the server answer. A missing key keeps the present count
// silently; a present one that is no integer keeps it with a warning that names the source.
void GameConfig::ApplyConfirmCount(const Json& source, std::string_view where) {
  static constexpr std::string_view key = "confirm_conversion_need_count";
  if (!source.is_object() || !source.contains(key)) return;
  if (const auto count = Parser::Integer(source, key)) {
    ConfirmConversionNeedCount = *count;
    return;
  }
  Log::Warning("GameConfig: \"confirm_conversion_need_count\" of the " + std::string(where) +
               " is not an integer; it stays " + std::to_string(ConfirmConversionNeedCount));
}

// --- the server check ---

void GameConfig::CheckWithServer(std::function<void()> callback) {
  const std::string& server = ProductServer();
  if (server.empty() || !engine::Engine::HasCurrent()) {
    Log::Info("GameConfig.CheckWithServer: no product server is set; the shipped settings stand");
    CompleteLater(std::move(callback));
    return;
  }
  // The answer goes to the configuration of the moment, never to a stale one.
  engine::Engine::Current().http().Get(ProductInfoUrl(server, basic.bIName),
                                       [callback = std::move(callback)](const engine::HttpResponse& answer) {
                                         GameConfig::Instance().ApplyProductAnswer(answer, callback);
                                       });
}

void GameConfig::ApplyProductAnswer(const engine::HttpResponse& answer, const std::function<void()>& callback) {
  if (!answer.ok()) {
    Log::Info("GameConfig.CheckWithServer: the product settings did not come (" + FailureText(answer) +
              "); the shipped settings stand");
    if (callback) callback();
    return;
  }
  const Json root = Json::parse(answer.body, nullptr, false);
  if (root.is_discarded()) {
    Log::Error("GameConfig.CheckWithServer: the product answer is not JSON; the check ends here");
    return;
  }
  // Values are applied before the callback, so it sees the new ones. An answer without a "data"
  // object changes nothing and still completes.
  if (const Json* data = Parser::Object(root, "data")) ApplyServerData(*data);
  if (callback) callback();
}

void GameConfig::ApplyServerData(const Json& data) {
  ApplyAttributionSwitch(Parser::Text(data, "af_rv_switch"));

  // Text containment, as the back-end's list is written ("1.2.0,1.3.0").
  const std::string packBVersions = Parser::Text(data, "packb_version");
  const std::string& appVersion = ApplicationVersion();
  // An empty version has to be ruled out, since find reports an empty text as contained in any
  // list. An install already in pack B is not switched again.
  if (!PackSwitch::Instance().IsPackB() && !packBVersions.empty() && !appVersion.empty() &&
      packBVersions.find(appVersion) != std::string::npos) {
    if (const auto& switchToPackB = Hooks().switchToPackBByServer) switchToPackB();
  }

  ApplyConfirmCount(data, "product answer");

  if (const Json* serverMax = Parser::Object(data, "max")) {
    const std::string limitsText = Parser::Text(*serverMax, "fb_rv_limit");
    if (!limitsText.empty()) {
      auto limits = Parser::ParseFbLimits(limitsText);
      // Limits that parse to nothing leave the present ones in place; the H5 rules below are
      // treated the same way.
      if (!limits.empty()) max.FbLimits = std::move(limits);
    }
  }

  if (!Parser::Text(data, "show_h5_forced").empty()) {
    // The present list is dropped once the answer is known to carry a text for it, so an answer
    // without the key keeps the shipped entries.
    h5Config.ShowH5Force.clear();
    Parser::ApplyH5Forced(data, h5Config);
  }
  if (!Parser::Text(data, "show_h5_entrance").empty()) {
    h5Config.ShowH5Entrance.clear();
    Parser::ApplyH5Entrance(data, h5Config);
  }

  const std::string rulesText = Parser::Text(data, "show_h5_condition3");
  if (!rulesText.empty()) {
    auto rules = Parser::ParseAdH5Rules(rulesText);
    if (!rules.empty()) h5Config.AdH5Datas = std::move(rules);
  }
}

// Any value but "on", an empty one included, starts the SDK at once. For "on" the timer is dropped
// first: with 0 ads shown nothing starts here, with 2 the start follows immediately.
void GameConfig::ApplyAttributionSwitch(const std::string& value) const {
  const ServiceHooks& hooks = Hooks();
  const auto start = [&hooks] {
    if (hooks.startAttribution) hooks.startAttribution();
  };
  if (value != "on") {
    start();
    return;
  }
  // "on": the SDK waits for the first rewarded ad (the revenue report starts it then).
  if (hooks.cancelAttributionTimer) hooks.cancelAttributionTimer();
  // A missing counter hook is treated like a count of 0.
  if (hooks.rewardedAdsShown && hooks.rewardedAdsShown() > 0) start();
}
