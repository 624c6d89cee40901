#pragma once
// The tween service: every tween of the game, advanced once per frame.
//
// The engine owns one and calls Update(dt, unscaledDt) once per frame, after
// the routines (see the frame order in engine/app/Engine.h): first every
// scaled tween with the frame's game time step, then every unscaled one with
// the real time step, each group in the order the tweens were made. Tweens
// made during an update (from a callback) start on the next one.
//
// The rules the game takes for granted:
//   - the default easing is an ease-out curve (OutQuad) unless set otherwise,
//     both for the service (SetDefaultEase) and per tween (SetEase); shakes
//     and sequences run linearly;
//   - a killed tween does not complete unless asked (Kill(true), KillTarget(t, true));
//   - a Yoyo loop of n counts each direction as one loop;
//   - targets are observed, not owned: a tween whose target has been destroyed
//     is dropped silently at the next update (no OnComplete, no OnKill: their
//     captures may refer to the target), and never touches it again;
//   - deactivating a target does not stop its tweens; kill them by target.
//
// Targets. Transform tweens target the RectTransform, colour and fade tweens
// the graphic (or whatever has the alpha), value tweens the object given.
// KillTarget/IsTweening with a game object also cover its components, so
// "stop the icon's tweens" is one call on the icon.
//
// Steady state allocates nothing: tween records are pooled and reused.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace engine {

class RectTransform;

class TweenService {
 public:
  TweenService();
  ~TweenService();
  TweenService(const TweenService&) = delete;
  TweenService& operator=(const TweenService&) = delete;

  // One frame: scaled tweens advance by dt, unscaled ones by unscaledDt.
  void Update(float dt, float unscaledDt);

  void SetDefaultEase(Ease ease) { defaultEase_ = ease; }
  Ease defaultEase() const { return defaultEase_; }
  // The source of shakes' randomness: uniform numbers in [0, 1). Without one
  // the service uses its own generator with a fixed seed, so shakes repeat.
  void SetRandomSource(std::function<float()> uniform01);
  // Draws from the caller's generator, which must outlive the service's use of it.
  void SetRandomSource(std::mt19937& generator);

  // --- transforms (target: the transform) ---
  Tween Move(RectTransform& t, Vec3 worldPosition, float duration);
  Tween MoveX(RectTransform& t, float x, float duration);
  Tween MoveY(RectTransform& t, float y, float duration);
  Tween LocalMove(RectTransform& t, Vec3 localPosition, float duration);
  Tween LocalMoveX(RectTransform& t, float x, float duration);
  Tween LocalMoveY(RectTransform& t, float y, float duration);
  Tween AnchorPos(RectTransform& t, Vec2 anchoredPosition, float duration);
  Tween AnchorPosX(RectTransform& t, float x, float duration);
  Tween AnchorPosY(RectTransform& t, float y, float duration);
  Tween Scale(RectTransform& t, Vec3 localScale, float duration);
  Tween Scale(RectTransform& t, float uniform, float duration);  // x, y and z
  Tween ScaleX(RectTransform& t, float x, float duration);
  Tween ScaleY(RectTransform& t, float y, float duration);
  // Rotation about the axis facing the viewer, in degrees (local z).
  Tween LocalRotate(RectTransform& t, float zDegrees, float duration);
  Tween LocalRotate(RectTransform& t, Vec3 eulerDegrees, float duration);

