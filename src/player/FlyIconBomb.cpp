#include "player/FlyIconBomb.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Log.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameConst.h"
#include "player/GameUtil.h"
#include "ui/SpriteLoader.h"

void FlyIconBomb::Play() {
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

// "fly_bomb1".."fly_bomb9" of the atlas "Common" and their full addresses,
// named once: a burst plays wherever an icon lands and wherever the player
// touches. The sprites found are kept for as long as the sprite caches hold
// them unchanged; a frame not found is asked for (and reported) again.
struct BurstFrames {
  std::array<SpriteAddress, FlyIconBomb::FRAME_COUNT> sprites;
  std::array<std::string, FlyIconBomb::FRAME_COUNT> addresses;
  std::array<std::shared_ptr<const engine::Sprite>, FlyIconBomb::FRAME_COUNT> found;
  std::uint64_t generation = 0;
  BurstFrames() {
    for (int i = 0; i < FlyIconBomb::FRAME_COUNT; ++i) {
      sprites[i] = {std::string(GameConst::AtlasCommon), "fly_bomb" + std::to_string(i + 1)};
      addresses[i] = sprites[i].atlas + "/" + sprites[i].sprite;
    }
  }

  const std::shared_ptr<const engine::Sprite>& Sprite(int index) {
    if (generation != SpriteLoader::CacheGeneration()) {
      found = {};
      generation = SpriteLoader::CacheGeneration();
    }
    std::shared_ptr<const engine::Sprite>& sprite = found[static_cast<size_t>(index)];
    if (!sprite) sprite = GameUtil::LoadSprite(sprites[static_cast<size_t>(index)]);
    return sprite;
  }
};

BurstFrames& Frames() {
  static BurstFrames frames;
  return frames;
}

}  // namespace

void FlyIconBomb::ShowNextFrame() {
  ++mFrame;
  engine::Image* image = mImage.Get();
  if (!image || mFrame > FRAME_COUNT) return;
  BurstFrames& frames = Frames();
  image->SetSprite(frames.Sprite(mFrame - 1), frames.addresses[mFrame - 1]);
}
