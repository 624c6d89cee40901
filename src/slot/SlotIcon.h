#pragma once
// The picture of one reel symbol. The machine keeps one per symbol id
// (`slotIcons`, id k at entry k-1) and hands it to every tile that shows it.

#include <memory>
#include <string>

#include "engine/assets/Texture.h"

class SlotIcon {
 public:
  SlotIcon() = default;
  explicit SlotIcon(std::shared_ptr<const engine::Sprite> sprite) : iconSprite(std::move(sprite)) {}

  // The sprite's name, or "no sprite" when there is none (for logs).
  std::string ToString() const;

  std::shared_ptr<const engine::Sprite> iconSprite;
};
