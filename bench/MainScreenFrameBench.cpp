// A frame of the game as the player sees it, drawn: the real game's main
// screen (bench::GameSession) at 540x960 pixels with the reels turning, one
// engine frame plus its drawing per iteration. Only frames with a reel
// turning are timed; between spins the bot (bench::SpinBot) starts the next
// one untimed.
//
// BM_MainScreenFrameDrawnOffscreen draws through the offscreen software
// renderer (goal: under 4 ms a frame). BM_MainScreenFrameDrawnInAWindow
// draws through the window renderer and presents, shown beside it; without a
// display SDL opens the window on its own offscreen video driver, and when
// no window can be opened at all the benchmark reports an error.

#include <benchmark/benchmark.h>

#include "GameSession.h"
#include "engine/render/SdlWindowRenderer.h"

namespace {

// Frames until a reel turns again; false when no spin could start.
bool UntilTheReelsTurn(bench::GameSession& game, bench::SpinBot& bot) {
  for (int frame = 0; frame < 60 * 60; ++frame) {
    if (game.AnyReelTurning()) return true;
    bot.Act();
    game.Frame();
  }
  return false;
}

// The screen drawn once, untimed: the first drawing decodes and uploads
// every picture the screen shows (the frames before it were run without
// drawing), a cost of opening the screen, not of each frame.
void FirstDrawing(bench::GameSession& game) { game.engine().DrawNow(); }

void DrawnFrames(benchmark::State& state, engine::RendererKind kind) {
  bench::GameSession game("slots-drawn-frame-bench", kind);
  if (kind == engine::RendererKind::Window && !dynamic_cast<engine::SdlWindowRenderer*>(&game.engine().renderer())) {
    state.SkipWithError("no window could be opened (no display; try xvfb-run)");
    return;
  }
  if (!game.engine().renderer().IsAvailable()) {
    state.SkipWithError("no renderer to draw with");
    return;
  }
  if (!game.ReachMainScreen()) {
    state.SkipWithError("the main screen did not open");
    return;
  }
  bench::SpinBot bot(game);
  long long spins = 0;
  FirstDrawing(game);
  for (auto _ : state) {
    if (!game.AnyReelTurning()) {
      state.PauseTiming();
      const bool turning = UntilTheReelsTurn(game, bot);
      ++spins;
      state.ResumeTiming();
      if (!turning) {
        state.SkipWithError("the bot could not spin");
        return;
      }
    }
    game.Frame();
    game.engine().DrawNow();
  }
  const engine::View& view = game.engine().renderer().view();
  state.counters["width_px"] = view.pixelWidth;
  state.counters["height_px"] = view.pixelHeight;
  state.counters["spins"] = static_cast<double>(spins);
}

void BM_MainScreenFrameDrawnOffscreen(benchmark::State& state) { DrawnFrames(state, engine::RendererKind::Offscreen); }
BENCHMARK(BM_MainScreenFrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

void BM_MainScreenFrameDrawnInAWindow(benchmark::State& state) { DrawnFrames(state, engine::RendererKind::Window); }
BENCHMARK(BM_MainScreenFrameDrawnInAWindow)->Unit(benchmark::kMillisecond);

// The main screen idle with the reel frame's light sweeping over it (the
// frame drawn again, additively, in the light's band): the offscreen
// renderer, beside the spinning frames above.
void BM_MainScreenIdleLitFrameDrawnOffscreen(benchmark::State& state) {
  bench::GameSession game("slots-idle-frame-bench", engine::RendererKind::Offscreen);
  if (!game.engine().renderer().IsAvailable()) {
    state.SkipWithError("no renderer to draw with");
    return;
  }
  if (!game.ReachMainScreen()) {
    state.SkipWithError("the main screen did not open");
    return;
  }
  for (int frame = 0; frame < 60 * 10 && !(game.Slot() && game.Slot()->IsLightFlashing()); ++frame) game.Frame();
  if (!game.Slot() || !game.Slot()->IsLightFlashing()) {
    state.SkipWithError("the idle light did not come on");
    return;
  }
  FirstDrawing(game);
  for (auto _ : state) {
    game.Frame();
    game.engine().DrawNow();
  }
}
BENCHMARK(BM_MainScreenIdleLitFrameDrawnOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
