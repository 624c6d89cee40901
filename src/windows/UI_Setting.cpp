/*
 * Runs the settings window. The switch states live in AudioManager and Haptics, not here: a tap
 * flips the state there and then redraws the icons from it, so icon and state cannot drift apart
 * through these handlers. OnInit finds the children and binds the buttons once, and OnOpen resets
 * what should last for a single opening, the about-us panel and the debug tap count. The children
 * are held weakly and checked at each use, so a missing one disables just its own part.
 */
#include "windows/UI_Setting.h"

#include "analytics/StatisticsManager.h"
#include "config/LanguageComponent.h"
#include "core/LaterServices.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "ui/AudioManager.h"
#include "ui/Haptics.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view SETTING_WINDOW = "UI_Setting";

template <class T>
engine::Weak<T> SettingChild(engine::GameObject& root, std::string_view path) {
  return engine::Weak<T>(UIUtil::RequireChild<T>(root, path, SETTING_WINDOW));
}

// A button that was not found is passed over, so OnInit can bind the whole list without checking
// each one.
void BindSettingButton(const engine::Weak<engine::Button>& button, std::function<void()> onClick) {
  if (engine::Button* b = button.Get()) UIUtil::BindButton(*b, std::move(onClick));
}

// Picks the sprite by suffix: "music" with on false loads "music_off" and records it as
// "Setting/music_off". If the sprite does not load, the icon keeps its previous picture.
void ShowSwitch(const engine::Weak<engine::Image>& icon, std::string_view name, bool on) {
  engine::Image* image = icon.Get();
  if (!image) return;
  const std::string sprite = std::string(name) + (on ? "_on" : "_off");
  if (auto loaded = SpriteLoader::GetSprite(UI_Setting::SPRITE_ATLAS_NAME, sprite)) image->SetSprite(std::move(loaded), std::string(UI_Setting::SPRITE_ATLAS_NAME) + "/" + sprite);
}

}  // namespace

// --- elements ---------------------------------------------------------------------------

void UI_Setting::OnInit() {
  // This has to come first, because the button handles bound below are empty until it fills them.
  BindElements();
  BindSettingButton(mCloseBtn, [this] { Close(); });
  BindSettingButton(mTeamOfUsBtn, [this] { OnTeamOfUsClicked(); });
  BindSettingButton(mContactUsBtn, [] { GameUtil::SendFeedbackMail(); });
  BindSettingButton(mGameRulesBtn, [this] { OnRulesClicked(); });
  BindSettingButton(SoundBtn, [this] { OnSoundClicked(); });
  BindSettingButton(MusicBtn, [this] { OnMusicClicked(); });
  BindSettingButton(HapticBtn, [this] { OnHapticClicked(); });
  engine::GameObject& root = gameObject();
  // This button and the panel's close button are needed only for binding, so they are not kept as
  // members.
  BindSettingButton(SettingChild<engine::Button>(root, "TeamOfUs/DebugBtn"), [this] { OnDebugClicked(); });
  BindSettingButton(SettingChild<engine::Button>(root, "TeamOfUs/MaskBG/CloseButton"), [this] {
    if (engine::GameObject* panel = mTeamOfUsGo.Get()) panel->SetActive(false);
  });

  if (engine::Text* uid = mUID.Get()) {
    const GameData* data = PlayerDataManager::Instance().Data();
    // Without a player record the label still shows its prefix, followed by nothing.
    uid->SetText("UID: " + (data ? data->UID : std::string()));
  }
  RefreshIcons();

  auto& texts = root.AddComponent<LanguageComponent>();
  texts.RegisterText("TeamOfUs/MaskBG/TitleText", LanguageKey::team_of_us);
  texts.RegisterText("TeamOfUs/MaskBG/View/Mask/Content/Text1", LanguageKey::team_of_us_des1);
  texts.RegisterText("TeamOfUs/MaskBG/View/Mask/Content/Text2", LanguageKey::team_of_us_des2);
}

