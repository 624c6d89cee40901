#pragma once
// The settings window: music, sound and haptic switches, the about-us panel,
// the feedback mail, the rules, and a hidden debug button in the about-us
// panel that opens the test panel at its twentieth tap.
//
// Template children under "Base": "MusicBtn", "SoundBtn", "HapticBtn" (each
// with "Icon"), "TeamOfUsBtn", "ContactUsBtn", "GameRulesBtn", "CloseBtn",
// "UID"; the about-us panel "TeamOfUs" at the root with "DebugBtn",
// "MaskBG/CloseButton", "MaskBG/TitleText" and "MaskBG/View/Mask/Content"
// (a content size fitter with "Text1" and "Text2").

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_Setting : public UIWindowBase {
 public:
  static constexpr std::string_view SPRITE_ATLAS_NAME = "Setting";
  static constexpr int DEBUG_TAPS = 20;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;

  // --- taps (buttons and tests) ---
  void OnSoundClicked();
  void OnMusicClicked();
  void OnHapticClicked();
  void OnTeamOfUsClicked();
  void OnRulesClicked();
  void OnDebugClicked();

  int DebugTaps() const { return mNumInt; }

 private:
  void BindElements();
  void RefreshIcons();
  engine::Routine RefitTeamOfUs();

  int mNumInt = 0;
  engine::Weak<engine::Image> MusicStateIcon, SoundStateIcon, HapticStateIcon;
  engine::Weak<engine::Button> MusicBtn, SoundBtn, HapticBtn, mCloseBtn, mTeamOfUsBtn, mContactUsBtn, mGameRulesBtn;
  engine::Weak<engine::GameObject> mTeamOfUsGo;
  engine::Weak<engine::ContentSizeFitter> sizeFitter;
  engine::Weak<engine::Text> mUID;
};
