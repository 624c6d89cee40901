#pragma once
// Image files to RGBA textures through SDL2_image. Needs no display and no
// SDL_Init: decoding is pure memory work.
//
// A PNG can also be looked at without decoding it: its header gives the size
// and its chunk layout shows a file cut short, so an atlas can be laid out at
// once and decoded when its pixels are first used (see Texture).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

class PngDecoder {
 public:
  // The texture decoded now (rows top to bottom, 8 bits a channel), or null
  // with `error`. Any format SDL2_image reads is accepted; atlases are PNG.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, std::string name, std::string& error);
  // The same into `rgba` (width * height * 4 bytes); false with `error`.
  static bool DecodeRgba(std::span<const std::uint8_t> bytes, int& width, int& height,
                         std::vector<std::uint8_t>& rgba, std::string& error);

  // Bytes that start with the PNG signature.
  static bool IsPng(std::span<const std::uint8_t> head);
  // How many bytes from the start of a PNG hold its signature and header.
  static constexpr size_t kHeadSize = 33;
  // Width and height from the first kHeadSize bytes of a PNG; false with
  // `error` when they are not a PNG signature and a usable header.
  static bool ReadSize(std::span<const std::uint8_t> head, int& width, int& height, std::string& error);
  // How many bytes the end chunk of a PNG takes at the end of its file.
  static constexpr size_t kEndSize = 12;
  // True when the last kEndSize bytes are a PNG's end chunk (a file cut
  // short ends anywhere else).
  static bool EndsWithEndChunk(std::span<const std::uint8_t> tail);
  // Walks the whole file's chunks: header first, every chunk inside the
  // file, image data present, an end chunk. False with `error` otherwise.
  static bool CheckLayout(std::span<const std::uint8_t> bytes, std::string& error);
};

}  // namespace engine
