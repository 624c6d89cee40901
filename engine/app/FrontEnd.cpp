/*
 * Feeds an Engine with frames and window events. RunHeadless only counts frames of fixed length,
 * while RunWindow repeats one cycle: drain the SDL event queue through Dispatch, match SDL text
 * entry to the focused field, run a frame with the measured time, then sleep for what is left of
 * the frame. Both loops watch the engine's quit flag, which Dispatch sets when the window is
 * closed.
 */
#include "engine/app/FrontEnd.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/SdlWindowRenderer.h"

namespace engine {

// A count of zero or less runs nothing and returns 0.
std::int64_t RunHeadless(Engine& engine, std::int64_t frames) {
  std::int64_t run = 0;
  while (run < frames && !engine.quitRequested()) {
    engine.RunFrame(1.f / 60.f);
    ++run;
  }
  return run;
}

namespace {

// Turns one window event into pointer, text and application events.
void Dispatch(Engine& engine, const SDL_Event& event, const View& view) {
  Input& input = engine.input();
  switch (event.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      // Only the left button acts as the pointer; positions go from window to world coordinates
      // before Input sees them.
      if (event.button.button == SDL_BUTTON_LEFT)
        input.PointerDown(view.ToWorld({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        input.PointerUp(view.ToWorld({static_cast<float>(event.button.x), static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      input.PointerMove(view.ToWorld({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_TEXTINPUT:
      input.TypeText(event.text.text);
      break;
    case SDL_KEYDOWN:
      // Backspace and Enter are taken from key events because SDL_TEXTINPUT carries only typed
      // characters.
      if (event.key.keysym.sym == SDLK_BACKSPACE) input.Backspace();
      if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) input.Submit();
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.NotifyFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.NotifyFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: engine.NotifyPause(true); break;
        case SDL_WINDOWEVENT_RESTORED: engine.NotifyPause(false); break;
        default: break;
      }
      break;
    default:
      break;
  }
}

}  // namespace

bool RunWindow(Engine& engine, std::int64_t maxFrames) {
  auto* window = dynamic_cast<SdlWindowRenderer*>(&engine.renderer());
  if (!window || !window->window()) {
    PlatformLog::Write(LogSeverity::Error, "window front end: no window to drive");
    return false;
  }
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  std::int64_t frames = 0;
  bool typing = false;
  while (!engine.quitRequested() && (maxFrames <= 0 || frames < maxFrames)) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Dispatch(engine, event, window->view());
    // A quit found among the events ends the loop before another frame runs.
    if (engine.quitRequested()) break;

    // Text entry follows the focused input field.
    const bool wantsText = engine.input().focusedField() != nullptr;
    if (wantsText != typing) {
      wantsText ? SDL_StartTextInput() : SDL_StopTextInput();
      typing = wantsText;
    }

    const Uint64 now = SDL_GetPerformanceCounter();
    // A long stall (a breakpoint, a dragged window) counts as one slow frame.
    const float dt = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / ticksPerSecond));
    // Taken before the frame, so the next dt includes this frame's work and its sleep.
    last = now;
    engine.RunFrame(dt);
    ++frames;

    // At a target of 50, a frame that took 5 ms leaves 20 - 5 = 15 ms to sleep. The floor of 1
    // keeps a zero or negative target out of the division.
    const int fps = std::max(1, engine.time().targetFrameRate());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / ticksPerSecond;
    const double wait = 1.0 / fps - spent;
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  engine.NotifyQuit();
  return true;
}

}  // namespace engine
