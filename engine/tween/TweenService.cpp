/*
 * Keeps tweens in pooled records and moves them in time. The making calls fill a record and return
 * a handle; Update then steps the running tweens by scaled or real time, and UpdateOne takes a
 * short way inside a cycle or goes through Advance, Forward and Backward, which handle starts,
 * loop ends and rewinds. A sequence drives its nested tweens through RenderSequence with the same
 * functions. Killing only marks a record: Cleanup at the end of Update releases it, so the
 * pointers held by the update loops stay valid. Tweens made during an update wait in pending_
 * until then.
 */
#include "engine/tween/TweenService.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <variant>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/log/PlatformLog.h"

namespace engine {

using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenGetter;
using detail::TweenKind;
using detail::TweenNode;
using detail::TweenSetter;
using detail::TweenValue;
using detail::TweenValueKind;
using detail::Warn;

void detail::Warn(const std::string& text) { PlatformLog::Write(LogSeverity::Warning, "Tween: " + text); }

namespace {

// Infinity works as a clamp bound: an endless tween's time is not cut off, with no special case in
// PlayedTime or Advance.
constexpr double kEndless = std::numeric_limits<double>::infinity();

int Components(TweenValueKind kind) {
  switch (kind) {
    case TweenValueKind::Float:
    case TweenValueKind::Int: return 1;
    case TweenValueKind::Vec2: return 2;
    case TweenValueKind::Vec3: return 3;
    case TweenValueKind::Color: return 4;
  }
  return 1;
}

TweenValue Pack(float x, float y = 0, float z = 0, float w = 0) {
  TweenValue v;
  v.v[0] = x;
  v.v[1] = y;
  v.v[2] = z;
  v.v[3] = w;
  return v;
}

Vec3 AsVec3(const TweenValue& v) { return {v.v[0], v.v[1], v.v[2]}; }


// std::sort does not keep the order of equal elements, so the insertion number has to settle ties:
// a tween and a callback both at 0.2 run as they were added.
bool ItemBefore(const SequenceItem& a, const SequenceItem& b) {
  return a.at < b.at || (a.at == b.at && a.order < b.order);
}

// The length of all of a tween's loops (endless: infinite), as Advance reckons it.
double PlayLength(const TweenNode& node) {
  const double d = node.duration;
  // A cycle without length is counted once even when set to endless, so the result is 0 and not an
  // endless tween that makes no progress.
  const int loops = d > 0 ? node.loops : 1;
  return loops < 0 ? kEndless : d * loops;
}

// Where a started tween stands, past its delay and over all its loops, at an
// elapsed time (as Advance reckons it, from the length kept when it started).
inline double PlayedTime(const TweenNode& node, double elapsed) {
  // Before the delay has passed the result is 0, and after the last loop it stays at the end:
  // delay 0.2 and length 0.5 give 0 at 0.1, 0.3 at 0.5 and 0.5 at 0.9.
  return std::clamp(elapsed - node.delay, 0.0, node.playLength);
}

// Where a sequence's own ease puts its timeline at a place in the cycle
// (Yoyo cycles run it backwards). Every frame of every sequence asks this,
// twice: inlined, as the call would cost more than the sum.
[[gnu::always_inline]] inline double TimelineAt(const TweenNode& sequence, double cyclePos) {
  const double d = sequence.duration;
  if (d <= 0) return 0;
  double u = cyclePos / d;
  // Odd cycles count from the end: with a duration of 2, position 0.5 in cycle 1 gives u = 0.25,
  // then 0.75, and so 1.5 on a Linear timeline.
  if (sequence.loopType == LoopType::Yoyo && (sequence.loop & 1)) u = 1 - u;
  return d * EaseEvaluate(sequence.ease, static_cast<float>(u), sequence.overshoot, sequence.period);
}

}  // namespace

// A component target is also reached through its game object, so that
// killing an element's tweens covers its transform, graphic and the rest.
const void* detail::OwnerKeyOf(const Object* target) {
  // The key is the game object's anchor, the same pointer KillTarget and IsTweening take from the
  // object they are given, so keys compare directly.
  if (const Component* component = AsComponent(target)) return component->gameObject().Anchor().get();
  return nullptr;
}

TweenValue detail::ReadValue(const TweenGetter& get) {
  return std::visit(
      [](const auto& read) -> TweenValue {
        if (!read) return Pack(0);
        const auto v = read();
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, TweenValue>) return v;
        else if constexpr (std::is_same_v<V, Vec2>) return Pack(v.x, v.y);
        else if constexpr (std::is_same_v<V, Vec3>) return Pack(v.x, v.y, v.z);
        else if constexpr (std::is_same_v<V, Color>) return Pack(v.r, v.g, v.b, v.a);
        else return Pack(static_cast<float>(v));  // float, int
      },
      get);
}

// The variant's type picks the conversion back from packed floats. Integers go through lround,
// because a cast would cut 2.9 to 2; here 2.9 is written as 3 and -2.5 as -3.
void detail::WriteValue(const TweenSetter& set, const TweenValue& v) {
  std::visit(
      [&v](const auto& write) {
        if (!write) return;
        using Write = std::decay_t<decltype(write)>;
        if constexpr (std::is_same_v<Write, std::function<void(const TweenValue&)>>) write(v);
        else if constexpr (std::is_same_v<Write, std::function<void(float)>>) write(v.v[0]);
        else if constexpr (std::is_same_v<Write, std::function<void(int)>>) write(static_cast<int>(std::lround(v.v[0])));
        else if constexpr (std::is_same_v<Write, std::function<void(Vec2)>>) write(Vec2{v.v[0], v.v[1]});
        else if constexpr (std::is_same_v<Write, std::function<void(Vec3)>>) write(AsVec3(v));
        else write(Color{v.v[0], v.v[1], v.v[2], v.v[3]});
      },
      set);
}

TweenService::TweenService() : self_(std::make_shared<TweenService*>(this)) {}