  // --- colour and alpha: any object with color()/SetColor or alpha()/SetAlpha
  //     (graphics, canvas groups); the object is the target ---
  template <class T>
    requires std::is_base_of_v<Object, T> && requires(T& g, Color c) { g.SetColor(c); g.color(); }
  Tween ColorTo(T& target, Color color, float duration) {
    T* p = &target;
    return To(p, [p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, color, duration);
  }
  template <class T>
    requires std::is_base_of_v<Object, T> && requires(T& g, float a) { g.SetAlpha(a); g.alpha(); }
  Tween Fade(T& target, float alpha, float duration) {
    T* p = &target;
    return To(p, [p] { return static_cast<float>(p->alpha()); }, [p](float a) { p->SetAlpha(a); }, alpha, duration);
  }

  // --- plain values through a getter and a setter. The target (may be null:
  //     then the tween is never dropped for a lost target) is what kills by
  //     target match, and the setter is only called while it lives. T is
  //     float, int, Vec2, Vec3 or Color (int values round to the nearest) ---
  template <class T, class Getter, class Setter>
  Tween To(const Object* target, Getter&& get, Setter&& set, T end, float duration) {
    static_assert(std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, Vec2> ||
                      std::is_same_v<T, Vec3> || std::is_same_v<T, Color>,
                  "tweened values are float, int, Vec2, Vec3 or Color (write 1.f, not 1.0)");
    return MakeValue(target, std::function<T()>(std::forward<Getter>(get)),
                     std::function<void(T)>(std::forward<Setter>(set)), end, duration);
  }

  // --- shakes: the value vibrates around where it was and comes back to it
  //     exactly. vibrato: shakes per second; randomness: how far (0..180
  //     degrees) each shake's direction strays from straight back; fadeOut:
  //     the strength falls to zero over the duration ---
  Tween ShakePosition(RectTransform& t, float duration, float strength = 1, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
  Tween ShakePosition(RectTransform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90,
                      bool fadeOut = true);
  Tween ShakeAnchorPos(RectTransform& t, float duration, float strength = 100, int vibrato = 10,
                       float randomness = 90, bool fadeOut = true);
  Tween ShakeAnchorPos(RectTransform& t, float duration, Vec2 strength, int vibrato = 10, float randomness = 90,
                       bool fadeOut = true);
  Tween ShakeScale(RectTransform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                   bool fadeOut = true);
  // Rotation shake about local z, strength in degrees.
  Tween ShakeRotation(RectTransform& t, float duration, float strength = 90, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

  // --- sequences ---
  Sequence CreateSequence();

  // --- kill and query by target ---
  // Kills every tween of the target (nested ones included: their sequence
  // plays on without them); with complete, each first jumps to its end and
  // sends OnComplete. Returns how many were killed.
  int KillTarget(const Object* target, bool complete = false);
  int KillAll(bool complete = false);
  // A live tween of the target that has not completed (playing, paused or in its delay).
  bool IsTweening(const Object* target) const;

  // Tweens and sequences held now (nested ones not counted separately).
  size_t ActiveCount() const;

 private:
  friend class Tween;
  friend class Sequence;

  detail::TweenNode* Resolve(std::uint32_t index, std::uint32_t generation) const;
  detail::TweenNode& NodeAt(std::uint32_t index) const { return blocks_[index / kBlockSize][index % kBlockSize]; }
  std::uint32_t IndexOf(const detail::TweenNode& node) const;
  Tween HandleOf(std::uint32_t index) const;

  std::uint32_t NewNode(detail::TweenKind kind, const Object* target);
  Tween MakeTweener(const Object* target, detail::TweenValueKind kind, detail::TweenValue end, float duration,
                    detail::TweenGetter get, detail::TweenSetter set);
  Tween MakeShake(const Object* target, detail::TweenValueKind kind, float duration, Vec3 strength, int vibrato,
                  float randomness, bool fadeOut, std::function<detail::TweenValue()> get,
                  std::function<void(const detail::TweenValue&)> set);
  Tween MakeValue(const Object* target, std::function<float()> get, std::function<void(float)> set, float end,
                  float duration);
  Tween MakeValue(const Object* target, std::function<int()> get, std::function<void(int)> set, int end,
                  float duration);
  Tween MakeValue(const Object* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
                  float duration);
  Tween MakeValue(const Object* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
                  float duration);
  Tween MakeValue(const Object* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
                  float duration);
  float NextRandom();

  // --- playing (TweenService.cpp) ---
  void UpdateOne(detail::TweenNode& node, double dt);
  void Advance(detail::TweenNode& node, double newElapsed, bool callbacks);
  // Advance's common case, for a started tween not due a fresh start whose
  // time t moves on; false (nothing changed) when the step needs Advance.
  bool PlayOn(detail::TweenNode& node, double newElapsed, double t, bool callbacks);
  void Forward(detail::TweenNode& node, double t, bool callbacks);
  void Backward(detail::TweenNode& node, double t, bool callbacks);
  void StartNode(detail::TweenNode& node, bool callbacks);
  void Prepare(detail::TweenNode& sequence);
  void RenderCycle(detail::TweenNode& node, double fromPos, double toPos, bool callbacks, bool forward);
  void RenderSequence(detail::TweenNode& sequence, double from, double to, bool callbacks, bool fresh);
  void ApplyValue(detail::TweenNode& node, double pos);
  void WriteAt(detail::TweenNode& node, double pos);  // ApplyValue once the target is known alive
  double SequenceTime(const detail::TweenNode& sequence, double cyclePos) const;
  int EffectiveLoops(const detail::TweenNode& node) const;
  double FullDuration(const detail::TweenNode& node) const;
  double CurrentDuration(const detail::TweenNode& sequence) const;
  bool TargetAlive(const detail::TweenNode& node) const;
  bool Fire(detail::TweenNode& node, std::function<void()>& slot);

  // --- control (from handles) ---
  void CompleteNode(detail::TweenNode& node);
  void KillNode(detail::TweenNode& node, bool sendOnKill);
  void RestartNode(detail::TweenNode& node);
  void ApplyFrom(detail::TweenNode& node, bool relative);
  bool AddToSequence(detail::TweenNode& sequence, const Tween& tween, double at, const char* what);
  void ReleaseNode(std::uint32_t index);
  void Cleanup();

  void AddBlock();

  static constexpr std::uint32_t kBlockSize = 64;
  static constexpr size_t kSequenceItemsReserved = 8;
  std::vector<std::unique_ptr<detail::TweenNode[]>> blocks_;
  std::uint32_t nodeCount_ = 0;
  std::vector<std::uint32_t> free_;
  // The records themselves, not their indices: they never move, and the
  // frame's walk need not look each one up in its block.
  std::vector<detail::TweenNode*> running_;  // top-level tweens, in the order they were made
  std::vector<detail::TweenNode*> pending_;  // made during an update; join running_ after it
  std::vector<detail::TweenNode*> unscaledNow_;  // this frame's unscaled tweens, met in the first pass
  bool updating_ = false;
  bool dirty_ = false;  // something was killed, nested or made: running_ needs tidying
  Ease defaultEase_ = Ease::OutQuad;
  std::mt19937 ownRandom_;
  std::function<float()> random_;
  std::shared_ptr<TweenService*> self_;
};

}  // namespace engine
