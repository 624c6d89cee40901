#pragma once
// The game's single root: the behaviour on the interface root object.
//
// At creation it keeps its object across scene loads and fixes the frame
// rate at 60; at its first frame it starts every service in a fixed order
// (InitServices: tables, language, configuration, windows, audio, player
// data, attribution, analytics, ads, tips, particles, cash-out tasks,
// social login, push), reports the start and opens the loading window.
// Each frame it reports taps and plays the tap burst, regenerates one token
// every 120 s up to 30, runs the once-a-day refresh of the player record and
// ticks the timers. Focus loss, pause and quit save; returning after 10 s or
// more in pack B offers an interstitial.
//
// Its shortcuts are static: the rest of the game never holds the controller.
//
// Services that rooms built later provide (configuration check, attribution,
// analytics, ad manager, cash-out tasks, social login, push, review, gift
// balloon, test panel) are reached through the slots of LaterServices;
// an empty slot does nothing and answers "not available".

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameSetSettings.h"
#include "config/LanguageEnum.h"
#include "config/LanguageKey.h"
#include "core/LaterServices.h"
#include "core/RewardType.h"
#include "core/Singleton.h"
#include "data/EEDataManager.h"
#include "engine/core/Behaviour.h"
#include "engine/time/DateTime.h"
#include "ui/UIManager.h"

class GameData;
class PlayerDataManager;
class LanguageManager;
class AudioManager;

namespace engine {
class AudioSource;
class Object;
}  // namespace engine

class MainController : public engine::Behaviour {
 public:
  static constexpr std::string_view TEST_MODE_KEY = GameSetSettings::TestMode.key;
  static constexpr std::string_view TEST_LANGUAGE_KEY = GameSetSettings::CUR_LANGUAGE_KEY;
  // The return from the background that counts for an interstitial.
  static constexpr long long BACKGROUND_IV_SECONDS = 10;

  MainController();
  std::string_view TypeName() const override { return "MainController"; }
  // Its per-frame work (and the timer tick) comes before every other behaviour.
  int ExecutionOrder() const override { return -1000; }

  // The moment the game last lost focus.
  engine::DateTime LeaveTime;

  // --- the table manager ---
  static EEDataManager& Tables();
  template <class T>
  static const T* GetRecord(int key) {
    return Tables().GetRecord<T>(key);
  }
  template <class T>
  static const T* GetRecord(const std::string& key) {
    return Tables().GetRecord<T>(key);
  }
  template <class T>
  static std::vector<const T*> GetRecordList() {
    return Tables().GetRecordList<T>().value_or(std::vector<const T*>{});
  }

  // --- services ---
  static PlayerDataManager& DataMgr();
  static GameData* UserData();
  static UIManager& UIMgr() { return UIManager::Instance(); }
  static LanguageManager& LanguageMgr();
  static AudioManager& AudioMgr();
  static bool IsPackB();
  static bool OpenHaptic();
  static void SetOpenHaptic(bool on);
  // The language chosen at start (the test panel shows it).
  static LanguageEnum CurLanguageEnum();

  // --- windows ---
  template <class T>
  static T* OpenWindow(UIMessagePtr message = nullptr, std::function<void()> onShown = {}, bool queue = false) {
    return UIMgr().OpenWindow<T>(std::move(message), std::move(onShown), queue);
  }
  template <class T>
  static void CloseWindow(std::function<void()> onHidden = {}) {
    UIMgr().CloseWindow<T>(std::move(onHidden));
  }
  static bool IsPopupOrMainWindowOpen();

  // --- texts, sounds, haptics, tips ---
  static std::string GetText(std::string_view key, const std::vector<std::string>& params = {});
  static std::string GetText(LanguageKey key, const std::vector<std::string>& params = {});
  static engine::AudioSource* PlaySound(std::string_view name);
  static void PlayClickSound();
  static void HapticSelection();
  static void HapticSuccess();
  static void ShowTip(std::string_view text, float duration);
  static void ShowAdMask(float waitTime, std::function<void()> cb);
  static void HideAdMask();

  // --- game shortcuts ---
  // Owner null: the gift balloon at once; otherwise every 60 s from 60 s on.
  static void StartGiftBalloonTimer(const engine::Object* owner);
  static void ShowRateIfNotReviewed();
  static void StartFacebookLogin();

  // The three saves of leaving: player record, cash-out tasks, attribution
  // state. A big win still on screen is paid into the record first, so
  // leaving during its announcement loses nothing.
  static void SaveAll();

  // The first-frame start, services in their binding order (steps 1 to 14).
  void InitServices();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 public:
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void ChooseLanguage();
  void ReportTouch();
  // Both read the frame's one moment and the player's record.
  void RegenerateToken(GameData& data, const engine::DateTime& now);
  void RefreshDaily(const GameData& data, const engine::DateTime& now);
};
