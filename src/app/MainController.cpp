#include "app/MainController.h"

#include "ads/IAdPolicy.h"
#include "ads/UI_ADMask.h"
#include "analytics/AndroidBridge.h"
#include "app/GameLaunch.h"
#include "config/ChooseLanguage.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "data/PreUIConfigRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/device/DeviceProfile.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "player/AutoFitBg.h"
#include "player/FlyIconManager.h"
#include "player/GameConst.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "slot/SlotController.h"
#include "slot/UI_BigWin.h"
#include "ui/AudioManager.h"
#include "ui/Haptics.h"
#include "ui/ParticleEffectsManager.h"
#include "ui/SoundKeys.h"
#include "ui/TipsManager.h"
#include "windows/UI_Loading.h"
#include "windows/UI_Menu.h"

namespace {

template <class F, class... Args>
void Call(const F& slot, Args&&... args) {
  CallLater(slot, std::forward<Args>(args)...);
}

LaterServices& Later() { return LaterServices::Instance(); }

// The configuration: the shipped settings are read now (first access), the
// feedback mail takes its name and address from them, and the server check
// is sent; `onChecked` runs when it completes.
void StartConfigCheck(std::function<void()> onChecked) {
  GameConfig& config = GameConfig::Instance();
  GameUtil::SetFeedbackMailSettings([] {
    const BasicConfig& basic = GameConfig::Instance().basic;
    return FeedbackMailSettings{basic.gameName, basic.email, GameConfig::ApplicationVersion()};
  });
  GameConfig::Hooks().rewardedAdsShown = [] {
    const GameData* data = MainController::UserData();
    return data ? data->ShowRvTimes : 0;
  };
  config.CheckWithServer(std::move(onChecked));
}

// The pack decision: the server's version list and every spin reach the
// pack switch, which counts validation days from the player's registration.
// Without the attribution room (tests that start the controller alone), its
// step reports every install as organic at once, so the attribution server
// decides at each start.
void InstallPackHooks() {
  PackSwitch::SetDaysSinceRegister([] { return TimeUtil::DaysSinceRegister(); });
  GameConfig::Hooks().switchToPackBByServer = [] {
    PackSwitch& pack = PackSwitch::Instance();
    pack.SetSetByServer(true);
    pack.SwitchToPackB();
  };
  UI_Menu::CurrentServices().conversionConfirm = [] { PackSwitch::Instance().ConversionConfirm(); };
  if (!Later().startAttribution)
    Later().startAttribution = [] { PackSwitch::Instance().OnAttributionResult(PackSwitch::ORGANIC); };
  if (!Later().reportPackC) {
    Later().reportPackC = [] {
      if (GameData* data = MainController::UserData()) data->IsCashUser = true;
      Call(Later().trackEvent, "packc", "");
    };
  }
  if (!Later().reportPackB) Later().reportPackB = [] { Call(Later().trackEvent, "packb", ""); };
}

// The language chosen at start (the test panel shows it).
LanguageEnum& ChosenLanguage() {
  static LanguageEnum chosen = LanguageEnum::English;
  return chosen;
}

}  // namespace

MainController::MainController() : LeaveTime(TimeUtil::Now()) {}

// --- the table manager ---

EEDataManager& MainController::Tables() {
  // One sheet asset per sheet class, read through the running engine's assets.
  static auto* tables = new EEDataManager([](const std::string& sheetClass) -> std::optional<std::string> {
    if (!engine::Engine::HasCurrent()) return std::nullopt;
    auto text = engine::Engine::Current().assets().LoadText("sheets/" + sheetClass);
    if (!text) return std::nullopt;
    return text->text;
  });
  return *tables;
}

// --- services ---

PlayerDataManager& MainController::DataMgr() { return PlayerDataManager::Instance(); }
GameData* MainController::UserData() { return PlayerDataManager::Instance().Data(); }
LanguageManager& MainController::LanguageMgr() { return LanguageManager::Instance(); }
AudioManager& MainController::AudioMgr() { return AudioManager::Instance(); }
bool MainController::IsPackB() { return PackSwitch::Instance().IsPackB(); }
bool MainController::OpenHaptic() { return Haptics::IsOpen(); }
void MainController::SetOpenHaptic(bool on) { Haptics::SetOpen(on); }
LanguageEnum MainController::CurLanguageEnum() { return ChosenLanguage(); }

