#pragma once
// Which edition this run plays: pack A (gold only, cash shown as plain
// points) or pack B (the cash edition).
//
// Every install starts in pack A and moves to pack B for good (stored under
// "ChangePackB_IsPackB") when the back-end lists the running version, when
// the attribution SDK reports a non-organic install, or when the attribution
// server confirms a converted install. Within one run the edition is frozen
// when the loading screen ends (FinalizePack), so a move made later takes
// effect at the next start. While the test panel's test mode is on, its pack
// switch decides alone.
//
// An install moved by the attribution server "validates" on its first day:
// after ConfirmConversionNeedCount spins it sends the conversion confirm to
// that server until the server answers 10000.
//
// Requests go to the attribution server of BackendEndpoints::Current(); the
// services of later rooms (events, push, web views, ad adapters) are reached
// through LaterServices. Set-up points (static, may be set before the first
// access):
//  - SetDaysSinceRegister: whole days since the player registered (none: 0).
//  - SetAdvertisingIdSource: the advertising id the requests carry; an empty
//    answer sends no check (none: the device's advertising id, else
//    OwnInstallId). The ad room sets it to the id the H5 pages carry.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

namespace engine {
struct HttpResponse;
}

class PackSwitch : public Singleton<PackSwitch> {
 public:
  // --- stored values ---
  static constexpr std::string_view IS_PACK_B_KEY = "ChangePackB_IsPackB";
  static constexpr std::string_view SET_BY_SERVER_KEY = "set_ab_by_server";
  static constexpr std::string_view REAL_SET_KEY = "real_set_ab";
  static constexpr std::string_view VALIDATING_KEY = "is_validing_ab";
  static constexpr std::string_view UUID_KEY = "abpack_uuid";
  static constexpr std::string_view CONFIRM_NUM_KEY = "abpack_confirm_conversion_num";
  // The stand-in advertising id of a device that has none.
  static constexpr std::string_view GENERATED_AD_ID_KEY = "pack_generated_advertising_id";
  // The test panel's switches (written by the panel, read here).
  static constexpr std::string_view TEST_MODE_KEY = "GameSet_IsTestMode";
  static constexpr std::string_view AB_TEST_MODE_KEY = "GameSet_ISABTestMode";

  // --- the attribution server ---
  static constexpr std::string_view CHECK_PATH = "/check";
  static constexpr std::string_view CONFIRM_PATH = "/confirm";
  static constexpr int CONVERTED_CODE = 10000;
  static constexpr std::string_view ORGANIC = "Organic";

  // --- set-up points (see the top of this file) ---
  static void SetDaysSinceRegister(std::function<int()> source);
  static void SetAdvertisingIdSource(std::function<std::string()> source);

  // The request addresses for `server` ("http://host:port"); every value is
  // URL-encoded.
  static std::string CheckUrl(std::string_view server, std::string_view advertisingId, std::string_view packageName,
                              std::string_view appId);
  static std::string ConfirmUrl(std::string_view server, std::string_view uuid, std::string_view advertisingId,
                                std::string_view packageName, std::string_view appId);
  // The integer "code" of a check or confirm answer's body; nothing when it
  // has none. False: the body is not JSON.
  static bool ReadAnswerCode(std::string_view body, std::optional<long long>& code);

  // --- what is decided ---
  // Test mode on: the panel's pack switch. Otherwise, once frozen, the
  // frozen edition; before that the stored one.
  bool IsPackB() const;
  bool IsSetOver() const { return isSetOver; }
  // Confirmations are owed: pack B, still the first day since registering,
  // and the stored flag on.
  bool IsValiding() const;
  bool HasRealSet() const;
  void SetHasRealSet();  // stores true, whatever is asked
  bool SetByServer() const;
  void SetSetByServer(bool value);
  // The install's id for the confirm; made and stored on first read.
  std::string UUID();
  int ConfirmConversionNum() const;

  // Moves the install to pack B (nothing when IsPackB is already true).
  void SwitchToPackB();
  // The attribution SDK's install status ("Organic" or another text).
  void OnAttributionResult(std::string_view status);
  // Asks the attribution server whether this install is a converted one.
  void GetConversionData();
  // One spin of the main screen towards the conversion confirm.
  void ConversionConfirm();
  // Freezes the edition for the rest of the run, as IsPackB reads it now.
  void FinalizePack();

  // The advertising id the requests carry.
  std::string AdvertisingId() const;
  // The id of its own a device without an advertising id is known by: made
  // once, kept in the preferences.
  static std::string OwnInstallId();

 private:
  friend class Singleton<PackSwitch>;
  PackSwitch() = default;

  void OnCheckAnswer(const engine::HttpResponse& answer);
  void OnConfirmAnswer(const engine::HttpResponse& answer);
  void ReportPackB() const;

  // The three preferences the edition is read from, as they stood at a
  // preference stamp: every money text asks for the edition.
  struct EditionPrefs {
    std::uint64_t version = 0;
    bool testMode = false;
    bool abTestMode = false;
    bool packB = false;
  };
  const EditionPrefs& ReadEditionPrefs() const;

  bool isPackB = false;
  bool isSetOver = false;
  mutable EditionPrefs editionPrefs;
  bool confirmInFlight = false;
};
