/*
 * Runs one sprite burst on the timer service: Play rewinds the frame counter and starts a timer
 * keyed by this object, each tick swaps in the next sprite, and Finish hides the object and clears
 * mPlaying so a pool can reuse it.
 */
#include "player/FlyIconBomb.h"

#include <string>

#include "core/Log.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameConst.h"
#include "ui/SpriteFrameStrip.h"

void FlyIconBomb::Play() {
  // The child is looked up on the first Play only; without it, later plays still run and hide.
  if (!mBound) {
    mBound = true;
    engine::GameObject* child = gameObject().Find("Image");
    engine::Image* image = child ? child->GetComponent<engine::Image>() : nullptr;
    if (!image) Log::Error("FlyIconBomb: no child \"Image\" with an Image; the burst shows nothing");
    mImage = image;
  }
  mFrame = 0;
  mPlaying = true;
  gameObject().SetActive(true);
  // No delay: the first frame shows at once.
  TimerManager::Instance().Start(this, FRAME_TIME, FRAME_COUNT, [this] { ShowNextFrame(); }, 0, [this] { Finish(); });
}

void FlyIconBomb::Finish() {
  mPlaying = false;
  gameObject().SetActive(false);
}

void FlyIconBomb::OnDestroy() { TimerManager::Instance().Remove(this); }

namespace {

// "fly_bomb1".."fly_bomb9" of the atlas "Common": a burst plays wherever an
// icon lands and wherever the player touches.
SpriteFrameStrip& Frames() {
  static SpriteFrameStrip frames(GameConst::AtlasCommon, "fly_bomb", FlyIconBomb::FRAME_COUNT);
  return frames;
}

}  // namespace

// Counts before drawing, so the first tick shows sprite 1, not 0.
void FlyIconBomb::ShowNextFrame() {
  ++mFrame;
  engine::Image* image = mImage.Get();
  if (!image || mFrame > FRAME_COUNT) return;
  SpriteFrameStrip& frames = Frames();
  image->SetSprite(frames.Sprite(mFrame), frames.Address(mFrame));
}
