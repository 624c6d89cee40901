#pragma once
// Pixels in memory (RGBA, 8 bits a channel, rows top to bottom). Renderers
// upload a texture on first use and keep their copy beside it.
//
// A texture read from an image file knows its size at once but keeps the
// file's bytes and decodes them only when its pixels are first asked for
// (Pixels()): layout needs only the sizes, and a run that draws nothing
// (headless) never pays for the decoding. The first use decodes exactly
// once, also when several threads ask at the same moment; the others wait
// for it. An image that turns out damaged then has no pixels, and its
// failure is logged once, on the first Pixels() call that finds it.
// Textures made in memory (text images, procedural lines) hold their pixels
// from the start and are written through MutablePixels().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct Texture {
  std::string name;
  int width = 0;
  int height = 0;
  // Changes whenever the pixels change, so renderers know to upload again.
  std::uint64_t version = 1;

  // Turns encoded bytes into width * height * 4 bytes of RGBA; false with a
  // reason when it cannot.
  using Decoder = std::function<bool(std::vector<std::uint8_t>& rgba, std::string& error)>;

  // A texture whose pixels `decode` makes on first use. `failure` begins the
  // log line written when it fails (the reason follows it).
  static std::shared_ptr<Texture> Deferred(std::string name, int width, int height, Decoder decode,
                                           std::string failure);

  // The pixels, width * height * 4 bytes; decodes them first if they are
  // still encoded. Empty when the image cannot be decoded (logged once).
  const std::vector<std::uint8_t>& Pixels() const;
  // The pixels to write, for textures made in memory: whoever changes them
  // bumps `version`. A deferred texture is decoded first.
  std::vector<std::uint8_t>& MutablePixels();

  // Decodes now if still encoded, without logging a failure (the first
  // Pixels() call reports it): lets a worker thread decode ahead of use.
  void Prepare() const;
  // True once the pixels are in memory (always, for textures made in memory).
  bool IsDecoded() const;
  // True when decoding was tried and failed.
  bool DecodeFailed() const;

 private:
  // The encoded image and, once decoded, its pixels; shared by copies.
  struct Pending;
  std::vector<std::uint8_t> rgba_;    // the pixels of a texture made in memory
  std::shared_ptr<Pending> pending_;  // null for textures made in memory
};

// A named region of a texture (an atlas frame), with its pivot and, for
// nine-sliced frames, its border in pixels (left, bottom, right, top).
struct Sprite {
  std::string name;
  std::shared_ptr<const Texture> texture;
  Rect region;  // in texture pixels, y down from the top edge
  Vec2 pivot{0.5f, 0.5f};
  float border[4] = {0, 0, 0, 0};
  // The sprite's own size in reference units ("native size").
  Vec2 Size() const { return {region.width, region.height}; }
  bool IsSliced() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};

}  // namespace engine
