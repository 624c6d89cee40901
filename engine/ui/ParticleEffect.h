#pragma once
// A burst of simple particles (a money shower, a firework band).
//
// Play() emits `count` particles at once from the object's position; each
// flies in a direction within `spread` degrees around `direction` (90 = up)
// at a speed between speed x (1 - speedVariation) and speed, falls with
// `gravity` (units per second squared), and lives `lifetime` seconds while
// its size runs from startSize to endSize and its colour from startColor to
// endColor (by default fading out). Particles live in the object's local
// space, so they move with it. With `loop` a new burst follows every
// `duration` seconds (default: the lifetime) until Stop().
//
// Deterministic: every Play() after a stop starts the random stream again
// from `seed`, so a restarted effect repeats the same burst exactly.
//
// Play() does nothing while the effect plays; Restart() is Stop() then
// Play(). Stop() ends the effect and removes its particles. With playOnAwake
// (default) the effect restarts whenever its object becomes active; it stops
// when deactivated. The effect counts as playing until its last particle has
// gone. Time is the scaled game time unless useUnscaledTime is set.
//
// Template type "ParticleEffect": "count", "lifetime", "speed",
// "speedVariation", "direction", "spread", "gravity", "startSize",
// "endSize", "startColor", "endColor", "sprite" ("atlas/name"; without one
// the particles are plain squares), "seed", "playOnAwake", "loop",
// "duration", "useUnscaledTime", plus the sorted graphic properties.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/SortedGraphic.h"
#include "engine/ui/SpriteReference.h"

namespace engine {

class ParticleEffect : public SortedGraphic {
 public:
  struct Particle {
    Vec2 position;  // local space
    Vec2 velocity;
    float age = 0;
  };

  std::string_view TypeName() const override { return "ParticleEffect"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  void Play();
  void Stop();
  void Restart();
  bool isPlaying() const { return playing_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Moves the effect on by dt seconds (Update calls it with the frame time).
  void Simulate(float dt);

  int count() const { return count_; }
  void SetCount(int count) { count_ = count < 0 ? 0 : count; }
  float lifetime() const { return lifetime_; }
  void SetLifetime(float seconds) { lifetime_ = seconds; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  float speedVariation() const { return speedVariation_; }
  void SetSpeedVariation(float v) { speedVariation_ = Clamp01(v); }
  float direction() const { return direction_; }
  void SetDirection(float degrees) { direction_ = degrees; }
  float spread() const { return spread_; }
  void SetSpread(float degrees) { spread_ = degrees; }
  float gravity() const { return gravity_; }
  void SetGravity(float g) { gravity_ = g; }
  void SetSizes(float start, float end) {
    startSize_ = start;
    endSize_ = end;
  }
  void SetColors(Color start, Color end) {
    startColor_ = start;
    endColor_ = end;
  }
  std::uint32_t seed() const { return seed_; }
  void SetSeed(std::uint32_t seed) { seed_ = seed; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  bool loop() const { return loop_; }
  void SetLoop(bool on) { loop_ = on; }
  float duration() const { return duration_ > 0 ? duration_ : lifetime_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  void SetSprite(std::shared_ptr<const Sprite> sprite, std::string_view address = {}) {
    sprite_.Set(std::move(sprite), address);
  }
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_.sprite(); }

  void Draw(DrawContext& context) const override;

 protected:
  void Awake() override { sprite_.ResolvePending(); }
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  // Leaves the frame's list while stopped with no particles; Play brings it back.
  void Update() final;

 private:
  void Burst();
  float NextUnit();  // uniform in [0, 1)

  int count_ = 20;
  float lifetime_ = 1;
  float speed_ = 200;
  float speedVariation_ = 0.5f;
  float direction_ = 90;
  float spread_ = 360;
  float gravity_ = 0;
  float startSize_ = 32;
  float endSize_ = 32;
  Color startColor_ = Color::White();
  Color endColor_ = {1, 1, 1, 0};
  std::uint32_t seed_ = 1;
  bool playOnAwake_ = true;
  bool loop_ = false;
  float duration_ = 0;
  bool useUnscaledTime_ = false;
  SpriteReference sprite_;

  bool playing_ = false;
  float sinceBurst_ = 0;
  std::uint64_t state_ = 0;
  std::vector<Particle> particles_;
};

}  // namespace engine
