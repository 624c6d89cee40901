// The reel frame (the real picture, at its place on the 540x960 main screen)
// drawn through the offscreen software renderer on its own, plain and with
// the idle light's sweep material at the middle of a crossing: the second
// figure less the first is what the light costs a frame.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlOffscreenRenderer.h"
#include "engine/ui/Image.h"

namespace {

void ReelFrameDrawn(benchmark::State& state, bool lit) {
  engine::AssetDatabase assets({.root = SLOTS_DEFAULT_ASSETS});
  const auto picture = assets.LoadSprite("Menu/reel_frame");
  const auto light = assets.LoadMaterial("SlotLightFlash");
  auto renderer = engine::SdlOffscreenRenderer::Create(540, 960);
  if (!picture || !light || !renderer) {
    state.SkipWithError("no reel frame picture, light material or offscreen renderer");
    return;
  }
  engine::Scene scene;
  engine::GameObject& root = scene.CreateObject("Canvas");
  root.AddComponent<engine::Canvas>();
  engine::GameObject& frame = root.AddChild("LightBg");
  frame.transform().SetSizeDelta({960, 560});
  engine::Image& image = frame.AddComponent<engine::Image>();
  image.SetSprite(picture);
  if (lit) image.SetMaterial(light);
  engine::SceneDrawer::Rules rules;
  // The middle of a crossing: the whole band lies on the frame.
  rules.clock = [&light] { return light->sweepSeconds() * 0.5; };
  engine::SceneDrawer drawer(rules);
  for (auto _ : state) drawer.Draw(scene, *renderer);
  // The light draws from the frame's kept scaled copy: one copy either way.
  state.counters["copies"] = renderer->scaledCopies() ? static_cast<double>(renderer->scaledCopies()->kept()) : -1;
}

void BM_ReelFrameDrawnPlain(benchmark::State& state) { ReelFrameDrawn(state, false); }
BENCHMARK(BM_ReelFrameDrawnPlain)->Unit(benchmark::kMicrosecond);

void BM_ReelFrameDrawnLit(benchmark::State& state) { ReelFrameDrawn(state, true); }
BENCHMARK(BM_ReelFrameDrawnLit)->Unit(benchmark::kMicrosecond);

}  // namespace
