#include "config/PackSwitch.h"

#include <cstdint>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "config/BackendEndpoints.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "engine/net/HttpClient.h"

namespace {

struct PackSwitchSetUp {
  std::function<int()> daysSinceRegister;
  std::function<std::string()> advertisingId;
};

PackSwitchSetUp& PackSwitchState() {
  static auto* state = new PackSwitchSetUp();
  return *state;
}

// A random GUID in its textual form: 32 lower-case hex digits in groups of
// 8-4-4-4-12, version 4.
std::string NewGuid() {
  std::random_device device;
  std::mt19937_64 random((static_cast<std::uint64_t>(device()) << 32) ^ device());
  std::uint64_t high = random();
  std::uint64_t low = random();
  high = (high & ~0xF000ull) | 0x4000ull;                  // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

std::string AttributionServer() {
  const BackendEndpoints* endpoints = BackendEndpoints::Current();
  return endpoints ? endpoints->AttributionBase() : std::string();
}

std::string Reason(const engine::HttpResponse& answer) {
  if (answer.isTimeout()) return "no answer in time";
  if (answer.isProtocolError()) return "status " + std::to_string(answer.status);
  return "no connection";
}

}  // namespace

bool PackSwitch::ReadAnswerCode(std::string_view body, std::optional<long long>& code) {
  const nlohmann::json root = nlohmann::json::parse(body, nullptr, false);
  if (root.is_discarded()) return false;
  code.reset();
  if (root.is_object()) {
    const auto found = root.find("code");
    if (found != root.end() && found->is_number_integer()) code = found->get<long long>();
  }
  return true;
}

// --- set-up points ---

void PackSwitch::SetDaysSinceRegister(std::function<int()> source) {
  PackSwitchState().daysSinceRegister = std::move(source);
}

void PackSwitch::SetAdvertisingIdSource(std::function<std::string()> source) {
  PackSwitchState().advertisingId = std::move(source);
}

std::string PackSwitch::CheckUrl(std::string_view server, std::string_view advertisingId,
                                 std::string_view packageName, std::string_view appId) {
  return std::string(server) + std::string(CHECK_PATH) +
         "?idField=gaid&idValue=" + GameConfig::EncodeQueryValue(advertisingId) +
         "&pkg=" + GameConfig::EncodeQueryValue(packageName) + "&app_id=" + GameConfig::EncodeQueryValue(appId);
}

std::string PackSwitch::ConfirmUrl(std::string_view server, std::string_view uuid, std::string_view advertisingId,
                                   std::string_view packageName, std::string_view appId) {
  return std::string(server) + std::string(CONFIRM_PATH) + "?uuid=" + GameConfig::EncodeQueryValue(uuid) +
         "&idField=gaid&idValue=" + GameConfig::EncodeQueryValue(advertisingId) +
         "&pkg=" + GameConfig::EncodeQueryValue(packageName) + "&app_id=" + GameConfig::EncodeQueryValue(appId) +
         "&notice=true";
}

// --- what is decided ---

const PackSwitch::EditionPrefs& PackSwitch::ReadEditionPrefs() const {
  const std::uint64_t version = Prefs::Version();
  // Without a store (0) every read goes to Prefs, which reports it.
  if (version != 0 && version == editionPrefs.version) return editionPrefs;
  editionPrefs.version = version;
  editionPrefs.testMode = Prefs::GetBool(TEST_MODE_KEY);
  editionPrefs.abTestMode = Prefs::GetBool(AB_TEST_MODE_KEY);
  editionPrefs.packB = Prefs::GetBool(IS_PACK_B_KEY);
  return editionPrefs;
}

bool PackSwitch::IsPackB() const {
  const EditionPrefs& prefs = ReadEditionPrefs();
  if (prefs.testMode) return prefs.abTestMode;
  if (isSetOver) return isPackB;
  return prefs.packB;
}

bool PackSwitch::IsValiding() const {
  if (!IsPackB()) return false;
  const auto& days = PackSwitchState().daysSinceRegister;
  if (days && days() > 0) return false;
  return Prefs::GetBool(VALIDATING_KEY);
}

bool PackSwitch::HasRealSet() const { return Prefs::GetBool(REAL_SET_KEY); }
void PackSwitch::SetHasRealSet() { Prefs::SetBool(REAL_SET_KEY, true); }
bool PackSwitch::SetByServer() const { return Prefs::GetBool(SET_BY_SERVER_KEY); }
void PackSwitch::SetSetByServer(bool value) { Prefs::SetBool(SET_BY_SERVER_KEY, value); }
int PackSwitch::ConfirmConversionNum() const { return Prefs::GetInt(CONFIRM_NUM_KEY); }

std::string PackSwitch::UUID() {
  std::string id = Prefs::GetString(UUID_KEY);
  if (id.empty()) {
    id = NewGuid();
    Prefs::SetString(UUID_KEY, id);
  }
  return id;
}

std::string PackSwitch::AdvertisingId() const {
  if (const auto& source = PackSwitchState().advertisingId) return source();
  if (engine::Engine::HasCurrent()) {
    const std::string& device = engine::Engine::Current().device().advertisingId();
    if (!device.empty()) return device;
  }
  return OwnInstallId();
}

std::string PackSwitch::OwnInstallId() {
  // A device without an advertising id is known by an id of its own, made
  // once and kept, so that the attribution server sees one install.
  std::string generated = Prefs::GetString(GENERATED_AD_ID_KEY);
  if (generated.empty()) {
    generated = NewGuid();
    Prefs::SetString(GENERATED_AD_ID_KEY, generated);
  }
  return generated;
}

// --- the move ---

// The event tracker sends the pack-B event once per install; it is told at
// every move and every pack-B start.
void PackSwitch::ReportPackB() const { CallLater(LaterServices::Instance().reportPackB); }

void PackSwitch::SwitchToPackB() {
  if (IsPackB()) return;
  Log::Info("PackSwitch: the install moves to pack B");
  Prefs::SetBool(IS_PACK_B_KEY, true);
  ReportPackB();
  LaterServices& later = LaterServices::Instance();
  CallLater(later.startPushService, GameConfig::Instance().basic.oneSignalAppID);
  if (!LanguageManager::Instance().CountryCode().empty()) CallLater(later.startWebViews);
  CallLater(later.enableCustomAdAdapters);
}

void PackSwitch::OnAttributionResult(std::string_view status) {
  Log::Info("PackSwitch: the attribution status is \"" + std::string(status) + "\"");
  const bool organic = status == ORGANIC;
  if (IsPackB()) {
    if (!SetByServer() || !organic) return;
    SetSetByServer(false);
  } else if (!organic) {
    SwitchToPackB();
    SetHasRealSet();
    return;
  }
  GetConversionData();
}

void PackSwitch::GetConversionData() {
  if (IsValiding()) return;
  const std::string advertisingId = AdvertisingId();
  if (advertisingId.empty()) return;
  const std::string server = AttributionServer();
  if (server.empty() || !engine::Engine::HasCurrent()) {
    Log::Info("PackSwitch: no attribution server; the attribution check is not sent");
    return;
  }
  const GameConfig& config = GameConfig::Instance();
  engine::Engine::Current().http().Get(
      CheckUrl(server, advertisingId, config.basic.packageName, config.dataEye.AppID),
      [](const engine::HttpResponse& answer) { PackSwitch::Instance().OnCheckAnswer(answer); });
}

void PackSwitch::OnCheckAnswer(const engine::HttpResponse& answer) {
  if (!answer.ok()) {
    Log::Info("PackSwitch: the attribution check failed (" + Reason(answer) + "); it is asked again later");
    return;
  }
  std::optional<long long> code;
  if (!ReadAnswerCode(answer.body, code)) {
    Log::Error("PackSwitch: the attribution check's answer is not JSON");
    return;
  }
  if (!code) return;
  Log::Info("PackSwitch: the attribution check answers " + std::to_string(*code));
  if (*code == CONVERTED_CODE) {
    Prefs::SetBool(VALIDATING_KEY, true);
    SwitchToPackB();
  }
  SetHasRealSet();
}

void PackSwitch::ConversionConfirm() {
  if (!IsValiding()) return;
  const int count = ConfirmConversionNum() + 1;
  Prefs::SetInt(CONFIRM_NUM_KEY, count);
  if (count < GameConfig::Instance().ConfirmConversionNeedCount) return;
  // One confirm at a time; a spin while it is on its way only counts.
  if (confirmInFlight) return;
  const std::string server = AttributionServer();
  if (server.empty() || !engine::Engine::HasCurrent()) return;
  const GameConfig& config = GameConfig::Instance();
  confirmInFlight = true;
  engine::Engine::Current().http().Get(
      ConfirmUrl(server, UUID(), AdvertisingId(), config.basic.packageName, config.dataEye.AppID),
      [](const engine::HttpResponse& answer) { PackSwitch::Instance().OnConfirmAnswer(answer); });
}

void PackSwitch::OnConfirmAnswer(const engine::HttpResponse& answer) {
  confirmInFlight = false;
  if (!answer.ok()) {
    Log::Info("PackSwitch: the conversion confirm failed (" + Reason(answer) + "); the next spin sends it again");
    return;
  }
  std::optional<long long> code;
  if (!ReadAnswerCode(answer.body, code)) {
    Log::Error("PackSwitch: the conversion confirm's answer is not JSON");
    return;
  }
  if (code == CONVERTED_CODE) {
    Log::Info("PackSwitch: the conversion is confirmed; validation ends");
    Prefs::SetBool(VALIDATING_KEY, false);
  }
}

void PackSwitch::FinalizePack() {
  isSetOver = false;
  isPackB = IsPackB();
  isSetOver = true;
  if (!isPackB || Prefs::GetBool(TEST_MODE_KEY)) return;
  ReportPackB();
  CallLater(LaterServices::Instance().reportPackC);
}