bool MainController::IsPopupOrMainWindowOpen() { return UIMgr().IsPopupOrMainWindowOpen(); }

// --- texts, sounds, haptics, tips ---

std::string MainController::GetText(std::string_view key, const std::vector<std::string>& params) {
  return params.empty() ? LanguageMgr().GetText(key) : LanguageMgr().GetText(key, params);
}
std::string MainController::GetText(LanguageKey key, const std::vector<std::string>& params) {
  return params.empty() ? LanguageMgr().GetText(key) : LanguageMgr().GetText(key, params);
}
engine::AudioSource* MainController::PlaySound(std::string_view name) { return AudioMgr().PlaySoundOnce(name, false); }
void MainController::PlayClickSound() { PlaySound(SoundKeys::Button); }
void MainController::HapticSelection() { Haptics::Selection(); }
void MainController::HapticSuccess() { Haptics::Success(); }
void MainController::ShowTip(std::string_view text, float duration) { TipsManager::Instance().ShowTip(text, duration); }

void MainController::ShowAdMask(float waitTime, std::function<void()> cb) { UI_ADMask::Show(waitTime, std::move(cb)); }
void MainController::HideAdMask() { UI_ADMask::Hide(); }

// --- game shortcuts ---

void MainController::StartGiftBalloonTimer(const engine::Object* owner) { GameUtil::StartGiftBalloonTimer(owner); }

void MainController::ShowRateIfNotReviewed() {
  if (!Later().hasReviewed) return;  // no review service: it cannot tell, so no prompt
  const std::optional<bool> reviewed = Later().hasReviewed();
  if (reviewed && !*reviewed) UIMgr().OpenWindow("UI_Rate", nullptr, {}, true);
}

void MainController::StartFacebookLogin() {
  Call(Later().trackEvent, std::string("fb_click"), std::string());
  if (!Later().socialLogin) return;
  Later().socialLogin([] {
    Call(Later().trackEvent, std::string("fb_ok"), std::string());
    if (GameData* data = UserData()) data->HasFbReward = true;
    EventBus::Instance().Publish(FbRewardGotEvent{});
    Call(Later().showFbReward, GameConst::FBRewardCash, IsPackB() ? RewardType::Cash : RewardType::Gold);
  });
}

// --- saving ---

void MainController::SaveAll() {
  if (UI_BigWin* bigWin = UIMgr().GetWindow<UI_BigWin>()) bigWin->CreditPendingReward();
  Prefs::Transaction together;  // the player record and the cash-out record land in one commit
  DataMgr().SaveData();
  Call(Later().saveCashOutTasks);
  Call(Later().statisticsLeave);
}

// --- lifecycle ---

void MainController::Awake() {
  // The engine's asset database needs no start of its own: it loads on demand.
  engine::Engine& engine = engine::Engine::Current();
  engine.scene().KeepAcrossLoads(gameObject());
  engine.time().SetTargetFrameRate(60);
}

void MainController::Start() {
  InitServices();
  Call(Later().reportStart);
  UIMgr().OpenWindow<UI_Loading>(nullptr, {}, true);
}