TweenService::~TweenService() {
  // Handles read as inactive from here on; no callback runs at shutdown.
  *self_ = nullptr;
}

void TweenService::SetRandomSource(std::function<float()> uniform01) { random_ = std::move(uniform01); }

void TweenService::SetRandomSource(std::mt19937& generator) {
  std::mt19937* g = &generator;
  // Only the generator's address is kept, so it has to live as long as the service draws from it.
  // The top 24 of 32 bits fit a float exactly and are divided by 2^24, which gives 0 up to just
  // below 1.
  random_ = [g] { return static_cast<float>((*g)() >> 8) * (1.f / 16777216.f); };
}

float TweenService::NextRandom() {
  float r = random_ ? random_() : static_cast<float>(ownRandom_() >> 8) * (1.f / 16777216.f);
  // The result has to lie in [0, 1). The negated test also turns NaN from a custom source into 0,
  // and a 1 becomes the largest float below it.
  if (!(r >= 0.f)) r = 0.f;
  if (r >= 1.f) r = std::nextafter(1.f, 0.f);
  return r;
}

// ---------------------------------------------------------------------------
// Pool

TweenNode* TweenService::Resolve(std::uint32_t index, std::uint32_t generation) const {
  if (index >= nodeCount_) return nullptr;
  TweenNode* node = &NodeAt(index);
  // Releasing a record raises its generation, so a handle from its former use no longer matches,
  // even after the record is taken again.
  return node->inUse && node->generation == generation ? node : nullptr;
}

std::uint32_t TweenService::IndexOf(const TweenNode& node) const { return node.self; }

Tween TweenService::HandleOf(std::uint32_t index) const { return Tween(self_, index, NodeAt(index).generation); }

std::uint32_t TweenService::NewNode(TweenKind kind, const Object* target) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    // Records come in blocks so that running tweens sit close together in memory.
    index = nodeCount_++;
    // The mask finds the first index of each block, which needs kBlockSize to be a power of two.
    // Growing blocks_ moves only the owning pointers and not the records, so pointers kept in
    // running_ and in SequenceItem stay valid.
    if ((index & (kBlockSize - 1)) == 0) blocks_.push_back(std::make_unique<TweenNode[]>(kBlockSize));
    NodeAt(index).self = index;
  }
  TweenNode& node = NodeAt(index);
  node.inUse = true;
  node.kind = kind;
  // Value tweens take the service's default; shakes vibrate evenly and
  // sequences play their timeline at its own pace.
  node.ease = kind == TweenKind::Tweener ? defaultEase_ : Ease::Linear;
  if (target) {
    node.target = Weak<Object>(target);
    node.hasTarget = true;
    node.ownerKey = detail::OwnerKeyOf(target);
  }
  (updating_ ? pending_ : running_).push_back(&node);
  dirty_ = true;
  return index;
}

void TweenService::ReleaseNode(std::uint32_t index) {
  TweenNode& node = NodeAt(index);
  if (!node.inUse) return;
  node.inUse = false;
  // A sequence owns its nested tweens: Cleanup drops them from running_ without releasing them, so
  // it is done here.
  for (const SequenceItem& item : node.items)
    if (item.node != kNoTween && NodeAt(item.node).parent == index) ReleaseNode(item.node);
  // Keep the lists' storage for the next tween that takes this record.
  auto items = std::move(node.items);
  auto points = std::move(node.shakePoints);
  items.clear();
  points.clear();
  const std::uint32_t generation = node.generation + 1;
  // Assigning a blank record also destroys its callbacks and what they captured. Index and raised
  // generation are carried over, as they belong to the place in the pool.
  node = TweenNode{};
  node.self = index;
  node.generation = generation;
  node.items = std::move(items);
  node.shakePoints = std::move(points);
  free_.push_back(index);
}

// Packs running_ in place and keeps its order, then adds the tweens that waited. It runs after the
// update loops, because it shifts the entries those loops index and releases records they point
// to.
void TweenService::Cleanup() {
  dirty_ = false;
  size_t kept = 0;
  for (TweenNode* node : running_) {
    if (!node->inUse || node->parent != kNoTween) continue;  // gone, or now part of a sequence
    if (node->killed) {
      ReleaseNode(node->self);
      continue;
    }
    running_[kept++] = node;
  }
  running_.resize(kept);
  for (TweenNode* node : pending_) {
    if (!node->inUse || node->parent != kNoTween) continue;
    if (node->killed) {
      ReleaseNode(node->self);
      continue;
    }
    running_.push_back(node);
  }
  pending_.clear();
}

size_t TweenService::ActiveCount() const {
  size_t count = 0;
  for (std::uint32_t i = 0; i < nodeCount_; ++i) {
    const TweenNode& node = NodeAt(i);
    // Paused tweens and finished ones kept by auto-kill off count; nested ones do not, as they
    // belong to their sequence.
    if (node.inUse && !node.killed && node.parent == kNoTween) ++count;
  }
  return count;
}

// ---------------------------------------------------------------------------
// Making tweens

Tween TweenService::MakeTweener(const Object* target, TweenValueKind kind, TweenValue end, float duration,
                                TweenGetter get, TweenSetter set) {
  // Nothing is read from the target here: StartNode calls the getter once the delay has passed, so
  // the tween begins from the value found then.
  const std::uint32_t index = NewNode(TweenKind::Tweener, target);
  TweenNode& node = NodeAt(index);
  node.valueKind = kind;
  node.end = end;
  node.duration = duration > 0 ? duration : 0;
  node.get = std::move(get);
  node.set = std::move(set);
  return HandleOf(index);
}

Tween TweenService::MakeValue(const Object* target, std::function<float()> get, std::function<void(float)> set,
                              float end, float duration) {
  return MakeTweener(target, TweenValueKind::Float, Pack(end), duration, std::move(get), std::move(set));
}

