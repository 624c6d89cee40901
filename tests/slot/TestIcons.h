#pragma once
// A picture for each slot symbol id 1..11, named after the id, from one
// texture "Slot": enough for reels to build their tiles without real art.
// Shared by the slot tests and the spin benchmark.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "slot/SlotIcon.h"

namespace slot_testing {

inline std::vector<SlotIcon> TestIcons() {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = "Slot";
  std::vector<SlotIcon> icons;
  for (int id = 1; id <= 11; ++id) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = std::to_string(id);
    sprite->texture = texture;
    icons.emplace_back(sprite);
  }
  return icons;
}

}  // namespace slot_testing
