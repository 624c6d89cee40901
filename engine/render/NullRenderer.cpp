/*
 * Gives the headless back-end a view computed from the pixel size, and turns each screenshot
 * request into an error log line and false, writing no image.
 */
#include "engine/render/NullRenderer.h"

#include "engine/log/PlatformLog.h"
#include "engine/render/Canvas.h"

namespace engine {

NullRenderer::NullRenderer(int pixelWidth, int pixelHeight) : view_(Canvas::ViewFor(pixelWidth, pixelHeight)) {}

bool NullRenderer::SavePng(const std::filesystem::path& file) {
  PlatformLog::Write(LogSeverity::Error, "Screenshot " + file.string() +
                                             " not written: renderer not available (headless); use the offscreen renderer");
  return false;
}

}  // namespace engine
