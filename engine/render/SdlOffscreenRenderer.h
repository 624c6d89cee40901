#pragma once
// The SDL2 back-end without a display: SDL's software renderer draws on a
// surface in memory. Each finished frame is copied aside, so a screenshot
// taken at any moment is the last whole frame, never one half drawn.
// Needs no video driver (works with none, or with SDL_VIDEODRIVER=dummy).

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/render/SdlRenderer.h"

namespace engine {

class SdlOffscreenRenderer final : public SdlRenderer {
 public:
  // Null (logged) when the surface or the software renderer cannot be made.
  static std::unique_ptr<SdlOffscreenRenderer> Create(int pixelWidth, int pixelHeight, FontLibrary* fonts = nullptr);
  ~SdlOffscreenRenderer() override;

  // Writes the last finished frame as a PNG file (parent folders are
  // made); false and logged before the first frame or when writing fails.
  bool SavePng(const std::filesystem::path& file) override;

  // A pixel of the last finished frame; false outside it or before the first frame.
  bool ReadPixel(int x, int y, Color& out) const;

 private:
  SdlOffscreenRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts);
  void FinishFrame() override;

  // The surfaces' pixels, zeroed by the system as they are first touched: a
  // run that never draws (a script without screenshots) never pays for them.
  struct FreePixels {
    void operator()(std::uint32_t* pixels) const { std::free(pixels); }
  };
  using Pixels = std::unique_ptr<std::uint32_t, FreePixels>;
  // A surface on fresh pixels; null when either cannot be made.
  static SDL_Surface* MakeSurface(int width, int height, Pixels& pixels);

  Pixels targetPixels_;
  Pixels lastFramePixels_;
  SDL_Surface* target_ = nullptr;     // drawn on
  SDL_Surface* lastFrame_ = nullptr;  // the last finished frame
  bool hasFrame_ = false;
};

}  // namespace engine
