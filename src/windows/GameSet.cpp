/*
 * Binds the panel's controls in OnInit and refills them in OnOpen, which also goes back to the
 * code page. An edit runs from a control's listener through GameSetSettings, which parses,
 * resolves or normalizes typed text, to the stored setting, the player record or LanguageManager.
 * Values written back to controls go through the WithoutNotify setters, so showing a value does
 * not run the listeners that store it. OnInit has to come before OnOpen, because the switch pairs
 * get their setting pointers there.
 */
#include "windows/GameSet.h"

#include "analytics/AndroidBridge.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "data/UserGroupRecords.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/device/DeviceProfile.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view GAME_SET_WINDOW = "GameSet";
constexpr int CASH_OUT_ADVANCE_HOURS = 12;
constexpr std::string_view CUR_LANGUAGE_PREFIX = "当前语言：";

void BindGameSetButton(engine::GameObject& root, std::string_view path, std::function<void()> onClick) {
  UIUtil::BindChildButton(root, path, GAME_SET_WINDOW, std::move(onClick));
}

engine::InputField* Field(engine::GameObject& root, std::string_view path) {
  return UIUtil::RequireChild<engine::InputField>(root, path, GAME_SET_WINDOW);
}

// The lookup handed to ResolveGroup. While the tables are not available it answers false for any
// key, so no group counts as existing.
bool GroupExists(const std::string& key) {
  const EEDataManager* tables = GameTables::Get();
  return tables && tables->GetRecord<UserGroup_Record>(key) != nullptr;
}

std::string DeviceLocaleCode() { return AndroidBridge::GetDeviceLanguage(); }

}  // namespace

// The flag is static because it is set before OpenWindow, when the panel may not have been built
// yet. It keeps the value of the latest call, which OnTestModeChosen reads.
void GameSet::Open(bool inGame) {
  mHasInGame = inGame;
  UIManager::Instance().OpenWindow(std::string(GAME_SET_WINDOW));
}

bool GameSet::IsShowing() {
  const UIView* panel = UIManager::Instance().GetWindow(std::string(GAME_SET_WINDOW));
  return panel && panel->gameObject().activeSelf();
}

void GameSet::OnInit() {
  engine::GameObject& root = gameObject();
  mPre = UIUtil::RequireObject(root, "Pre", GAME_SET_WINDOW);
  mMain = UIUtil::RequireObject(root, "Main", GAME_SET_WINDOW);
  mInput = Field(root, "Pre/Input");
  mLanguageInput = Field(root, "Main/Content/Language");
  mCurLanguageText = UIUtil::RequireChild<engine::Text>(root, "Main/Content/CurLanguage", GAME_SET_WINDOW);
  mGroupInput = Field(root, "Main/Content/Group");
  mCountryCodeInput = Field(root, "Main/Content/Country");

  BindGameSetButton(root, "Pre/Button", [this] { OnAccessCodeEntered(); });
  BindGameSetButton(root, "Main/Close", [this] { Close(); });
  // Without the code there must still be a way back: the loading window waits while the panel shows.
  BindGameSetButton(root, "Pre/Close", [this] { Close(); });

  PlayerDataManager& player = PlayerDataManager::Instance();
  // Capturing the reference `player` by reference binds to the manager itself, not to the local
  // name, so the listener still works after OnInit has returned. One press counts ten views
  // through ten separate calls.
  BindGameSetButton(root, "Main/Content/Btn1", [&player] {
    for (int i = 0; i < AD_WATCH_COUNT; ++i) player.CountAdWatched();
  });
  BindGameSetButton(root, "Main/Content/Btn2",
       [] { CallLater(LaterServices::Instance().advanceCashOutTasks, CASH_OUT_ADVANCE_HOURS); });
  BindGameSetButton(root, "Main/Content/Btn3", [&player] { player.AddReward(RewardType::Cash, CASH_GRANT, true); });
  BindGameSetButton(root, "Main/Content/Btn4", [&player] { player.AddReward(RewardType::Gold, GOLD_GRANT, true); });
  BindGameSetButton(root, "Main/Content/Btn5", [] { TipsManager::Instance().ShowTip(DeviceLocaleCode(), 1.f); });
  BindGameSetButton(root, "Main/Content/TestOn", [this] { OnTestModeChosen(true); });
  BindGameSetButton(root, "Main/Content/TestOff", [this] { OnTestModeChosen(false); });

  BindSwitch(mABTestToggles, GameSetSettings::ABTestMode, "Main/Content/ABTest");
  BindSwitch(mADTestToggles, GameSetSettings::ADTestMode, "Main/Content/ADTest");
  BindSwitch(mMaxTestToggles, GameSetSettings::OpenMaxDebugMode, "Main/Content/MaxTest");
  BindSwitch(mAdTipsToggles, GameSetSettings::OpenAdTips, "Main/Content/AdTips");

  if (mLanguageInput) mLanguageInput->onValueChanged.AddListener([this](const std::string& t) { OnLanguageTyped(t); });
  if (mGroupInput) mGroupInput->onEndEdit.AddListener([this](const std::string& t) { OnGroupEdited(t); });
  if (mCountryCodeInput)
    mCountryCodeInput->onValueChanged.AddListener([this](const std::string& t) { OnCountryTyped(t); });
}

