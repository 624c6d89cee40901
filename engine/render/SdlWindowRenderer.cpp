/*
 * Shows frames in an SDL window by drawing into one of two textures and then copying that texture
 * to the window. PrepareFrame aims SDL at the texture whose turn it is; FinishFrame presents it,
 * shifted while a nudge runs, and swaps the two. SavePng therefore reads the texture that is not
 * being drawn into. Create builds everything in steps and relies on the destructor to undo a
 * partial start.
 */
#include "engine/render/SdlWindowRenderer.h"

#include <SDL.h>

#include "engine/assets/ImageCodec.h"
#include "engine/log/PlatformLog.h"

namespace engine {

// Starts the video subsystem briefly to learn which driver SDL picks, then stops it again. SDL
// counts these starts, so one already running elsewhere stays up.
std::string SdlWindowRenderer::InvisibleReason() {
  if (const char* asked = SDL_getenv("SDL_VIDEODRIVER"); asked && *asked) return {};
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return std::string("no display to open a window on (") + SDL_GetError() + ")";
  const char* current = SDL_GetCurrentVideoDriver();
  const std::string driver = current ? current : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (driver == "offscreen" || driver == "dummy" || driver.empty())
    return "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY leads to one)";
  return {};
}

std::unique_ptr<SdlWindowRenderer> SdlWindowRenderer::Create(int pixelWidth, int pixelHeight,
                                                             const std::string& title, FontLibrary* fonts) {
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    PlatformLog::Write(LogSeverity::Error, "Window renderer needs a size, got " + std::to_string(pixelWidth) + "x" +
                                               std::to_string(pixelHeight));
    return nullptr;
  }
  // Owned from here on, so each early return below runs the destructor, which skips the window,
  // frames and video start that were not reached.
  std::unique_ptr<SdlWindowRenderer> r(new SdlWindowRenderer(pixelWidth, pixelHeight, fonts));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    PlatformLog::Write(LogSeverity::Error, std::string("Window renderer: no display: ") + SDL_GetError());
    return nullptr;
  }
  // Set only after a successful start, so the destructor's SDL_QuitSubSystem is paired with this
  // SDL_InitSubSystem.
  r->videoStarted_ = true;
  r->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pixelWidth,
                                pixelHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!r->window_) {
    PlatformLog::Write(LogSeverity::Error, std::string("Window renderer: window not made: ") + SDL_GetError());
    return nullptr;
  }
  // SDL reads this hint when a renderer is created, so it has to be set before that.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_Renderer* sdl = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!sdl) sdl = SDL_CreateRenderer(r->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl) {
    PlatformLog::Write(LogSeverity::Error, std::string("Window renderer: no SDL renderer: ") + SDL_GetError());
    return nullptr;
  }
  r->Attach(sdl);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl, &info) == 0)
    PlatformLog::Write(LogSeverity::Info, std::string("Window drawn by SDL's \"") + info.name + "\" renderer");
  SDL_RenderSetLogicalSize(sdl, pixelWidth, pixelHeight);
  for (SDL_Texture*& frame : r->frames_) {
    frame = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, pixelWidth, pixelHeight);
    if (!frame) {
      PlatformLog::Write(LogSeverity::Error, std::string("Window renderer: no frame texture: ") + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);  // smooth when the window is resized
  }
  return r;
}

SdlWindowRenderer::SdlWindowRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts)
    : SdlRenderer(pixelWidth, pixelHeight, fonts), width_(pixelWidth), height_(pixelHeight) {}

SdlWindowRenderer::~SdlWindowRenderer() {
  // Frames go before Detach, because SDL destroys a renderer's textures with it and the pointers
  // here would then be stale.
  for (SDL_Texture* frame : frames_)
    if (frame) SDL_DestroyTexture(frame);
  Detach();  // the renderer goes before its window
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowRenderer::PrepareFrame() { SDL_SetRenderTarget(sdl(), frames_[drawing_]); }

void SdlWindowRenderer::FinishFrame() {
  SDL_Renderer* r = sdl();
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  if (nudgeFrames_ > 0) {
    // Alternate sides frame by frame, so the shake ends where it began.
    const float side = nudgeFrames_ % 2 == 0 ? 1.f : -1.f;
    // With nudge_.x at 4 and three frames left, x runs -4, 4, -4, and then the frame sits
    // unshifted. The casts drop fractions, so a shift under one pixel does not show.
    const SDL_Rect shifted{static_cast<int>(nudge_.x * side), static_cast<int>(nudge_.y * side), width_, height_};
    SDL_RenderCopy(r, frames_[drawing_], nullptr, &shifted);
    --nudgeFrames_;
  } else {
    SDL_RenderCopy(r, frames_[drawing_], nullptr, nullptr);
  }
  SDL_RenderPresent(r);
  drawing_ = 1 - drawing_;
  hasFrame_ = true;
}

// Replaces a nudge still running; a count of zero or less ends it.
void SdlWindowRenderer::Nudge(Vec2 pixels, int frames) {
  nudge_ = pixels;
  nudgeFrames_ = frames > 0 ? frames : 0;
}

bool SdlWindowRenderer::SavePng(const std::filesystem::path& file) {
  if (!hasFrame_) {
    PlatformLog::Write(LogSeverity::Error, "Screenshot " + file.string() + " not written: no frame drawn yet");
    return false;
  }
  SDL_Renderer* r = sdl();
  // Put back after the read, so a screenshot taken in the middle of a frame does not redirect the
  // rest of its drawing.
  SDL_Texture* current = SDL_GetRenderTarget(r);
  SDL_SetRenderTarget(r, frames_[1 - drawing_]);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
  SDL_SetRenderTarget(r, current);
  std::string error = ok ? "" : SDL_GetError();
  if (ok) {
    std::error_code ec;
    // ec keeps a file system failure from throwing; it is not examined, and the save below decides
    // the result.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    ok = ImageCodec::SavePng(shot, file, error);
  }
  if (shot) SDL_FreeSurface(shot);
  if (!ok) PlatformLog::Write(LogSeverity::Error, "Screenshot " + file.string() + " not written: " + error);
  return ok;
}

}  // namespace engine
