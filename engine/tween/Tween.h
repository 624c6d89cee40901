#pragma once
// A handle to a running tween (or sequence) of the tween service.
//
// Handles are small values: copy them, keep them in a window, compare them.
// A handle never owns the tween and stays safe after the tween has ended or
// the service is gone: it then reads as inactive and every call on it does
// nothing. Settings are fluent:
//
//   tweens.Scale(panel, 1.2f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([&] { ... });
//
// A tween starts on the service's next update after it was made, so its
// settings can be given in the same frame. Delay, loops, relative, From and
// speed take effect only before it starts; ease, callbacks, update mode and
// auto-kill can change at any time.
//
// Callback order within one update: OnStart (first update after the delay),
// then the value is applied and OnUpdate runs, then OnStepComplete at the end
// of every loop (the last included), OnComplete when all loops are done, and
// OnKill when the tween is removed (killed by hand, by target, or after it
// completed with auto-kill on, the default).

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Object;
class TweenService;
namespace detail {
struct TweenNode;
}

class Tween {
 public:
  Tween() = default;

  // --- settings ---
  Tween& SetEase(Ease ease);
  // Back's overshoot or Elastic's amplitude, and Elastic's period (fraction of the duration).
  Tween& SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
  Tween& SetDelay(float seconds);
  // loops: number of cycles, -1 for endless (a sequence nested in another cannot be endless).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Unscaled tweens run on real time and ignore the time scale.
  Tween& SetUpdate(bool unscaled);
  // With auto-kill off a completed tween stays (inactive but restartable) until killed.
  Tween& SetAutoKill(bool autoKill);
  // The end value is an offset from the value found when the tween starts.
  Tween& SetRelative(bool relative = true);
  // The duration given is a speed in units per second; the time follows from the distance.
  Tween& SetSpeedBased(bool speedBased = true);
  // The object kill-by-target matches (value and sequence tweens may name one).
  Tween& SetTarget(const Object* target);
  // The end value given becomes the start: the target jumps there now and the
  // tween runs to the value it had (plus the given value when relative).
  Tween& From(bool relative = false);

  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control (not for tweens nested in a sequence: control the sequence) ---
  void Play();
  void Pause();
  void TogglePause();
  // Back to the start values (delay included) and playing.
  void Restart();
  // Jumps to the end, sending OnComplete (an endless tween ends its current
  // loop); with auto-kill on it is then killed.
  void Complete();
  // Removes the tween. It does not complete unless asked; when asked it
  // first jumps to the end and sends OnComplete. OnKill runs either way.
  void Kill(bool complete = false);

  // --- queries ---
  // Still held by the service: not killed (a completed tween with auto-kill off stays active).
  bool IsActive() const;
  bool IsPlaying() const;  // active, not paused, not complete
  bool IsPaused() const;
  bool IsComplete() const;
  bool IsSequence() const;
  int CompletedLoops() const;
  // One cycle, or all loops (-1 for endless). A speed-based tween's length is
  // known once it started (before, this reads the speed).
  float Duration(bool includeLoops = true) const;
  // Time played past the delay (within the current loop unless includeLoops).
  float Elapsed(bool includeLoops = true) const;

  explicit operator bool() const { return IsActive(); }
  friend bool operator==(const Tween& a, const Tween& b) {
    return a.index_ == b.index_ && a.generation_ == b.generation_ && !a.service_.owner_before(b.service_) &&
           !b.service_.owner_before(a.service_);
  }

 protected:
  friend class TweenService;
  friend class Sequence;
  Tween(const std::shared_ptr<TweenService*>& service, std::uint32_t index, std::uint32_t generation)
      : service_(service), serviceCell_(service.get()), index_(index), generation_(generation) {}
  TweenService* Service() const;
  detail::TweenNode* Node() const;
  // The node when settings may still change; logs and answers null otherwise.
  detail::TweenNode* NodeBeforeStart(const char* what) const;

  std::weak_ptr<TweenService*> service_;
  // Where service_ points, read only while service_ has not expired: game
  // code asks its handles every frame, and taking a strong reference for
  // each question would cost two atomic operations.
  TweenService* const* serviceCell_ = nullptr;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
