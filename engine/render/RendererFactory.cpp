/*
 * Tries the back-ends in a fixed order, window, offscreen, null, starting at the requested kind. A
 * Create that returns null lets control drop to the next test, and the last step is not
 * conditional, so callers never receive a null pointer.
 */
#include "engine/render/RendererFactory.h"

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SdlOffscreenRenderer.h"
#include "engine/render/SdlWindowRenderer.h"

namespace engine {

std::string WindowInvisibleReason() { return SdlWindowRenderer::InvisibleReason(); }

std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, int pixelWidth, int pixelHeight,
                                         const std::string& title, FontLibrary* fonts) {
  // One bad dimension replaces both: 0x800 becomes 540x960, not 540x800.
  if (pixelWidth <= 0 || pixelHeight <= 0) {
    PlatformLog::Write(LogSeverity::Error, "Renderer size " + std::to_string(pixelWidth) + "x" +
                                               std::to_string(pixelHeight) + " is empty; using 540x960");
    pixelWidth = 540;
    pixelHeight = 960;
  }
  if (kind == RendererKind::Window) {
    if (auto window = SdlWindowRenderer::Create(pixelWidth, pixelHeight, title, fonts)) return window;
    PlatformLog::Write(LogSeverity::Warning, "No window: drawing offscreen instead");
    // Changing kind makes the next test true after a failed window; a Null request matches neither
    // test and goes straight to the end.
    kind = RendererKind::Offscreen;
  }
  if (kind == RendererKind::Offscreen) {
    if (auto offscreen = SdlOffscreenRenderer::Create(pixelWidth, pixelHeight, fonts)) return offscreen;
    PlatformLog::Write(LogSeverity::Warning, "No offscreen renderer: running without drawing");
  }
  return std::make_unique<NullRenderer>(pixelWidth, pixelHeight);
}

}  // namespace engine