Tween TweenService::MakeValue(const Object* target, std::function<int()> get, std::function<void(int)> set, int end,
                              float duration) {
  return MakeTweener(target, TweenValueKind::Int, Pack(static_cast<float>(end)), duration, std::move(get),
                     std::move(set));
}

Tween TweenService::MakeValue(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set,
                              Vec2 end, float duration) {
  return MakeTweener(target, TweenValueKind::Vec2, Pack(end.x, end.y), duration, std::move(get), std::move(set));
}

Tween TweenService::MakeValue(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set,
                              Vec3 end, float duration) {
  return MakeTweener(target, TweenValueKind::Vec3, Pack(end.x, end.y, end.z), duration, std::move(get),
                     std::move(set));
}

Tween TweenService::MakeValue(const Object* target, std::function<Color()> get, std::function<void(Color)> set,
                              Color end, float duration) {
  return MakeTweener(target, TweenValueKind::Color, Pack(end.r, end.g, end.b, end.a), duration, std::move(get),
                     std::move(set));
}

// The transform tweens read and write the transform directly: their getter
// and setter hold one pointer, so making them allocates nothing beyond the
// pooled record.
Tween TweenService::Move(RectTransform& t, Vec3 world, float duration) {
  // The lambdas keep a plain pointer that does not hold the transform alive. Passing p as the
  // target as well lets the service check it before writing and kill the tween once it is gone.
  // The transform tweens below work the same way.
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Vec3, Pack(world.x, world.y, world.z), duration,
      [p] {
        const Vec3 v = p->position();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetPosition(AsVec3(v)); });
}

Tween TweenService::MoveX(RectTransform& t, float x, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(x), duration, [p] { return Pack(p->position().x); },
      [p](const TweenValue& v) {
        // The vector is read afresh on each write, so a tween on another axis, such as MoveY, can
        // run at the same time without the two undoing each other.
        Vec3 w = p->position();
        w.x = v.v[0];
        p->SetPosition(w);
      });
}

Tween TweenService::MoveY(RectTransform& t, float y, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(y), duration, [p] { return Pack(p->position().y); },
      [p](const TweenValue& v) {
        Vec3 w = p->position();
        w.y = v.v[0];
        p->SetPosition(w);
      });
}

Tween TweenService::LocalMove(RectTransform& t, Vec3 local, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Vec3, Pack(local.x, local.y, local.z), duration,
      [p] {
        const Vec3 v = p->localPosition();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetLocalPosition(AsVec3(v)); });
}

Tween TweenService::LocalMoveX(RectTransform& t, float x, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(x), duration, [p] { return Pack(p->localPosition().x); },
      [p](const TweenValue& v) {
        Vec3 l = p->localPosition();
        l.x = v.v[0];
        p->SetLocalPosition(l);
      });
}

Tween TweenService::LocalMoveY(RectTransform& t, float y, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(y), duration, [p] { return Pack(p->localPosition().y); },
      [p](const TweenValue& v) {
        Vec3 l = p->localPosition();
        l.y = v.v[0];
        p->SetLocalPosition(l);
      });
}

Tween TweenService::AnchorPos(RectTransform& t, Vec2 anchored, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Vec2, Pack(anchored.x, anchored.y), duration,
      [p] {
        const Vec2 v = p->anchoredPosition();
        return Pack(v.x, v.y);
      },
      [p](const TweenValue& v) { p->SetAnchoredPosition({v.v[0], v.v[1]}); });
}

Tween TweenService::AnchorPosX(RectTransform& t, float x, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(x), duration, [p] { return Pack(p->anchoredPosition().x); },
      [p](const TweenValue& v) { p->SetAnchoredPosition({v.v[0], p->anchoredPosition().y}); });
}

Tween TweenService::AnchorPosY(RectTransform& t, float y, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(y), duration, [p] { return Pack(p->anchoredPosition().y); },
      [p](const TweenValue& v) { p->SetAnchoredPosition({p->anchoredPosition().x, v.v[0]}); });
}

Tween TweenService::Scale(RectTransform& t, Vec3 scale, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Vec3, Pack(scale.x, scale.y, scale.z), duration,
      [p] {
        const Vec3 v = p->localScale();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetLocalScale(AsVec3(v)); });
}

Tween TweenService::Scale(RectTransform& t, float uniform, float duration) {
  return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}

Tween TweenService::ScaleX(RectTransform& t, float x, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(x), duration, [p] { return Pack(p->localScale().x); },
      [p](const TweenValue& v) {
        Vec3 s = p->localScale();
        s.x = v.v[0];
        p->SetLocalScale(s);
      });
}

Tween TweenService::ScaleY(RectTransform& t, float y, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Float, Pack(y), duration, [p] { return Pack(p->localScale().y); },
      [p](const TweenValue& v) {
        Vec3 s = p->localScale();
        s.y = v.v[0];
        p->SetLocalScale(s);
      });
}

Tween TweenService::LocalRotate(RectTransform& t, float zDegrees, float duration) {
  RectTransform* p = &t;
  // Angles are interpolated as plain numbers without wrapping: a reading of 350 and an end value
  // of 10 turn back through 340 degrees, not on by 20.
  return MakeTweener(
      p, TweenValueKind::Float, Pack(zDegrees), duration, [p] { return Pack(p->localEulerAngles().z); },
      [p](const TweenValue& v) {
        Vec3 e = p->localEulerAngles();
        e.z = v.v[0];
        p->SetLocalEulerAngles(e);
      });
}

Tween TweenService::LocalRotate(RectTransform& t, Vec3 euler, float duration) {
  RectTransform* p = &t;
  return MakeTweener(
      p, TweenValueKind::Vec3, Pack(euler.x, euler.y, euler.z), duration,
      [p] {
        const Vec3 v = p->localEulerAngles();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetLocalEulerAngles(AsVec3(v)); });
}

