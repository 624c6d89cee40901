/*
 * Builds the names of numbered atlas frames once and keeps each sprite found until the loader's
 * cache generation moves on.
 */
#include "ui/SpriteFrameStrip.h"

#include "ui/SpriteLoader.h"

SpriteFrameStrip::SpriteFrameStrip(std::string_view atlas, std::string_view prefix, int frames) : atlas_(atlas) {
  for (int i = 1; i <= frames; ++i) {
    names_.push_back(std::string(prefix) + std::to_string(i));
    addresses_.push_back(atlas_ + "/" + names_.back());
  }
  found_.resize(names_.size());
}

const std::shared_ptr<const engine::Sprite>& SpriteFrameStrip::Sprite(int frame) {
  // A changed generation empties every slot at once, so no frame keeps a released sprite.
  if (generation_ != SpriteLoader::CacheGeneration()) {
    found_.assign(found_.size(), nullptr);
    generation_ = SpriteLoader::CacheGeneration();
  }
  std::shared_ptr<const engine::Sprite>& sprite = found_[Slot(frame)];
  if (!sprite) sprite = SpriteLoader::GetSprite(atlas_, names_[Slot(frame)]);
  return sprite;
}
