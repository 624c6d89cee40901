#include "slot/SlotSymbolAnim.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/TimerManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "ui/SpriteLoader.h"

void SlotSymbolAnim::Play(std::shared_ptr<const engine::Sprite> picture, const std::string& pictureAddress) {
  if (engine::Image* icon = mIcon.Get()) {
    icon->SetSprite(std::move(picture), pictureAddress);
    engine::RectTransform& t = icon->gameObject().transform();
    t.SetLocalScale({1, 1, 1});
    if (engine::Engine::HasCurrent())
      engine::Engine::Current()
          .tweens()
          .Scale(t, PULSE_SCALE, PULSE_TIME)
          .SetEase(engine::Ease::Linear)
          .SetLoops(-1, engine::LoopType::Yoyo)
          .SetTarget(this);
  }
  ShowLightFrame(1);
  engine::Weak<SlotSymbolAnim> self = this;
  TimerManager::Instance().Start(
      this, LIGHT_FRAME_TIME, 0,
      [self] {
        if (SlotSymbolAnim* anim = self.Get()) anim->ShowLightFrame(anim->mLightFrame % LIGHT_FRAMES + 1);
      },
      LIGHT_FRAME_TIME);
}

namespace {

// The light's frames, named once: every overlay on screen changes its light
// ten times a second. The sprites found are kept for as long as the sprite
// caches hold them unchanged; a frame not found is asked for (and reported)
// again.
struct LightFrames {
  std::array<std::string, SlotSymbolAnim::LIGHT_FRAMES> names;
  std::array<std::string, SlotSymbolAnim::LIGHT_FRAMES> addresses;
  std::array<std::shared_ptr<const engine::Sprite>, SlotSymbolAnim::LIGHT_FRAMES> found;
  std::uint64_t generation = 0;

  LightFrames() {
    for (int i = 0; i < SlotSymbolAnim::LIGHT_FRAMES; ++i) {
      names[i] = SlotSymbolAnim::LIGHT_SPRITE + std::to_string(i + 1);
      addresses[i] = std::string(SlotSymbolAnim::LIGHT_ATLAS) + "/" + names[i];
    }
  }

  // Frame 1..LIGHT_FRAMES.
  const std::shared_ptr<const engine::Sprite>& Sprite(int frame) {
    if (generation != SpriteLoader::CacheGeneration()) {
      found = {};
      generation = SpriteLoader::CacheGeneration();
    }
    std::shared_ptr<const engine::Sprite>& sprite = found[static_cast<size_t>(frame - 1)];
    if (!sprite) sprite = SpriteLoader::GetSprite(SlotSymbolAnim::LIGHT_ATLAS, names[static_cast<size_t>(frame - 1)]);
    return sprite;
  }
};

LightFrames& Lights() {
  static LightFrames frames;
  return frames;
}

}  // namespace

void SlotSymbolAnim::ShowLightFrame(int frame) {
  mLightFrame = frame;
  if (engine::Image* light = mWinLight.Get()) {
    LightFrames& lights = Lights();
    light->SetSprite(lights.Sprite(frame), lights.addresses[static_cast<size_t>(frame - 1)]);
  }
}

void SlotSymbolAnim::OnDestroy() { Stop(); }

void SlotSymbolAnim::Stop() {
  mLightFrame = 0;
  TimerManager::Instance().Remove(this);
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
  if (engine::Image* icon = mIcon.Get())
    if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(&icon->gameObject().transform());
}
