#pragma once
// The hidden test panel for testers. It opens on "Pre" (the access code
// field "Pre/Input", its button "Pre/Button" and the close button
// "Pre/Close"); the right code shows
// "Main": the attribution status ("Main/AfResult"), the configuration's
// version ("Main/Version"), the close button ("Main/Close"), and under
// "Main/Content" the five shortcut buttons "Btn1".."Btn5", the switch pairs
// "ABTest", "ADTest", "MaxTest" and "AdTips" (children "Off" and "On"), the
// language field "Language" with its label "CurLanguage", the group field
// "Group", the country field "Country", and the test-mode buttons "TestOn"
// and "TestOff".
//
// The switches are stored at once (GameSetSettings) and read at the next
// start. Opened from the settings window (in game), turning test mode on or
// off quits the game so the next start reads it; opened from the loading
// window it only hides the panel, and the loading window goes on.

#include <array>

#include "config/GameSetSettings.h"
#include "ui/UIView.h"

namespace engine {
class GameObject;
class InputField;
class Text;
class Toggle;
}  // namespace engine

class GameSet : public UIView {
 public:
  // Shortcut amounts.
  static constexpr int AD_WATCH_COUNT = 10;
  static constexpr int CASH_GRANT = 50000;
  static constexpr int GOLD_GRANT = 1000000;

  // Opens the panel (building it from its template the first time);
  // `inGame`: opened from the settings window rather than the loading window.
  static void Open(bool inGame);
  // Whether the panel exists and shows.
  static bool IsShowing();
  static bool OpenedInGame() { return mHasInGame; }

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override {}

  void OnAccessCodeEntered();
  void OnTestModeChosen(bool on);

 private:
  // One stored switch and its two toggles (entry 0 "off", entry 1 "on").
  struct SwitchPair {
    const GameSetSettings::Switch* setting = nullptr;
    std::array<engine::Toggle*, 2> toggles{};
  };

  void BindSwitch(SwitchPair& pair, const GameSetSettings::Switch& setting, std::string_view path);
  void ShowSwitches();
  void ShowLanguage();
  void OnLanguageTyped(const std::string& text);
  void OnGroupEdited(const std::string& text);
  void OnCountryTyped(const std::string& text);

  static inline bool mHasInGame = false;

  engine::GameObject* mPre = nullptr;
  engine::GameObject* mMain = nullptr;
  engine::InputField* mInput = nullptr;
  engine::InputField* mLanguageInput = nullptr;
  engine::Text* mCurLanguageText = nullptr;
  engine::InputField* mGroupInput = nullptr;
  engine::InputField* mCountryCodeInput = nullptr;
  SwitchPair mABTestToggles;
  SwitchPair mADTestToggles;
  SwitchPair mMaxTestToggles;
  SwitchPair mAdTipsToggles;
};
