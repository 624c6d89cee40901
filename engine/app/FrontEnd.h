#pragma once
// The loops that drive an engine: headless (a fixed number of 60 fps frames,
// as fast as the machine goes) and windowed (real time, paced to the target
// frame rate, with the window's events turned into input and application
// events).

#include <cstdint>

namespace engine {

class Engine;

// Runs `frames` frames of 1/60 s, stopping early when a quit is requested.
// Returns the number of frames run.
std::int64_t RunHeadless(Engine& engine, std::int64_t frames);

// Runs until the window is closed or a quit is requested; with maxFrames > 0
// also stops after that many frames. Sends the quit event on the way out.
// Returns false when the engine has no window to drive.
bool RunWindow(Engine& engine, std::int64_t maxFrames = 0);

}  // namespace engine
