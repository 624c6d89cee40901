#pragma once
// The floating button of the entrance page, on the main screen. It shows
// only while WebviewManager's page is loaded; each time it shows it reports
// the show and moves on to the next icon (0..5, wrapping). Icon 0 is the
// plain background; icons 1..5 play the sprites "WebView/icon{i}_{frame}",
// frames 1 up to the icon's frame count at the icon's interval. A tap opens
// the page (UI_WebView). The player can drag the button; released, it snaps
// to the nearer side of the screen with 80 % of its width inside the edge,
// its height kept on the screen below the notch.
//
// Children: "Btn" (the button, hidden while no page is loaded), "Btn/Icon".
// Template properties: "frameCounts" and "intervals" (five numbers each, for
// icons 1..5).

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class WebviewBtnUI final : public engine::Behaviour {
 public:
  static constexpr const char* SPRITE_ATLAS_NAME = "WebView";
  static constexpr float kInsideShare = 0.8f;

  std::string_view TypeName() const override { return "WebviewBtnUI"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Where a released button rests: the centre, in the interface root's space
  // (origin at the screen's centre), for a button of `size` on a screen of
  // `screen` units with `notch` units cut from its top.
  static engine::Vec2 SnapCentre(engine::Vec2 centre, engine::Vec2 size, engine::Vec2 screen, float notch);
  // The sprite of an icon's frame ("WebView/icon3_7").
  static std::string FrameAddress(int icon, int frame);

  void Refresh();
  bool shown() const { return mShown; }
  int icon() const { return mIcon; }
  void OnClick();

  std::array<int, 5> frameCounts{120, 70, 77, 10, 30};
  std::array<float, 5> intervals{0.03f, 0.03f, 0.03f, 0.1f, 0.03f};

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void Animate();
  void FollowDrag();
  void Snap();

  engine::GameObject* mBtn = nullptr;
  engine::Image* mIcon_ = nullptr;
  bool mShown = false;
  int mIcon = 0;
  float mAnimTime = 0;
  bool mPressed = false;
  bool mDragged = false;
  engine::Vec2 mPressAt;
  engine::Vec2 mPressCentre;
};
