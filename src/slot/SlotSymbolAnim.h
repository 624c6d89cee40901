#pragma once
// The overlay of one winning tile while the win show presents its line: the
// tile's picture (its decoration picture when decorated) pulsing between
// scale 1 and 1.1 every 0.3 s, under a light that cycles through
// "Menu/win_light1" .. "Menu/win_light10" every 0.1 s. Both run until the
// overlay is stopped or destroyed (the tile's stop win overlay); a stopped
// overlay plays again from the start on the next Play.
//
// Template "SlotWinSymbol": {"type": "SlotSymbolAnim", "mIcon": "Icon", "mWinLight": "WinLight"}

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

class SlotSymbolAnim : public engine::Behaviour {
 public:
  static constexpr float PULSE_SCALE = 1.1f;
  static constexpr float PULSE_TIME = 0.3f;
  static constexpr float LIGHT_FRAME_TIME = 0.1f;
  static constexpr int LIGHT_FRAMES = 10;
  static constexpr const char* LIGHT_ATLAS = "Menu";
  static constexpr const char* LIGHT_SPRITE = "win_light";

  std::string_view TypeName() const override { return "SlotSymbolAnim"; }

  // Shows the picture and starts the pulse and the light.
  void Play(std::shared_ptr<const engine::Sprite> picture, const std::string& pictureAddress);
  // Ends the pulse and the light; the pictures stay as they are.
  void Stop();
  // The light frame shown now (1..10), 0 before Play and after Stop.
  int LightFrame() const { return mLightFrame; }

  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::Image> mWinLight;

 protected:
  void OnDestroy() override;

 private:
  void ShowLightFrame(int frame);

  int mLightFrame = 0;
};
