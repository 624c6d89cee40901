#pragma once
// Translucent plain fills on SDL's software renderer, drawn as copies of a
// kept one-colour picture. The software renderer blends a plain fill a pixel
// at a time with the colour's alpha, several times slower than it blends an
// opaque picture of the same size at a uniform alpha; a dark cover over the
// whole screen (a guide's, a window's backdrop) is such a fill, drawn every
// frame. A picture of the target's size is kept for each fill colour drawn
// lately (alpha apart: the alpha is applied when it is drawn), so a cover
// that fades in or out keeps its picture. The two blends round a little
// differently (at most two colour levels on an opaque frame), and a frame
// not cleared opaque keeps the plain fill, whose alpha channel differs.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace engine {

class SdlCoverFills {
 public:
  SdlCoverFills(SDL_Renderer* renderer, int targetWidth, int targetHeight)
      : renderer_(renderer), targetWidth_(targetWidth), targetHeight_(targetHeight) {}
  ~SdlCoverFills() { Clear(); }
  SdlCoverFills(const SdlCoverFills&) = delete;
  SdlCoverFills& operator=(const SdlCoverFills&) = delete;

  // Draws `box` (target pixels, whole) in `color` blended by its alpha; false
  // when the fill is to be drawn as a plain fill (an opaque or invisible
  // colour, a small box, no picture to be had).
  bool Draw(const SDL_FRect& box, SDL_Color color);

  // Ends a frame: drops the pictures of colours not drawn for a while.
  void EndFrame();
  void Clear();

  size_t kept() const { return pictures_.size(); }

  static constexpr std::uint64_t kKeepFrames = 120;
  static constexpr size_t kMostColours = 4;
  // Below this many pixels the plain fill costs little.
  static constexpr int kSmallestPixels = 1024;

 private:
  struct Picture {
    SDL_Texture* sdl = nullptr;
    std::uint64_t lastFrame = 0;
  };
  SDL_Texture* Make(std::uint32_t rgb);

  SDL_Renderer* renderer_;
  int targetWidth_;
  int targetHeight_;
  std::unordered_map<std::uint32_t, Picture> pictures_;  // by 0xRRGGBB
  std::uint64_t frame_ = 0;
};

}  // namespace engine
