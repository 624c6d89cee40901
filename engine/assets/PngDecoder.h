#pragma once
// Image files to RGBA textures through SDL2_image. Needs no display and no
// SDL_Init: decoding is pure memory work.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

class PngDecoder {
 public:
  // The texture (rows top to bottom, 8 bits a channel), or null with `error`.
  // Any format SDL2_image reads is accepted; atlases are PNG.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
};

}  // namespace engine
