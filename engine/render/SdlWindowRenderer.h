#pragma once
// The SDL2 back-end with a real window (the desktop front end). Vsync is off:
// the game's own frame loop sets the pace. Each frame is drawn into an
// off-window texture of the requested size and then shown scaled into the
// window (SDL's logical size: a resized window letterboxes the frame, and
// SDL reports mouse positions in frame pixels, so View::ToWorld applies to
// them directly). Two such textures take turns, so a screenshot is always
// the last finished frame.
//
// The front end owns the event loop; this class only draws and presents.

#include <memory>
#include <string>

#include "engine/render/SdlRenderer.h"

namespace engine {

class SdlWindowRenderer final : public SdlRenderer {
 public:
  // Why a window would not be seen, or empty when it would. Without a
  // display SDL falls back to video drivers that draw nowhere ("offscreen",
  // "dummy"); those count as no display unless SDL_VIDEODRIVER asks for
  // them by name (a test or a capture tool may).
  static std::string InvisibleReason();

  // Null (logged) when there is no display or the window cannot be made.
  static std::unique_ptr<SdlWindowRenderer> Create(int pixelWidth, int pixelHeight, const std::string& title,
                                                   FontLibrary* fonts = nullptr);
  ~SdlWindowRenderer() override;

  // Writes the last presented frame; false and logged before the first one.
  bool SavePng(const std::filesystem::path& file) override;
  void Nudge(Vec2 pixels, int frames) override;
  // Frames still to be presented shifted.
  int nudgeFramesLeft() const { return nudgeFrames_; }

  SDL_Window* window() const { return window_; }

 private:
  SdlWindowRenderer(int pixelWidth, int pixelHeight, FontLibrary* fonts);
  void PrepareFrame() override;
  void FinishFrame() override;

  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Texture* frames_[2] = {nullptr, nullptr};
  int drawing_ = 0;  // which of frames_ this frame draws into
  bool hasFrame_ = false;
  int width_;
  int height_;
  Vec2 nudge_{0, 0};
  int nudgeFrames_ = 0;
};

}  // namespace engine