// The listener and the pair both keep the address of `setting`, so it must outlive the panel. Only
// the "Off" toggle gets a listener: a change is stored when that toggle changes, whatever happens
// to "On".
void GameSet::BindSwitch(SwitchPair& pair, const GameSetSettings::Switch& setting, std::string_view path) {
  pair.setting = &setting;
  engine::GameObject& root = gameObject();
  const std::string base(path);
  pair.toggles[0] = UIUtil::RequireChild<engine::Toggle>(root, base + "/Off", GAME_SET_WINDOW);
  pair.toggles[1] = UIUtil::RequireChild<engine::Toggle>(root, base + "/On", GAME_SET_WINDOW);
  // Entry 0 stands for "off": switching it on stores off, switching it off stores on.
  if (pair.toggles[0])
    pair.toggles[0]->onValueChanged.AddListener([&setting](bool offOn) { GameSetSettings::Set(setting, !offOn); });
}

// Each opening starts from the code page again with an empty field, so a code entered earlier does
// not carry over. The controls on the hidden page are filled now and are already right when it
// appears.
void GameSet::OnOpen(const UIMessagePtr& /*message*/) {
  engine::GameObject& root = gameObject();
  if (auto* status = UIUtil::RequireChild<engine::Text>(root, "Main/AfResult", GAME_SET_WINDOW)) {
    // The status source is a callable that may not be set; the text is then cleared rather than
    // left at an older status.
    const auto& source = LaterServices::Instance().attributionStatus;
    status->SetText(source ? source() : std::string());
  }
  if (auto* version = UIUtil::RequireChild<engine::Text>(root, "Main/Version", GAME_SET_WINDOW))
    version->SetText("v" + GameConfig::Instance().version);
  if (mInput) mInput->SetTextWithoutNotify("");
  if (mPre) mPre->SetActive(true);
  if (mMain) mMain->SetActive(false);

  ShowSwitches();
  ShowLanguage();
  if (mLanguageInput) mLanguageInput->SetTextWithoutNotify(std::to_string(GameSetSettings::CurLanguage()));
  // Without a player record the field is shown empty.
  if (mGroupInput) {
    const GameData* data = PlayerDataManager::Instance().Data();
    mGroupInput->SetTextWithoutNotify(data ? data->GroupId : std::string());
  }
  if (mCountryCodeInput) mCountryCodeInput->SetTextWithoutNotify(LanguageManager::Instance().CountryCode());
}

void GameSet::ShowSwitches() {
  for (SwitchPair* pair : {&mABTestToggles, &mADTestToggles, &mMaxTestToggles, &mAdTipsToggles}) {
    // The setting pointer is followed unchecked, which holds because OnInit has run BindSwitch for
    // all four pairs. A stored "on" gives entry 0 false and entry 1 true; a missing toggle is
    // skipped.
    const bool on = GameSetSettings::Get(*pair->setting);
    // Showing the stored value stores nothing.
    if (pair->toggles[0]) pair->toggles[0]->SetIsOnWithoutNotify(!on);
    if (pair->toggles[1]) pair->toggles[1]->SetIsOnWithoutNotify(on);
  }
}

void GameSet::ShowLanguage() {
  if (mCurLanguageText)
    mCurLanguageText->SetText(std::string(CUR_LANGUAGE_PREFIX) + std::string(GameSetSettings::CurLanguageName()));
}

// A missing field or a wrong code changes nothing, so the code page stays up for another try.
void GameSet::OnAccessCodeEntered() {
  if (!mInput || !GameSetSettings::Unlocks(mInput->text())) return;
  if (mPre) mPre->SetActive(false);
  if (mMain) mMain->SetActive(true);
}

// Runs while the field is being typed in, so text that does not parse is normal here: it is
// ignored, and the stored language and its label stay as they were.
void GameSet::OnLanguageTyped(const std::string& text) {
  const std::optional<int> language = GameSetSettings::ParseLanguageInput(text);
  if (!language) return;
  GameSetSettings::SetCurLanguage(*language);
  ShowLanguage();
}

// Runs when editing ends, not per keystroke, so a half-typed key is not resolved. The resolved
// group goes to both the record and the field, and the field then shows what was kept even if that
// differs from what was typed.
void GameSet::OnGroupEdited(const std::string& text) {
  const std::string group = GameSetSettings::ResolveGroup(text, GroupExists);
  if (GameData* data = PlayerDataManager::Instance().Data()) data->GroupId = group;
  if (mGroupInput) mGroupInput->SetTextWithoutNotify(group);
}

void GameSet::OnCountryTyped(const std::string& text) {
  const std::string code = GameSetSettings::NormalizeCountryCode(text);
  // The field is rewritten only if normalizing changed the text, and without notifying, as this
  // handler listens to the same field and would otherwise be called again from inside itself.
  if (mCountryCodeInput && code != text) mCountryCodeInput->SetTextWithoutNotify(code);
  LanguageManager::Instance().SetCountryCode(code);
}

void GameSet::OnTestModeChosen(bool on) {
  GameSetSettings::Set(GameSetSettings::TestMode, on);
  if (mHasInGame)
    engine::Engine::Current().RequestQuit();
  else
    Close();
}
