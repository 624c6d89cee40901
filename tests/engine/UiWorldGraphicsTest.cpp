// World-space graphics: sprites, lines and particle bursts.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/assets/Material.h"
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
  std::vector<Rect> clips;  // pushed, in order
  int clipDepth = 0;
  std::vector<int> quadClipDepths;  // clips in force at each quad
  bool IsAvailable() const override { return true; }
  const View& view() const override { return view_; }
  void SetView(const View& v) override { view_ = v; }
  void BeginFrame(Color) override {}
  void DrawSprite(const SpriteQuad& q) override {
    quads.push_back(q);
    quadClipDepths.push_back(clipDepth);
  }
  void DrawText(const TextDraw&) override {}
  void DrawPolyline(std::span<const Vec2> p, float w, Color c) override {
    lines.push_back({{p.begin(), p.end()}, w, c});
  }
  void FillQuad(const Vec2[4], Color) override {}
  void PushClip(const Rect& r) override {
    clips.push_back(r);
    ++clipDepth;
  }
  void PopClip() override { --clipDepth; }
  void EndFrame() override {}
  bool SavePng(const std::filesystem::path&) override { return false; }

 private:
  View view_;
};

template <class G>
Recorder DrawOf(const G& graphic, float alpha = 1, double time = 0) {
  Recorder r;
  DrawContext context{r, alpha, time};
  graphic.Draw(context);
  return r;
}

// A sprite with the sweep material is drawn plain, then again additively in
// each lit strip of the band, clipped to that strip inside the sprite; out
// of the band's crossing it is drawn plain only.
TEST(UiWorldGraphicsTest, SpriteRendererWithAMaterialIsLitInsideTheBand) {
  Scene scene;
  GameObject& dot = scene.CreateObject("Dot");
  auto sprite = std::make_shared<Sprite>();
  sprite->region = {0, 0, 200, 100};
  SpriteRenderer& renderer = dot.AddComponent<SpriteRenderer>();
  renderer.SetSprite(sprite);
  renderer.SetColor({1, 1, 1, 0.5f});
  std::vector<std::string> errors;
  renderer.SetMaterial(Material::FromJson(
      "sweep", nlohmann::json::parse(R"({"effect": "sweep", "color": [1, 0.5, 0, 1], "bandWidth": 0.5, "sweepSeconds": 1, "period": 2})"),
      errors));
  ASSERT_TRUE(renderer.material());

  const Recorder lit = DrawOf(renderer, 1, 0.5);
  ASSERT_GE(lit.quads.size(), 2u);
  EXPECT_EQ(lit.quads[0].blend, BlendMode::Alpha);
  EXPECT_EQ(lit.quadClipDepths[0], 0);
  EXPECT_EQ(lit.clips.size(), lit.quads.size() - 1);
  EXPECT_EQ(lit.clipDepth, 0) << "every clip is popped";
  const Rect bounds = renderer.LocalBounds();
  for (size_t i = 1; i < lit.quads.size(); ++i) {
    EXPECT_EQ(lit.quads[i].blend, BlendMode::Additive);
    EXPECT_EQ(lit.quadClipDepths[i], 1);
    EXPECT_EQ(lit.quads[i].corners[0], lit.quads[0].corners[0]) << "the whole sprite again, cut by the clip";
    // The light's colour times the sprite's, its strength on the sprite's alpha.
    EXPECT_FLOAT_EQ(lit.quads[i].tint.g, 0.5f);
    EXPECT_FLOAT_EQ(lit.quads[i].tint.b, 0);
    EXPECT_GT(lit.quads[i].tint.a, 0);
    EXPECT_LE(lit.quads[i].tint.a, 0.5f);
    const Rect& clip = lit.clips[i - 1];
    EXPECT_GE(clip.x, bounds.x - 1e-3f);
    EXPECT_LE(clip.Max().x, bounds.Max().x + 1e-3f);
    EXPECT_FLOAT_EQ(clip.height, bounds.height);
  }
  EXPECT_EQ(DrawOf(renderer, 1, 1.5).quads.size(), 1u) << "between crossings";
  renderer.SetMaterial(nullptr);
  EXPECT_EQ(DrawOf(renderer, 1, 0.5).quads.size(), 1u) << "material off";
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

// A stopped effect with no particles leaves the frame's list; played again
// by something earlier in the frame, it moves on in that same frame, as it
// did when it stayed on the list.
class ParticleFrameTest : public engine::testing::EngineTest {};

TEST_F(ParticleFrameTest, AnEffectPlayedAfterIdlingMovesOnInTheSameFrames) {
  struct Player : Behaviour {
    ParticleEffect* play = nullptr;
    std::string_view TypeName() const override { return "Player"; }
    void Update() override {
      if (ParticleEffect* e = std::exchange(play, nullptr)) e->Play();
    }
  };
  GameObject& object = scene().CreateObject("Shower");
  Player& player = object.AddComponent<Player>();
  ParticleEffect& effect = object.AddComponent<ParticleEffect>();
  effect.SetCount(3);
  effect.SetLifetime(0.1f);
  const size_t listed = scene().UpdateListSize();
  Frames(12);  // the burst ends; the stopped effect leaves the list
  ASSERT_FALSE(effect.isPlaying());
  EXPECT_EQ(scene().UpdateListSize(), listed - 1);

  player.play = &effect;
  Frames(1, 0.025f);
  ASSERT_EQ(effect.particles().size(), 3u);
  EXPECT_FLOAT_EQ(effect.particles()[0].age, 0.025f) << "played and moved on in the same frame";
  Frames(1, 0.025f);
  EXPECT_FLOAT_EQ(effect.particles()[0].age, 0.05f) << "once a frame";

  // Played between frames: the next frame moves it on.
  Frames(12);
  ASSERT_FALSE(effect.isPlaying());
  effect.Play();
  Frames(1, 0.025f);
  EXPECT_FLOAT_EQ(effect.particles()[0].age, 0.025f);
}

}  // namespace
