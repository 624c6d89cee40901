#pragma once
// Chooses the drawing back-end at start. A window that cannot open (no
// display) falls back to the offscreen back-end, and an offscreen one that
// cannot start to the null one, each with a log line, so the game always
// runs.

#include <memory>
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class RendererKind;  // engine/app/Engine.h: Null, Window, Offscreen
class FontLibrary;

// Why a window made now would not be seen (no display), or empty when it
// would; the front end asks before it starts a windowed game.
std::string WindowInvisibleReason();

// fonts (not owned) draws the texts; null gives the renderer its own library.
std::unique_ptr<Renderer> CreateRenderer(RendererKind kind, int pixelWidth, int pixelHeight,
                                         const std::string& title, FontLibrary* fonts = nullptr);

}  // namespace engine
