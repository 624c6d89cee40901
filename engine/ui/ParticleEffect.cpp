/*
 * Runs a burst of particles from a seeded random stream and draws each one as a tinted square.
 * Play seeds the stream and calls Burst to fill particles_. Update then passes the frame time to
 * Simulate, which ages, moves and removes particles and starts the next burst of a looping effect.
 * Draw only reads the list and works out size and colour from each particle's age. Playing ends
 * either through Stop, which clears the list, or in Simulate once the list is empty, so a new Play
 * starts with no old particles.
 */
#include "engine/ui/ParticleEffect.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/QuadDrawing.h"

namespace engine {
namespace {
constexpr float kDegrees = 3.14159265358979f / 180.f;
}  // namespace

void ParticleEffect::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadSortedProperties(props, errors);
  JsonFields f(props, errors);
  // Read into a local so that the value goes through SetCount, which turns a negative count into
  // 0. speedVariation takes the same route to be clamped to 0..1.
  if (int n = count_; f.Read("count", n)) SetCount(n);
  f.Read("lifetime", lifetime_);
  f.Read("speed", speed_);
  if (float v = speedVariation_; f.Read("speedVariation", v)) SetSpeedVariation(v);
  f.Read("direction", direction_);
  f.Read("spread", spread_);
  f.Read("gravity", gravity_);
  f.Read("startSize", startSize_);
  f.Read("endSize", endSize_);
  f.Read("startColor", startColor_);
  f.Read("endColor", endColor_);
  sprite_.Read(props, "sprite", errors);
  // The seed travels through JSON as a signed int. Seeds above the int range are written as
  // negative numbers and convert back to the same value: 4294967295 is saved as -1.
  if (int s = static_cast<int>(seed_); f.Read("seed", s)) seed_ = static_cast<std::uint32_t>(s);
  f.Read("playOnAwake", playOnAwake_);
  f.Read("loop", loop_);
  f.Read("duration", duration_);
  f.Read("useUnscaledTime", useUnscaledTime_);
  f.ReportUnknown({"color",   "raycastTarget",  "sortingLayerID", "sortingOrder", "count",   "lifetime",
                   "speed",   "speedVariation", "direction",      "spread",       "gravity", "startSize",
                   "endSize", "startColor",     "endColor",       "sprite",       "seed",    "playOnAwake",
                   "loop",    "duration",       "useUnscaledTime"});
}

void ParticleEffect::WriteProperties(nlohmann::json& props) const {
  WriteSortedProperties(props);
  props["count"] = count_;
  props["lifetime"] = lifetime_;
  props["speed"] = speed_;
  props["speedVariation"] = speedVariation_;
  props["direction"] = direction_;
  props["spread"] = spread_;
  props["gravity"] = gravity_;
  props["startSize"] = startSize_;
  props["endSize"] = endSize_;
  props["startColor"] = {startColor_.r, startColor_.g, startColor_.b, startColor_.a};
  props["endColor"] = {endColor_.r, endColor_.g, endColor_.b, endColor_.a};
  sprite_.Write(props, "sprite");
  props["seed"] = static_cast<int>(seed_);
  props["playOnAwake"] = playOnAwake_;
  props["loop"] = loop_;
  props["duration"] = duration_;
  props["useUnscaledTime"] = useUnscaledTime_;
}

void ParticleEffect::Play() {
  if (playing_) return;
  playing_ = true;
  // Update marks the component idle once the effect has ended, so it has to be woken here for the
  // new burst to move.
  SetUpdateIdle(false);
  // splitmix-style scramble of the seed, never zero for xorshift.
  state_ = (static_cast<std::uint64_t>(seed_) + 1) * 0x9E3779B97F4A7C15ull;
  if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
  Burst();
}

void ParticleEffect::Stop() {
  playing_ = false;
  particles_.clear();
  sinceBurst_ = 0;
}

void ParticleEffect::Restart() {
  Stop();
  Play();
}

void ParticleEffect::OnEnable() {
  if (playOnAwake_) Restart();
}

// The state must not be zero, since shifts and xors would keep it zero for good. The top 24 bits
// of the product are divided by 2^24; a float holds 24 bits exactly, so the result cannot round up
// to 1.
float ParticleEffect::NextUnit() {
  // xorshift64*: small, fast and the same on every platform.
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  const std::uint64_t r = state_ * 0x2545F4914F6CDD1Dull;
  return static_cast<float>(r >> 40) / static_cast<float>(1ull << 24);
}

void ParticleEffect::Burst() {
  sinceBurst_ = 0;
  // Each particle draws two numbers, angle first and then speed. Changing that order or adding a
  // draw changes what a given seed produces. With direction 90 and spread 360 the angles run from
  // -90 to 270 degrees; with speed 200 and variation 0.5 the speeds lie between 100 and 200. New
  // particles are appended, so those of an earlier burst fly on.
  for (int i = 0; i < count_; ++i) {
    const float angle = (direction_ + (NextUnit() - 0.5f) * spread_) * kDegrees;
    const float speed = speed_ * (1 - speedVariation_ * NextUnit());
    particles_.push_back({{0, 0}, {std::cos(angle) * speed, std::sin(angle) * speed}, 0});
  }
}

void ParticleEffect::Simulate(float dt) {
  if (dt <= 0 || (!playing_ && particles_.empty())) return;
  // Velocity changes before position, so the gravity of this step already counts in its movement.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= gravity_ * dt;
    p.position += p.velocity * dt;
  }
  // Expired particles go before a new burst is added, so the new ones start at age 0 and first
  // move in the next step.
  std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime_; });
  sinceBurst_ += dt;
  // At most one burst starts per call, and Burst resets the timer to 0 without carrying time over:
  // a step of 2.5 seconds with a duration of 1 gives one burst, not two.
  if (playing_ && loop_ && sinceBurst_ >= duration()) Burst();
  // A looping effect keeps playing through the gap when its duration is longer than the lifetime.
  if (playing_ && !loop_ && particles_.empty()) playing_ = false;
}

void ParticleEffect::Update() {
  if (!Engine::HasCurrent()) return;
  const Time& time = Engine::Current().time();
  Simulate(useUnscaledTime_ ? time.unscaledDeltaTime() : time.deltaTime());
  // Stopped with nothing left to show, it has nothing to simulate until played.
  if (!playing_ && particles_.empty()) SetUpdateIdle(true);
}

void ParticleEffect::Draw(DrawContext& context) const {
  if (particles_.empty()) return;
  const Color tint = Faded(color_, context.alpha);
  if (tint.a <= 0) return;
  const Affine2 toWorld = transform().LocalToWorld();
  const Texture* texture = sprite() ? sprite()->texture.get() : nullptr;
  const Rect uv = sprite() ? sprite()->region : Rect{};
  for (const Particle& p : particles_) {
    // A lifetime of 0 or less counts as fully aged, which avoids the division. At age 0.25 of
    // lifetime 1, sizes 32 to 16 give 28.
    const float t = lifetime_ > 0 ? Clamp01(p.age / lifetime_) : 1;
    const float size = startSize_ + (endSize_ - startSize_) * t;
    const Color c = Color::Multiply(Color::Lerp(startColor_, endColor_, t), tint);
    if (c.a <= 0 || size <= 0) continue;
    const Rect quad{p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size};
    DrawLocalQuad(context.renderer, toWorld, quad, texture, uv, c);
  }
}

}  // namespace engine