void UI_Setting::BindElements() {
  engine::GameObject& root = gameObject();
  mTeamOfUsGo = UIUtil::RequireObject(root, "TeamOfUs", SETTING_WINDOW);
  sizeFitter = SettingChild<engine::ContentSizeFitter>(root, "TeamOfUs/MaskBG/View/Mask/Content");
  MusicBtn = SettingChild<engine::Button>(root, "Base/MusicBtn");
  SoundBtn = SettingChild<engine::Button>(root, "Base/SoundBtn");
  HapticBtn = SettingChild<engine::Button>(root, "Base/HapticBtn");
  MusicStateIcon = SettingChild<engine::Image>(root, "Base/MusicBtn/Icon");
  SoundStateIcon = SettingChild<engine::Image>(root, "Base/SoundBtn/Icon");
  HapticStateIcon = SettingChild<engine::Image>(root, "Base/HapticBtn/Icon");
  mCloseBtn = SettingChild<engine::Button>(root, "Base/CloseBtn");
  mTeamOfUsBtn = SettingChild<engine::Button>(root, "Base/TeamOfUsBtn");
  mContactUsBtn = SettingChild<engine::Button>(root, "Base/ContactUsBtn");
  mGameRulesBtn = SettingChild<engine::Button>(root, "Base/GameRulesBtn");
  mUID = SettingChild<engine::Text>(root, "Base/UID");
}

void UI_Setting::RefreshIcons() {
  ShowSwitch(MusicStateIcon, "music", AudioManager::Instance().MusicOn());
  ShowSwitch(SoundStateIcon, "sound", AudioManager::Instance().SoundOn());
  ShowSwitch(HapticStateIcon, "haptic", Haptics::IsOpen());
}

// --- opening ----------------------------------------------------------------------------

void UI_Setting::OnOpen(const UIMessagePtr& /*message*/) {
  if (engine::GameObject* panel = mTeamOfUsGo.Get()) panel->SetActive(false);
  // Taps from an earlier opening do not count towards the debug panel: 19 taps, a close and a
  // reopening start again from 0.
  mNumInt = 0;
  // The switches are read again here because their state is held outside the window and may have
  // changed since the last opening.
  RefreshIcons();
}

// --- buttons ----------------------------------------------------------------------------

void UI_Setting::OnSoundClicked() {
  AudioManager& audio = AudioManager::Instance();
  // The new value is derived from the manager's current one, so the tap stays correct even if the
  // sound was switched elsewhere while the window was open.
  audio.SetSound(!audio.SoundOn());
  RefreshIcons();
}

void UI_Setting::OnMusicClicked() {
  AudioManager& audio = AudioManager::Instance();
  audio.SetMusic(!audio.MusicOn());
  RefreshIcons();
}

void UI_Setting::OnHapticClicked() {
  Haptics::SetOpen(!Haptics::IsOpen());
  RefreshIcons();
}

void UI_Setting::OnTeamOfUsClicked() {
  engine::GameObject* panel = mTeamOfUsGo.Get();
  if (!panel) return;
  // The panel is activated before the routine starts, so that the fitter is switched off and on
  // while its column is showing.
  panel->SetActive(true);
  StartRoutine(RefitTeamOfUs());
}

// The about-us text column is measured again once the panel shows: its
// fitter is switched off for a frame and on again.
engine::Routine UI_Setting::RefitTeamOfUs() {
  if (engine::ContentSizeFitter* fitter = sizeFitter.Get()) fitter->SetEnabled(false);
  co_await engine::Wait::NextFrame();
  // The fitter is looked up again instead of reusing the pointer from before the wait, since the
  // object may have been destroyed during that frame.
  if (engine::ContentSizeFitter* fitter = sizeFitter.Get()) fitter->SetEnabled(true);
}

void UI_Setting::OnRulesClicked() {
  // The settings window closes before the rules open, and nothing after this call touches a
  // member, which matters if closing ends the window's life.
  CloseNow();
  UIManager::Instance().OpenWindow("UI_Rules");
}

void UI_Setting::OnDebugClicked() {
  // Progress is marked at every tap, not only at the one that opens the panel.
  StatisticsManager::Instance().MarkProgress();
  ++mNumInt;
  // The test is for equality, so the panel is requested once per opening: tap 20 calls it, while
  // tap 21 and later ones only raise the count.
  if (mNumInt == DEBUG_TAPS) CallLater(LaterServices::Instance().openGameSet, true);
}
