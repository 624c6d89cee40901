/*
 * Runs the shared SDL drawing on a surface in memory and keeps a second surface holding the last
 * finished frame. Create builds both surfaces and attaches a software renderer to the first;
 * FinishFrame, called at each frame's end, copies the first onto the second. SavePng and ReadPixel
 * read only that second surface, and both refuse until hasFrame_ is set.
 */
#include "engine/render/SdlOffscreenRenderer.h"

#include <SDL.h>

#include <cstring>

#include "engine/assets/ImageCodec.h"
#include "engine/log/PlatformLog.h"

namespace engine {

std::unique_ptr<SdlOffscreenRenderer> SdlOffscreenRenderer::Create(int pixelWidth, int pixelHeight,
                                                                   FontLibrary* fonts) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    PlatformLog::Write(LogSeverity::Error, "Offscreen renderer needs a size, got " + std::to_string(pixelWidth) +
                                               "x" + std::to_string(pixelHeight));
    return nullptr;
  }
  // The constructor is private, so std::make_unique could not reach it. From here on, an early
  // return lets the destructor free whichever surfaces were made.
  std::unique_ptr<SdlOffscreenRenderer> r(new SdlOffscreenRenderer(pixelWidth, pixelHeight, fonts));
  r->target_ = MakeSurface(pixelWidth, pixelHeight, r->targetPixels_);
  r->lastFrame_ = MakeSurface(pixelWidth, pixelHeight, r->lastFramePixels_);
  SDL_Renderer* sdl = r->target_ && r->lastFrame_ ? SDL_CreateSoftwareRenderer(r->target_) : nullptr;
  if (!sdl) {
    PlatformLog::Write(LogSeverity::Error, std::string("Offscreen renderer cannot start: ") + SDL_GetError());
    return nullptr;
  }
  r->Attach(sdl);
  return r;
}

SdlOffscreenRenderer::SdlOffscreenRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts)
    : SdlRenderer(pixelWidth, pixelHeight, fonts) {}

SDL_Surface* SdlOffscreenRenderer::MakeSurface(int width, int height, Pixels& pixels) {
  // calloc hands a frame-sized block over as untouched zero pages, where
  // SDL's own surface allocation would write every byte of it now.
  const auto count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  pixels.reset(static_cast<std::uint32_t*>(std::calloc(count, sizeof(std::uint32_t))));
  if (!pixels) {
    SDL_OutOfMemory();
    return nullptr;
  }
  return SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32,
                                            width * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
}

SdlOffscreenRenderer::~SdlOffscreenRenderer() {
  Detach();  // the renderer goes before the surface it draws on
  // SDL does not free pixels it was handed, so this releases the surface alone; the calloc blocks
  // go afterwards with the members targetPixels_ and lastFramePixels_.
  if (target_) SDL_FreeSurface(target_);
  if (lastFrame_) SDL_FreeSurface(lastFrame_);
}

void SdlOffscreenRenderer::FinishFrame() {
  SDL_LockSurface(target_);
  SDL_LockSurface(lastFrame_);
  // MakeSurface gave both surfaces the same size, pitch and format, so one block copy covers every
  // row.
  std::memcpy(lastFrame_->pixels, target_->pixels, static_cast<size_t>(target_->pitch) * target_->h);
  SDL_UnlockSurface(lastFrame_);
  SDL_UnlockSurface(target_);
  hasFrame_ = true;
}

bool SdlOffscreenRenderer::SavePng(const std::filesystem::path& file) {
  if (!hasFrame_) {
    PlatformLog::Write(LogSeverity::Error, "Screenshot " + file.string() + " not written: no frame drawn yet");
    return false;
  }
  std::error_code ec;
  // The error code keeps a failure here from throwing; the result returned is that of the save
  // below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (std::string error; !ImageCodec::SavePng(lastFrame_, file, error)) {
    PlatformLog::Write(LogSeverity::Error, "Screenshot " + file.string() + " not written: " + error);
    return false;
  }
  return true;
}

bool SdlOffscreenRenderer::ReadPixel(int x, int y, Color& out) const {
  if (!hasFrame_ || x < 0 || y < 0 || x >= lastFrame_->w || y >= lastFrame_->h) return false;
  // The pitch is in bytes: on a target 800 pixels wide, pixel (3, 2) starts at 2 * 3200 + 3 * 4 =
  // 6412.
  const auto* row = static_cast<const std::uint8_t*>(lastFrame_->pixels) + static_cast<size_t>(y) * lastFrame_->pitch;
  Uint32 pixel;
  std::memcpy(&pixel, row + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, lastFrame_->format, &r, &g, &b, &a);
  out = {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
  return true;
}

}  // namespace engine