void MainController::InitServices() {
  engine::Engine& engine = engine::Engine::Current();

  // 1. Every sheet; the reward rules and the language read the tables.
  Tables().Load();
  GameUtil::SetDataManager(&Tables());

  // 2. The language (texts through the asset database, the country from the table).
  LanguageManager& language = LanguageMgr();
  language.SetAssetLoader([](const std::string& address) -> std::optional<std::string> {
    if (!engine::Engine::HasCurrent()) return std::nullopt;
    auto text = engine::Engine::Current().assets().LoadText(address);
    if (!text) return std::nullopt;
    return text->text;
  });
  language.SetDataManager(&Tables());
  language.IsPackB = [] { return PackSwitch::Instance().IsPackB(); };
  language.SetUpWebViews = [] { Call(Later().startWebViews); };
  GameUtil::InstallLanguageHooks();
  ChooseLanguage();

  // 3. The configuration; the web views start once its server check is done.
  InstallPackHooks();
  if (!Later().startConfigCheck) Later().startConfigCheck = StartConfigCheck;
  Call(Later().startConfigCheck, [] { Call(Later().startWebViews); });

  // 4. The windows, under this object as the interface root. The behaviour
  // and window types are entered first: the advance build reads templates.
  RegisterGameComponents();
  RegisterGameWindows();
  SlotController::SetRatePrompt([] { ShowRateIfNotReviewed(); });
  UIManager& ui = UIMgr();
  ui.SetNotchHeightSource([] { return GameUtil::NotchHeight(); });
  ui.SetPageReporter([](const std::string& name) { Call(Later().showPage, name); },
                     [](const std::string& name) { Call(Later().closePage, name); });
  ui.SetIdleTouchReset([] { Call(Later().resetIdleTouch); });
  ui.SetPreUIConfigSource([] { return GetRecordList<PreUIConfig_Record>(); });
  UIAnimUtil::SetTweenService(&engine.tweens());
  UIAnimUtil::SetBackgroundFitter(AutoFitBg::AddTo);
  UIUtil::SetClickSound([] { PlayClickSound(); });
  UIUtil::SetMarkProgress([] { Call(Later().markProgress); });
  ui.Init(gameObject());

  // 5. Sound.
  AudioMgr().Init();

  // 6. The player record; from here on UserData is set.
  PlayerDataManager& player = DataMgr();
  player.SetRewardFlight(&FlyIconManager::Instance());
  player.LoadData();

  // 7. to 9. Attribution, analytics (after the record: it reads the user group), ads.
  Call(Later().startAttribution);
  Call(Later().initStatistics);
  Call(Later().createAdManager);

  // 10. and 11. Tips and particle effects.
  TipsManager::Instance().Init();
  ParticleEffectsManager::Instance().Init();

  // 12. to 14. Cash-out tasks, social login, push.
  Call(Later().initCashOutTasks);
  Call(Later().initSocialLogin);
  Call(Later().initPush);
}

void MainController::ChooseLanguage() {
  engine::Engine& engine = engine::Engine::Current();
  const std::string locale = AndroidBridge::GetDeviceLanguage();
  const LanguageEnum chosen = ::ChooseLanguage(engine.device().systemLanguage(), locale,
                                               GameSetSettings::IsTestMode(), GameSetSettings::CurLanguage());
  ChosenLanguage() = chosen;
  LanguageMgr().SelectLanguage(chosen);
}

void MainController::Update() {
  ReportTouch();
  // Skipped while there is no record (before the start has read it).
  if (GameData* data = UserData()) {
    const engine::DateTime now = TimeUtil::Now();
    RegenerateToken(*data, now);
    RefreshDaily(*data, now);
  }
  TimerManager::Instance().Tick(engine::Engine::Current().time().deltaTime());
}

void MainController::ReportTouch() {
  engine::Engine& engine = engine::Engine::Current();
  // The press first: it is rare, and finding the canvas is not free.
  if (!engine.input().GetMouseButtonDown(0) || !gameObject().GetComponent<engine::Canvas>()) return;
  Call(Later().reportTouch);
  const engine::Vec2 at = engine.input().pointerPosition();
  FlyIconManager::Instance().PlayBomb(engine::Vec3{at.x, at.y, 0}, false);
}

void MainController::RegenerateToken(GameData& data, const engine::DateTime& now) {
  if (data.Token >= GameConst::InitToken) return;
  // The next token is never more than one interval away; one further off
  // was scheduled on a clock since set back (a phone's clock corrected), and
  // would hold the refill for as long as the clock was ahead.
  const engine::DateTime latest = now.AddSeconds(GameConst::NextTokenNeedSeconds);
  if (data.NextGetTokenTime > latest) data.NextGetTokenTime = latest;
  if (!(data.NextGetTokenTime < now)) return;
  data.NextGetTokenTime = latest;
  DataMgr().AddReward(RewardType::Token, 1, true);
}

void MainController::RefreshDaily(const GameData& data, const engine::DateTime& now) {
  if (data.LastRefreshDataTime.SameDay(now)) return;
  DataMgr().DailyRefresh();
}

void MainController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    LeaveTime = TimeUtil::Now();
    SaveAll();
    return;
  }
  const bool rvBack = Later().isRvBack && Later().isRvBack();
  if (IsPackB() && !rvBack && TimeUtil::SecondsSince(LeaveTime) >= BACKGROUND_IV_SECONDS)
    IAdPolicy::Current().ShowInterstitial({}, "从后台返回插屏", AdPlacement::game, {});
  Call(Later().clearRvBack);
}

void MainController::OnApplicationPause(bool paused) {
  if (paused) SaveAll();
}

void MainController::OnApplicationQuit() { SaveAll(); }
