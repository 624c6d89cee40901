#pragma once
// Pictures the software renderer draws at another size than their pixels,
// kept already scaled. SDL's software renderer scales and blends in one
// pass, a pixel at a time, several times slower than it blends a picture of
// the very size it lands at; most pictures of a frame are drawn at the same
// size frame after frame (the interface is laid out for a larger screen), so
// a copy scaled once (by SDL, as it would scale it) is drawn at its own size
// from then on. Every such picture is drawn through a copy, so a picture
// looks the same in every frame (blending a copy rounds a little unlike
// scaling and blending in one pass); a size not drawn again in the next frame
// (a picture being scaled by an animation) loses its copy at once, the others
// when they have not been drawn for a while, and the copies together stay
// within a pixel budget (past it a picture is drawn scaled as before).

#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "engine/assets/Texture.h"

namespace engine {

class SdlScaledCopies {
 public:
  explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlScaledCopies() { Clear(); }
  SdlScaledCopies(const SdlScaledCopies&) = delete;
  SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

  // The region of `uploaded` (the renderer's copy of `texture`) scaled to
  // width x height pixels, when a copy is kept (or made now); null when the
  // picture is to be drawn scaled as usual. The copy is scaled by SDL from
  // what was uploaded, the way the picture itself would be drawn.
  SDL_Texture* Get(const Texture& texture, SDL_Texture* uploaded, const SDL_Rect& region, int width, int height);

  // Ends a frame: drops copies not drawn for a while.
  void EndFrame();
  void Clear();

  // Copies made and kept (not the sizes seen only once so far).
  size_t kept() const;

  static constexpr std::uint64_t kKeepFrames = 120;
  static constexpr long long kPixelBudget = 8 * 1024 * 1024;
  // Below this many pixels scaling on the fly costs little.
  static constexpr int kSmallestPixels = 1024;

 private:
  struct Key {
    const Texture* texture;
    std::uint64_t version;
    int textureWidth, textureHeight;
    int x, y, w, h, width, height;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Copy {
    SDL_Texture* sdl = nullptr;  // null when it could not be made (or the budget is spent)
    std::uint64_t lastFrame = 0;
    std::uint64_t frames = 0;  // draws of this size
  };
  SDL_Texture* Make(SDL_Texture* uploaded, const Key& key);
  void Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it);

  SDL_Renderer* renderer_;
  std::unordered_map<Key, Copy, KeyHash> copies_;
  long long pixels_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
