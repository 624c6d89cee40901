/*
 * Runs a winning tile's overlay from two independent loops, a scale tween on the picture and a
 * repeating timer for the light. Play starts both and Stop or destruction ends both. The overlay
 * itself is the owner key of timer and tween, so Stop can find them without keeping handles.
 */
#include "slot/SlotSymbolAnim.h"

#include <memory>
#include <string>

#include "core/TimerManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "ui/SpriteFrameStrip.h"

void SlotSymbolAnim::Play(std::shared_ptr<const engine::Sprite> picture, const std::string& pictureAddress) {
  if (engine::Image* icon = mIcon.Get()) {
    icon->SetSprite(std::move(picture), pictureAddress);
    engine::RectTransform& t = icon->gameObject().transform();
    // Stop can leave the picture in mid-pulse, so the scale goes back to 1 before a new pulse
    // starts from it.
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
        // The modulo wraps the 1-based frame: 3 gives 4, and 10 gives 10 % 10 + 1 = 1.
        if (SlotSymbolAnim* anim = self.Get()) anim->ShowLightFrame(anim->mLightFrame % LIGHT_FRAMES + 1);
      },
      LIGHT_FRAME_TIME);
}

namespace {

// Every overlay on screen changes its light ten times a second.
SpriteFrameStrip& Lights() {
  static SpriteFrameStrip frames(SlotSymbolAnim::LIGHT_ATLAS, SlotSymbolAnim::LIGHT_SPRITE, SlotSymbolAnim::LIGHT_FRAMES);
  return frames;
}

}  // namespace

void SlotSymbolAnim::ShowLightFrame(int frame) {
  mLightFrame = frame;
  if (engine::Image* light = mWinLight.Get()) {
    SpriteFrameStrip& lights = Lights();
    light->SetSprite(lights.Sprite(frame), lights.Address(frame));
  }
}

void SlotSymbolAnim::OnDestroy() { Stop(); }

void SlotSymbolAnim::Stop() {
  mLightFrame = 0;
  TimerManager::Instance().Remove(this);
  // Without a current engine, as when it is being torn down, there is no tween service to ask.
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
  if (engine::Image* icon = mIcon.Get())
    if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(&icon->gameObject().transform());
}