// A shake is a path of offsets drawn once, when it is made: each one points
// roughly back across the start (180 degrees from the last, give or take the
// randomness), the strength fading towards the end when asked, and the last
// offset is zero so that the shake ends exactly where it began.
Tween TweenService::MakeShake(const Object* target, TweenValueKind kind, float duration, Vec3 strength, int vibrato,
                              float randomness, bool fadeOut, std::function<TweenValue()> get,
                              std::function<void(const TweenValue&)> set) {
  const std::uint32_t index = NewNode(TweenKind::Shake, target);
  TweenNode& node = NodeAt(index);
  node.valueKind = kind;
  node.duration = duration > 0 ? duration : 0;
  node.get = std::move(get);
  node.set = std::move(set);
  // At 0 each offset lies straight across from the last; at 180 the next direction can be any.
  randomness = std::clamp(randomness, 0.f, 180.f);
  // At least two points are needed, one offset and the final zero. A vibrato of 10 over 0.5 s
  // gives 5; a vibrato of 1 would give 0 and is raised to 2.
  const int count = std::max(2, static_cast<int>(static_cast<float>(std::max(vibrato, 0)) * node.duration));
  node.shakePoints.resize(static_cast<size_t>(count));
  constexpr float kDegrees = 3.14159265358979f / 180.f;
  float angle = NextRandom() * 360.f;
  for (int i = 0; i < count - 1; ++i) {
    // With 5 points the shares run 1, 0.75, 0.5 and 0.25 before the closing zero. The count is at
    // least 2, so the divisor is not zero.
    const float share = fadeOut ? static_cast<float>(count - 1 - i) / static_cast<float>(count - 1) : 1.f;
    if (i > 0) angle += 180.f + (NextRandom() * 2.f - 1.f) * randomness;
    const float c = std::cos(angle * kDegrees), s = std::sin(angle * kDegrees);
    // x and z share the cosine. Callers with a z strength alone, such as ShakeRotation, swing to
    // both sides through it, because the angle turns by about 180 degrees.
    node.shakePoints[static_cast<size_t>(i)] = Pack(c * strength.x * share, s * strength.y * share,
                                                    c * strength.z * share);
  }
  node.shakePoints.back() = TweenValue{};
  return HandleOf(index);
}

