// World-space graphics: sprites, lines and particle bursts.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/ui/LineRenderer.h"
#include "engine/ui/ParticleEffect.h"
#include "engine/ui/SpriteRenderer.h"

using namespace engine;

namespace {

class Recorder final : public Renderer {
 public:
  struct Line {
    std::vector<Vec2> points;
    float width;
    Color color;
  };
  std::vector<SpriteQuad> quads;
  std::vector<Line> lines;
  bool IsAvailable() const override { return true; }
  const View& view() const override { return view_; }
  void SetView(const View& v) override { view_ = v; }
  void BeginFrame(Color) override {}
  void DrawSprite(const SpriteQuad& q) override { quads.push_back(q); }
  void DrawText(const TextDraw&) override {}
  void DrawPolyline(std::span<const Vec2> p, float w, Color c) override {
    lines.push_back({{p.begin(), p.end()}, w, c});
  }
  void FillQuad(const Vec2[4], Color) override {}
  void PushClip(const Rect&) override {}
  void PopClip() override {}
  void EndFrame() override {}
  bool SavePng(const std::filesystem::path&) override { return false; }

 private:
  View view_;
};

template <class G>
Recorder DrawOf(const G& graphic, float alpha = 1) {
  Recorder r;
  DrawContext context{r, alpha};
  graphic.Draw(context);
  return r;
}

TEST(UiWorldGraphicsTest, SpriteRendererDrawsAroundThePivotAtItsPixelsPerUnit) {
  Scene scene;
  GameObject& dot = scene.CreateObject("Dot");
  dot.transform().SetLocalPosition({10, 20, 0});
  auto sprite = std::make_shared<Sprite>();
  sprite->region = {0, 0, 200, 100};
  sprite->pivot = {0, 0.5f};
  SpriteRenderer& renderer = dot.AddComponent<SpriteRenderer>();
  EXPECT_FALSE(renderer.raycastTarget());
  renderer.SetSprite(sprite);
  renderer.SetPixelsPerUnit(100);

  Recorder r = DrawOf(renderer);
  ASSERT_EQ(r.quads.size(), 1u);
  EXPECT_EQ(r.quads[0].corners[0], (Vec2{10, 19.5f}));
  EXPECT_EQ(r.quads[0].corners[2], (Vec2{12, 20.5f}));

  renderer.SetFlipX(true);  // mirrored about the pivot
  r = DrawOf(renderer);
  EXPECT_EQ(r.quads[0].corners[2], (Vec2{8, 20.5f}));
}

TEST(UiWorldGraphicsTest, LineRendererRunsWidthAndColourAlongTheLine) {
  Scene scene;
  GameObject& line = scene.CreateObject("Line");
  LineRenderer& renderer = line.AddComponent<LineRenderer>();
  EXPECT_TRUE(DrawOf(renderer).lines.empty());  // fewer than two points draw nothing

  renderer.SetPositions({{0, 0}, {10, 0}, {10, 30}});
  renderer.SetWidth(0.15f, 0.15f);
  renderer.SetColors({1, 0, 0, 1}, {1, 0, 0, 1});
  Recorder r = DrawOf(renderer, 0.5f);
  ASSERT_EQ(r.lines.size(), 1u);  // uniform: one polyline
  EXPECT_EQ(r.lines[0].points.size(), 3u);
  EXPECT_FLOAT_EQ(r.lines[0].color.a, 0.5f);

  renderer.SetWidth(0, 4);
  renderer.SetColors({0, 0, 0, 1}, {1, 1, 1, 1});
  r = DrawOf(renderer);
  ASSERT_EQ(r.lines.size(), 2u);
  EXPECT_FLOAT_EQ(r.lines[0].width, 0.5f);  // middle of the first segment: 5 of 40 units along
  EXPECT_FLOAT_EQ(r.lines[1].width, 2.5f);  // middle of the second: 25 of 40
  EXPECT_FLOAT_EQ(r.lines[1].color.r, 0.625f);

  // Local points follow the object.
  renderer.SetUseWorldSpace(false);
  line.transform().SetLocalPosition({100, 0, 0});
  EXPECT_EQ(renderer.WorldPoints()[1], (Vec2{110, 0}));

  renderer.SetPosition(5, {1, 1});  // outside the list: ignored
  EXPECT_EQ(renderer.positionCount(), 3);
}

TEST(UiWorldGraphicsTest, ParticleBurstsRepeatExactlyAfterARestart) {
  Scene scene;
  GameObject& object = scene.CreateObject("Money");
  object.SetActive(false);
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.SetCount(12);
  effect.SetLifetime(1);
  effect.SetGravity(100);
  effect.SetSeed(7);

  object.SetActive(true);  // plays on becoming active
  ASSERT_TRUE(effect.isPlaying());
  ASSERT_EQ(effect.particles().size(), 12u);
  effect.Simulate(0.5f);
  const std::vector<ParticleEffect::Particle> first = effect.particles();
  bool spread = false;
  for (const auto& p : first) spread = spread || (p.position - first[0].position).Length() > 1;
  EXPECT_TRUE(spread);

  effect.Play();  // already playing: nothing new
  EXPECT_EQ(effect.particles().size(), 12u);

  // Deactivate, activate, play: the same burst again.
  object.SetActive(false);
  EXPECT_TRUE(effect.particles().empty());
  object.SetActive(true);
  effect.Play();
  effect.Simulate(0.5f);
  ASSERT_EQ(effect.particles().size(), first.size());
  for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(effect.particles()[i].position, first[i].position);

  // Particles draw fading out, and the effect ends with its last particle.
  Recorder r = DrawOf(effect);
  ASSERT_EQ(r.quads.size(), 12u);
  EXPECT_FLOAT_EQ(r.quads[0].tint.a, 0.5f);
  effect.Simulate(0.6f);
  EXPECT_TRUE(effect.particles().empty());
  EXPECT_FALSE(effect.isPlaying());

  // Looping bursts keep coming until stopped.
  effect.SetLoop(true);
  effect.SetDuration(0.25f);
  effect.Restart();
  effect.Simulate(0.3f);
  EXPECT_EQ(effect.particles().size(), 24u);
  effect.Stop();
  EXPECT_TRUE(effect.particles().empty());
  EXPECT_FALSE(effect.isPlaying());
}

}  // namespace