Tween TweenService::ShakePosition(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  return ShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

Tween TweenService::ShakePosition(RectTransform& t, float duration, Vec3 strength, int vibrato, float randomness,
                                  bool fadeOut) {
  RectTransform* p = &t;
  return MakeShake(
      p, TweenValueKind::Vec3, duration, strength, vibrato, randomness, fadeOut,
      [p] {
        const Vec3 v = p->position();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetPosition(AsVec3(v)); });
}

Tween TweenService::ShakeAnchorPos(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                                   bool fadeOut) {
  return ShakeAnchorPos(t, duration, Vec2{strength, strength}, vibrato, randomness, fadeOut);
}

Tween TweenService::ShakeAnchorPos(RectTransform& t, float duration, Vec2 strength, int vibrato, float randomness,
                                   bool fadeOut) {
  RectTransform* p = &t;
  return MakeShake(
      p, TweenValueKind::Vec2, duration, Vec3{strength.x, strength.y, 0}, vibrato, randomness, fadeOut,
      [p] {
        const Vec2 v = p->anchoredPosition();
        return Pack(v.x, v.y);
      },
      [p](const TweenValue& v) { p->SetAnchoredPosition({v.v[0], v.v[1]}); });
}

Tween TweenService::ShakeScale(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                               bool fadeOut) {
  RectTransform* p = &t;
  return MakeShake(
      p, TweenValueKind::Vec3, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut,
      [p] {
        const Vec3 v = p->localScale();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetLocalScale(AsVec3(v)); });
}

Tween TweenService::ShakeRotation(RectTransform& t, float duration, float strength, int vibrato, float randomness,
                                  bool fadeOut) {
  RectTransform* p = &t;
  return MakeShake(
      p, TweenValueKind::Vec3, duration, Vec3{0, 0, strength}, vibrato, randomness, fadeOut,
      [p] {
        const Vec3 v = p->localEulerAngles();
        return Pack(v.x, v.y, v.z);
      },
      [p](const TweenValue& v) { p->SetLocalEulerAngles(AsVec3(v)); });
}

Sequence TweenService::CreateSequence() {
  const std::uint32_t index = NewNode(TweenKind::Sequence, nullptr);
  return Sequence(self_, index, NodeAt(index).generation);
}

// ---------------------------------------------------------------------------
// Playing
//
// Every tween keeps `elapsed` (time since it began, delay included). Advance
// moves it to a new elapsed time: the top level adds the frame's step; a
// sequence sets each nested tween to its own place on the timeline, which may
// also be earlier (a Yoyo sequence on its way back, or a rewind).

void TweenService::Update(float dt, float unscaledDt) {
  if (updating_) {
    Warn("Update called from inside a tween callback; ignored");
    return;
  }
  updating_ = true;
  // Negative or NaN steps become 0, so time does not run backwards here.
  const double scaledStep = dt > 0 ? dt : 0;
  const double realStep = unscaledDt > 0 ? unscaledDt : 0;
  // Scaled tweens first; the unscaled ones met on the way run second.
  unscaledNow_.clear();
  const size_t count = running_.size();  // tweens made meanwhile wait in pending_
  for (size_t i = 0; i < count; ++i) {
    TweenNode& node = *running_[i];
    if (node.unscaled)
      unscaledNow_.push_back(&node);
    else
      UpdateOne(node, scaledStep);
  }
  // The mode is read again because a callback may have changed it since the list was filled. A
  // tween switched to scaled waits for the next update, and one switched to unscaled after its
  // step is not on this list, so neither moves twice.
  for (TweenNode* node : unscaledNow_)
    if (node->unscaled) UpdateOne(*node, realStep);
  updating_ = false;
  if (dirty_) Cleanup();
}

void TweenService::UpdateOne(TweenNode& node, double dt) {
  // Tweens nested or killed since the last Cleanup may still be in running_; they are skipped
  // here.
  if (!node.inUse || node.killed || node.paused || node.complete || node.parent != kNoTween) return;
  if (!TargetAlive(node)) {
    KillNode(node, false);
    return;
  }
  // Most frames of most tweens stay inside the cycle they are in: apply the
  // value straight away (the same as Advance would, without its bookkeeping).
  const double d = node.duration;
  // A tween that still has to start, was rewound, has no length or gets no time needs the
  // bookkeeping, so it does not take this way.
  if (node.kind != TweenKind::Sequence && node.started && !node.fresh && d > 0 && dt > 0) {
    const double t = node.elapsed + dt - node.delay;
    const double cycleStart = node.loop * d;
    // Strictly below d: reaching the cycle's end has to fire OnStepComplete and move the loop on.
    // With delay 0.2, duration 1 and elapsed 0.5, a step of 0.1 gives t = 0.4 and stays inside.
    if (t > node.t && t - cycleStart < d) {
      node.elapsed += dt;
      node.t = t;
      node.cyclePos = t - cycleStart;
      ApplyValue(node, node.cyclePos / d);
      if (!node.killed) Fire(node, node.onUpdate);
      return;
    }
  }
  const double newElapsed = node.elapsed + dt;
  // Time beyond the delay is not lost: with a delay of 0.2, going from 0.18 to 0.23 starts the
  // tween at 0.03 into its first cycle.
  if (!node.started && newElapsed < node.delay) {
    node.elapsed = newElapsed;  // still waiting out its delay
    return;
  }
  // The order of the tests matters, as PlayedTime needs the playLength that is set when the tween
  // starts. When PlayOn returns false it has changed nothing, so Advance can take the whole step.
  if (!node.started || node.fresh || !PlayOn(node, newElapsed, PlayedTime(node, newElapsed), true))
    Advance(node, newElapsed, true);
  // Restart called from OnComplete clears complete again, and the tween then lives on.
  if (node.complete && node.autoKill && !node.killed) KillNode(node, true);
}

// Inlined into its two callers: the call itself, with its saved registers,
// cost as much as the step on most frames.
[[gnu::always_inline]] inline bool TweenService::PlayOn(TweenNode& node, double newElapsed, double t, bool callbacks) {
  // Exactly what Advance and Forward do for a started tween that is not due a
  // fresh start, when its new time t (PlayedTime) moves on inside the cycle
  // it is in; everything else takes the general way.
  const double d = node.duration;
  if (!(t > node.t) || !(d > 0)) return false;
  const double cycleStart = node.loop * d;
  const double pos = std::clamp(t - cycleStart, 0.0, d);
  if (!(pos < d)) return false;
  node.elapsed = newElapsed;
  if (node.kind == TweenKind::Sequence) {
    // A timeline of intervals only has nothing to play, nor has one whose
    // first item is not reached yet (items are sorted by start).
    if (!node.items.empty()) {
      const double from = TimelineAt(node, node.cyclePos);
      const double to = TimelineAt(node, pos);
      // An ease that overshoots can send the timeline back while the position goes on, so a
      // backward step is rendered whatever the first item's start.
      if (to < from || node.items.front().at <= to) RenderSequence(node, from, to, callbacks, false);
    }
  } else {
    WriteAt(node, pos / d);  // the caller has just seen the target alive
  }
  if (callbacks && !node.killed && node.onUpdate) Fire(node, node.onUpdate);
  if (node.killed) return true;
  node.cyclePos = pos;
  node.t = cycleStart + pos;
  return true;
}

bool TweenService::TargetAlive(const TweenNode& node) const { return !node.hasTarget || node.target.IsAlive(); }

int TweenService::EffectiveLoops(const TweenNode& node) const {
  // A cycle of no length cannot repeat: it plays once.
  return node.duration > 0 ? node.loops : 1;
}

double TweenService::CurrentDuration(const TweenNode& sequence) const {
  double end = sequence.intervalEnd;
  for (const SequenceItem& item : sequence.items) {
    const double full = item.node == kNoTween ? 0 : FullDuration(NodeAt(item.node));
    // The latest end wins, not the last item added: a 2 s tween at 0 and a 0.5 s tween at 1 give
    // 2. Intervals count through intervalEnd, callbacks as a point in time.
    end = std::max(end, item.at + full);
  }
  return end;
}

double TweenService::FullDuration(const TweenNode& node) const {
  // An unprepared nested sequence is measured through its own items, so nesting is followed to any
  // depth.
  const double cycle = node.kind == TweenKind::Sequence && !node.prepared ? CurrentDuration(node) : node.duration;
  const int loops = cycle > 0 ? node.loops : 1;
  // Endless counts as once, which matches Prepare. A delay of 0.5 and three cycles of 1 give 3.5;
  // the delay is not repeated.
  return node.delay + cycle * (loops < 0 ? 1 : loops);
}

bool TweenService::Fire(TweenNode& node, std::function<void()>& slot) {
  if (node.killed) return false;
  if (!slot) return true;
  // The callback may set a new callback on this very tween through its
  // handle; that must not destroy the one that is running, so it runs from
  // here and goes back unless replaced. (Moving allocates nothing.)
  std::function<void()> running = std::move(slot);
  slot = nullptr;
  running();
  if (!slot && node.inUse) slot = std::move(running);
  return !node.killed;
}

void TweenService::Prepare(TweenNode& sequence) {
  if (sequence.prepared) return;
  for (SequenceItem& item : sequence.items) {
    if (item.node == kNoTween) continue;
    TweenNode& child = NodeAt(item.node);
    // Inner sequences come first: preparing them turns their endless tweens into single ones and
    // stores their duration, which FullDuration then reads.
    if (child.kind == TweenKind::Sequence) Prepare(child);
    if (child.loops < 0) {
      Warn("an endless tween inside a sequence plays once");
      child.loops = 1;
    }
    item.full = FullDuration(child);
  }
  // RenderSequence relies on this order to stop at the first item not yet reached and to undo in
  // reverse. The child pointers still hold, since only the items move and not the records.
  std::sort(sequence.items.begin(), sequence.items.end(), ItemBefore);
  double end = sequence.intervalEnd;
  for (const SequenceItem& item : sequence.items) end = std::max(end, item.at + item.full);
  sequence.duration = end;
  sequence.prepared = true;
}

void TweenService::StartNode(TweenNode& node, bool callbacks) {
  node.started = true;
  node.t = 0;
  node.loop = 0;
  node.cyclePos = 0;
  node.fresh = true;
  if (node.kind == TweenKind::Sequence) {
    Prepare(node);
  } else {
    if (!TargetAlive(node)) {
      KillNode(node, false);
      return;
    }
    // From tweens already have start, end and change from ApplyFrom, the relative part included.
    if (!node.isFrom) {
      node.start = ReadValue(node.get);
      if (node.kind == TweenKind::Tweener) {
        const int n = Components(node.valueKind);
        for (int c = 0; c < n; ++c) {
          // Turns the offset into a plain end value. This happens once per tween, since a restart
          // or rewind keeps started set and so does not add it again.
          if (node.relative) node.end.v[c] += node.start.v[c];
          node.change.v[c] = node.end.v[c] - node.start.v[c];
        }
      }
    }
    if (node.speedBased && node.kind == TweenKind::Tweener) {
      double distance = 0;
      for (int c = 0; c < Components(node.valueKind); ++c) distance += double(node.change.v[c]) * node.change.v[c];
      // Until now duration held the speed. A change of (30, 40) has a distance of 50, which at a
      // speed of 100 takes 0.5 s; with a speed of 0 the tween has no length and ends at once.
      const double speed = node.duration;
      node.duration = speed > 0 ? std::sqrt(distance) / speed : 0;
    }
  }
  // Its length is known from here on (the loops of one that is made to
  // complete change it again).
  node.playLength = PlayLength(node);
  if (callbacks) Fire(node, node.onStart);
}

void TweenService::Advance(TweenNode& node, double newElapsed, bool callbacks) {
  if (node.killed) return;
  node.elapsed = newElapsed;
  if (!node.started) {
    if (newElapsed < node.delay) return;
    StartNode(node, callbacks);
    if (node.killed) return;
  }
  const int loops = EffectiveLoops(node);
  const double total = loops < 0 ? kEndless : node.duration * loops;
  const double t = std::clamp(newElapsed - node.delay, 0.0, total);
  // fresh also lets a step of no time through, so that values and callbacks at the very start are
  // played; otherwise an unchanged time does nothing.
  if (t > node.t || node.fresh)
    Forward(node, t, callbacks);
  else if (t < node.t)
    Backward(node, t, callbacks);
}

void TweenService::Forward(TweenNode& node, double t, bool callbacks) {
  const int loops = EffectiveLoops(node);
  const double d = node.duration;
  // Each pass plays to the end of one cycle at most, so a long step crosses the boundaries one by
  // one: three loops of 1 s stepped to 2.5 play 0 to 1 twice, with OnStepComplete after each, and
  // then 0 to 0.5.
  while (true) {
    const double cycleStart = node.loop * d;
    const double pos = d > 0 ? std::clamp(t - cycleStart, 0.0, d) : 0.0;
    RenderCycle(node, node.cyclePos, pos, callbacks, true);
    if (node.killed) return;
    node.cyclePos = pos;
    node.t = cycleStart + pos;
    if (pos < d) return;
    const bool last = loops >= 0 && node.loop + 1 >= loops;
    if (last) {
      // Set before the callbacks, so that they read the tween as complete and a Restart among them
      // has the last word.
      node.complete = true;
      if (callbacks && Fire(node, node.onStepComplete)) Fire(node, node.onComplete);
      return;
    }
    if (callbacks && !Fire(node, node.onStepComplete)) return;
    ++node.loop;
    node.cyclePos = 0;
    if (node.kind == TweenKind::Sequence && node.loopType != LoopType::Yoyo) {
      // The next cycle plays from the start again: undo the last one first,
      // latest items first, so every nested tween is back on its start value.
      RenderSequence(node, d, 0, false, false);
      if (node.killed) return;
      node.fresh = true;
    }
  }
}

// The mirror of Forward: it plays down to the start of a cycle, steps to the end of the one before
// and goes on. From 2.5 to 0.5 with 1 s cycles it renders cycle 2, then 1, then 0. OnStepComplete
// is not sent on the way back.
void TweenService::Backward(TweenNode& node, double t, bool callbacks) {
  node.complete = false;
  const double d = node.duration;
  while (true) {
    const double cycleStart = node.loop * d;
    const double pos = d > 0 ? std::clamp(t - cycleStart, 0.0, d) : 0.0;
    RenderCycle(node, node.cyclePos, pos, callbacks, false);
    if (node.killed) return;
    node.cyclePos = pos;
    node.t = cycleStart + pos;
    // A time right on a boundary stops at the end of the earlier cycle: 1.0 is left as cycle 0 at
    // its end, not cycle 1 at its start.
    if (pos > 0 || node.loop == 0) break;
    --node.loop;
    node.cyclePos = d;
    if (node.kind == TweenKind::Sequence && node.loopType != LoopType::Yoyo) {
      RenderSequence(node, 0, d, false, false);  // the earlier cycle stood at its end
      if (node.killed) return;
    }
  }
  // Rewound to the very start without playing through: the start's callbacks
  // are due again when it next plays forward.
  if (!callbacks && node.t == 0) node.fresh = true;
}

double TweenService::SequenceTime(const TweenNode& sequence, double cyclePos) const {
  return TimelineAt(sequence, cyclePos);
}

void TweenService::RenderCycle(TweenNode& node, double fromPos, double toPos, bool callbacks, bool forward) {
  // Playing on (or playing with callbacks) uses up a fresh start; a silent
  // rewind that stays on the start keeps it due.
  const bool fresh = node.fresh;
  if (callbacks || toPos != fromPos) node.fresh = false;
  if (node.kind == TweenKind::Sequence) {
    // Positions become timeline places here. In an odd Yoyo cycle a Linear timeline falls while
    // the position grows, which sends RenderSequence down its backward branch.
    RenderSequence(node, SequenceTime(node, fromPos), SequenceTime(node, toPos), callbacks, fresh);
  } else {
    // A tween of no length is at its end once played, at its start once rewound.
    ApplyValue(node, node.duration > 0 ? toPos / node.duration : (forward ? 1.0 : 0.0));
  }
  if (callbacks && !node.killed) Fire(node, node.onUpdate);
}

void TweenService::ApplyValue(TweenNode& node, double u) {
  if (!TargetAlive(node)) {
    KillNode(node, false);
    return;
  }
  WriteAt(node, u);
}

void TweenService::WriteAt(TweenNode& node, double u) {
  if (node.loopType == LoopType::Yoyo && (node.loop & 1)) u = 1 - u;
  const float e = EaseEvaluate(node.ease, static_cast<float>(u), node.overshoot, node.period);
  const int n = Components(node.valueKind);
  TweenValue value;
  if (node.kind == TweenKind::Shake) {
    const auto& points = node.shakePoints;
    const int count = static_cast<int>(points.size());
    // The eased time is spread over the points. With 5 points, e = 0.5 gives 2.5: halfway from
    // points[1] to points[2]. The first stretch comes from a zero offset, and at e = 1 the cap on
    // i lands on the last point, again zero.
    const float at = e * static_cast<float>(count);
    const int i = std::min(static_cast<int>(at), count - 1);
    const float f = at - static_cast<float>(i);
    const TweenValue from = i == 0 ? TweenValue{} : points[static_cast<size_t>(i - 1)];
    const TweenValue& to = points[static_cast<size_t>(i)];
    for (int c = 0; c < n; ++c) value.v[c] = node.start.v[c] + (from.v[c] + (to.v[c] - from.v[c]) * f);
  } else if (node.loopType != LoopType::Incremental || node.loop == 0) {
    // Land exactly on the values given, not on start + change.
    if (e == 1.f)
      for (int c = 0; c < n; ++c) value.v[c] = node.end.v[c];
    else if (e == 0.f)
      for (int c = 0; c < n; ++c) value.v[c] = node.start.v[c];
    else
      for (int c = 0; c < n; ++c) value.v[c] = node.start.v[c] + node.change.v[c] * e;
  } else {
    // Earlier cycles are added whole: with start 0, change 10 and loop 2, e = 0.5 gives 25.
    const float k = static_cast<float>(node.loop);
    for (int c = 0; c < n; ++c) value.v[c] = node.start.v[c] + node.change.v[c] * (k + e);
  }
  // The setters met on most frames, called without the general visit.
  if (const auto* write = std::get_if<std::function<void(float)>>(&node.set)) {
    if (*write) (*write)(value.v[0]);
  } else if (const auto* writePacked = std::get_if<std::function<void(const TweenValue&)>>(&node.set)) {
    if (*writePacked) (*writePacked)(value);
  } else {
    WriteValue(node.set, value);
  }
}

void TweenService::RenderSequence(TweenNode& sequence, double from, double to, bool callbacks, bool fresh) {
  auto& items = sequence.items;
  if (to > from || (to == from && fresh)) {
    for (size_t i = 0; i < items.size(); ++i) {
      SequenceItem& item = items[i];
      if (item.at > to) break;  // sorted by start: nothing later is reached yet
      if (item.node == kNoTween) {
        // The span excludes from and includes to, so a callback on a frame boundary runs in one
        // frame and not in the next. A fresh start takes in from itself, or a callback at 0 would
        // be left out.
        const bool passed = item.at > from || (fresh && item.at == from);
        if (callbacks && passed && item.callback) {
          // Called in place: OpenTimeline refuses changes to a started sequence, so the item list
          // does not move under it.
          item.callback();
          if (sequence.killed) return;
        }
        continue;
      }
      TweenNode& child = *item.child;
      if (child.killed) continue;
      if (!TargetAlive(child)) {
        KillNode(child, false);
        continue;
      }
      // Time past the child's end is cut to its full length: an item at 0.2 that lasts 0.05 gets
      // 0.05 when the timeline is at 1.
      const double childElapsed = std::min(to - item.at, item.full);
      if (child.started && !child.fresh) {
        const double t = PlayedTime(child, childElapsed);
        if (t == child.t) {
          child.elapsed = childElapsed;  // where it was (one that has played out): nothing to do
          continue;
        }
        if (PlayOn(child, childElapsed, t, callbacks)) {
          if (sequence.killed) return;
          continue;
        }
      }
      Advance(child, childElapsed, callbacks);
      if (sequence.killed) return;
    }
  } else if (to < from) {
    // Latest items first, so when two tweens share a value, the earlier one writes last and leaves
    // its start value.
    for (size_t i = items.size(); i-- > 0;) {
      SequenceItem& item = items[i];
      if (item.node == kNoTween) {
        // Here to is included and from is not, the opposite of the way forward: a callback at 0.5
        // that ran on reaching 0.5 does not run again when the timeline turns back there.
        const bool passed = item.at < from && item.at >= to;
        if (callbacks && passed && item.callback) {
          item.callback();
          if (sequence.killed) return;
        }
        continue;
      }
      TweenNode& child = NodeAt(item.node);
      // A child that was not reached has moved nothing, so there is nothing to undo.
      if (child.killed || !child.started) continue;
      if (!TargetAlive(child)) {
        KillNode(child, false);
        continue;
      }
      Advance(child, std::clamp(to - item.at, 0.0, item.full), callbacks);
      if (sequence.killed) return;
    }
  }
}

// ---------------------------------------------------------------------------
// Control

void TweenService::CompleteNode(TweenNode& node) {
  if (node.killed || node.complete) return;
  if (!TargetAlive(node)) {
    KillNode(node, false);
    return;
  }
  // An endless tween ends the loop it is in.
  if (node.loops < 0) {
    node.loops = node.started ? node.loop + 1 : 1;
    node.playLength = PlayLength(node);
  }
  if (!node.started) {
    // Started on its own first, because the start prepares a sequence and turns a speed into a
    // duration, and the last line needs that duration.
    Advance(node, node.delay, true);
    if (node.killed || node.complete) return;
  }
  Advance(node, node.delay + node.duration * EffectiveLoops(node), true);
}

void TweenService::KillNode(TweenNode& node, bool sendOnKill) {
  if (node.killed) return;
  // Set first, so that killing the tween again from its own OnKill returns at once.
  node.killed = true;
  dirty_ = true;
  // Nested tweens go first, so their OnKill runs before the sequence's own.
  for (const SequenceItem& item : node.items)
    if (item.node != kNoTween) KillNode(NodeAt(item.node), sendOnKill);
  if (sendOnKill && node.onKill) {
    std::function<void()> callback = std::move(node.onKill);
    node.onKill = nullptr;
    callback();
  }
}

void TweenService::RestartNode(TweenNode& node) {
  if (node.killed) return;
  // Rewinds silently so that values are back at their start; OnStart is not sent again, because
  // started stays set. With the target gone only the times and flags are reset, and the next
  // update removes the tween.
  if (node.started && TargetAlive(node)) Advance(node, 0, false);
  node.elapsed = 0;
  node.t = 0;
  node.loop = 0;
  node.cyclePos = 0;
  node.complete = false;
  node.paused = false;
  node.fresh = node.started;
}

void TweenService::ApplyFrom(TweenNode& node, bool relative) {
  if (!TargetAlive(node)) return;
  const TweenValue current = ReadValue(node.get);
  const int n = Components(node.valueKind);
  for (int c = 0; c < n; ++c) {
    // Start and end change places: with 5 now and 20 given, the tween runs from 20 to 5 with
    // change -15; when relative, it starts from 25.
    node.start.v[c] = relative || node.relative ? current.v[c] + node.end.v[c] : node.end.v[c];
    node.end.v[c] = current.v[c];
    node.change.v[c] = node.end.v[c] - node.start.v[c];
  }
  node.isFrom = true;
  WriteValue(node.set, node.start);
}

bool TweenService::AddToSequence(TweenNode& sequence, const Tween& tween, double at, const char* what) {
  TweenNode* child = tween.Service() == this ? tween.Node() : nullptr;
  const char* problem = nullptr;
  if (!child)
    problem = "the tween is gone";
  else if (child == &sequence)
    problem = "a sequence cannot hold itself";
  else if (child->parent != kNoTween)
    problem = "the tween is already in a sequence";
  else if (child->killed || child->started || child->elapsed > 0)
    problem = "the tween has already started";
  else if (child->speedBased)
    problem = "a speed-based tween cannot be nested";
  if (!problem) {
    // Walks up the holders: a loop among them would make the functions that measure and play
    // nested items call each other without end.
    for (std::uint32_t p = sequence.parent; p != kNoTween; p = NodeAt(p).parent)
      if (p == child->self) problem = "a sequence cannot hold one of its own holders";
  }
  if (problem) {
    Warn(std::string(what) + " refused: " + problem);
    return false;
  }
  // From here UpdateOne skips the tween and its sequence drives it; dirty_ has the next Cleanup
  // take it out of running_.
  child->parent = sequence.self;
  dirty_ = true;
  SequenceItem item;
  item.node = child->self;
  item.child = child;
  item.at = at > 0 ? at : 0;
  item.order = sequence.nextOrder++;
  sequence.items.push_back(std::move(item));
  sequence.lastInsert = at > 0 ? at : 0;
  return true;
}

// ---------------------------------------------------------------------------
// By target

int TweenService::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  // Anchors stand for objects here: the first comparison finds tweens on the target itself, the
  // second finds those on components of a target game object.
  const void* key = target->Anchor().get();
  int killed = 0;
  const std::uint32_t count = nodeCount_;  // tweens made by callbacks meanwhile are not the ones asked for
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenNode& node = NodeAt(i);
    if (!node.inUse || node.killed || !node.hasTarget) continue;
    if (node.target.Key() != key && node.ownerKey != key) continue;
    ++killed;
    if (!node.target.IsAlive()) {
      KillNode(node, false);
      continue;
    }
    if (complete) {
      if (node.parent == kNoTween) {
        CompleteNode(node);
      } else if (!node.complete) {
        // A nested tween completes on its own; its sequence plays on without it.
        if (node.loops < 0) {
          node.loops = 1;
          node.playLength = PlayLength(node);
        }
        if (!node.started) Advance(node, node.delay, true);
        Advance(node, FullDuration(node), true);
      }
    }
    KillNode(node, true);
  }
  return killed;
}

int TweenService::KillAll(bool complete) {
  int killed = 0;
  const std::uint32_t count = nodeCount_;
  for (std::uint32_t i = 0; i < count; ++i) {
    TweenNode& node = NodeAt(i);
    if (!node.inUse || node.killed || node.parent != kNoTween) continue;
    ++killed;
    if (complete) CompleteNode(node);
    KillNode(node, TargetAlive(node));
  }
  return killed;
}

bool TweenService::IsTweening(const Object* target) const {
  if (!target) return false;
  const void* key = target->Anchor().get();
  for (std::uint32_t i = 0; i < nodeCount_; ++i) {
    const TweenNode& node = NodeAt(i);
    // Paused and waiting tweens count as tweening; finished ones kept by auto-kill off do not.
    if (!node.inUse || node.killed || node.complete || !node.hasTarget) continue;
    if ((node.target.Key() == key || node.ownerKey == key) && node.target.IsAlive()) return true;
  }
  return false;
}

}  // namespace engine
