/*
 * Turns calls on a handle into reads and changes of the pooled record it names. Each call looks
 * the record up again through Node, so a handle whose service is gone or whose record was reused
 * finds null and the call does nothing. Settings that shape a tween's length or start value go
 * through NodeBeforeStart, the others through Node. Control calls pass Controllable first and
 * leave restarting, completing and killing to TweenService.
 */
#include "engine/tween/Tween.h"

#include <string>

#include "engine/log/PlatformLog.h"
#include "engine/tween/TweenService.h"

namespace engine {

using detail::kNoTween;
using detail::TweenKind;
using detail::TweenNode;
using detail::Warn;

// Two checks cover the end of the service: its destructor clears the cell, and the weak pointer
// expires once the cell itself is freed.
TweenService* Tween::Service() const {
  // The service lives on the game's thread, as do its handles.
  return service_.expired() ? nullptr : *serviceCell_;
}

// A killed tween still resolves until Cleanup releases its record, so callers test killed where it
// matters.
TweenNode* Tween::Node() const {
  TweenService* service = Service();
  return service ? service->Resolve(index_, generation_) : nullptr;
}

TweenNode* Tween::NodeBeforeStart(const char* what) const {
  TweenNode* node = Node();
  if (!node || node->killed) return nullptr;
  // Preparing the holder stored this tween's full length in its timeline; a later change of delay
  // or loops would no longer match it.
  const bool frozen = node->parent != kNoTween && Service()->NodeAt(node->parent).prepared;
  if (node->started || frozen) {
    Warn(std::string(what) + " ignored: the tween has already started");
    return nullptr;
  }
  return node;
}

// --- settings ---

Tween& Tween::SetEase(Ease ease) { return SetEase(ease, -1.f, 0.f); }

// The short form passes -1 and 0, the values of a new node, so it also drops an overshoot or
// period set earlier.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (TweenNode* node = Node()) {
    node->ease = ease;
    node->overshoot = overshootOrAmplitude;
    node->period = period;
  }
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenNode* node = NodeBeforeStart("SetDelay")) node->delay = seconds > 0 ? seconds : 0;
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (TweenNode* node = NodeBeforeStart("SetLoops")) {
    // A negative count means endless and 0 means one: -5 becomes -1, 0 becomes 1, 3 stays 3.
    node->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    node->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
  if (TweenNode* node = Node()) node->unscaled = unscaled;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (TweenNode* node = Node()) node->autoKill = autoKill;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (TweenNode* node = NodeBeforeStart("SetRelative")) {
    // ApplyFrom has already used the relative flag and swapped the ends, so a change after it
    // comes too late.
    if (node->kind != TweenKind::Tweener || node->isFrom)
      Warn("SetRelative applies to value tweens before From");
    else
      node->relative = relative;
  }
  return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
  if (TweenNode* node = NodeBeforeStart("SetSpeedBased")) {
    // A sequence needs the length when it is prepared, while a speed-based tween learns it from
    // the distance at its start.
    if (node->kind != TweenKind::Tweener || node->parent != kNoTween)
      Warn("SetSpeedBased applies to value tweens outside sequences");
    else
      node->speedBased = speedBased;
  }
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (TweenNode* node = Node()) {
    node->target = Weak<Object>(target);
    node->hasTarget = target != nullptr;
    node->ownerKey = detail::OwnerKeyOf(target);
  }
  return *this;
}

Tween& Tween::From(bool relative) {
  if (TweenNode* node = NodeBeforeStart("From")) {
    if (node->kind != TweenKind::Tweener || node->isFrom)
      Warn("From applies once, to value tweens");
    else
      Service()->ApplyFrom(*node, relative);
  }
  return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
  if (TweenNode* node = Node()) node->onStart = std::move(callback);
  return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
  if (TweenNode* node = Node()) node->onUpdate = std::move(callback);
  return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
  if (TweenNode* node = Node()) node->onStepComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (TweenNode* node = Node()) node->onComplete = std::move(callback);
  return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
  if (TweenNode* node = Node()) node->onKill = std::move(callback);
  return *this;
}

// --- control ---

namespace {
// Tweens inside a sequence follow its timeline; only the sequence is controlled.
TweenNode* Controllable(TweenNode* node, const char* what) {
  if (!node || node->killed) return nullptr;
  if (node->parent != kNoTween) {
    Warn(std::string(what) + " ignored: a tween inside a sequence is controlled through the sequence");
    return nullptr;
  }
  return node;
}
}  // namespace

void Tween::Play() {
  if (TweenNode* node = Controllable(Node(), "Play")) node->paused = false;
}

void Tween::Pause() {
  if (TweenNode* node = Controllable(Node(), "Pause")) node->paused = true;
}

void Tween::TogglePause() {
  if (TweenNode* node = Controllable(Node(), "TogglePause")) node->paused = !node->paused;
}

void Tween::Restart() {
  if (TweenNode* node = Controllable(Node(), "Restart")) Service()->RestartNode(*node);
}

void Tween::Complete() {
  if (TweenNode* node = Controllable(Node(), "Complete")) {
    TweenService* service = Service();
    service->CompleteNode(*node);
    // A callback run by CompleteNode may have restarted the tween, which clears complete and keeps
    // it.
    if (node->complete && node->autoKill) service->KillNode(*node, true);
  }
}

void Tween::Kill(bool complete) {
  if (TweenNode* node = Controllable(Node(), "Kill")) {
    TweenService* service = Service();
    if (complete) service->CompleteNode(*node);
    // OnKill is sent only while the target is alive; a tween without a target counts as alive.
    service->KillNode(*node, service->TargetAlive(*node));
  }
}

// --- queries ---

bool Tween::IsActive() const {
  const TweenNode* node = Node();
  return node && !node->killed;
}

bool Tween::IsPlaying() const {
  const TweenNode* node = Node();
  return node && !node->killed && !node->paused && !node->complete;
}

bool Tween::IsPaused() const {
  const TweenNode* node = Node();
  return node && !node->killed && node->paused;
}

bool Tween::IsComplete() const {
  const TweenNode* node = Node();
  return node && !node->killed && node->complete;
}

bool Tween::IsSequence() const {
  const TweenNode* node = Node();
  return node && node->kind == TweenKind::Sequence;
}

int Tween::CompletedLoops() const {
  const TweenNode* node = Node();
  if (!node) return 0;
  // The last cycle does not move the index on, so a finished tween adds one: three loops end with
  // loop 2 and read 3.
  return node->complete ? node->loop + 1 : node->loop;
}

float Tween::Duration(bool includeLoops) const {
  const TweenNode* node = Node();
  if (!node) return 0;
  TweenService* service = Service();
  // Before Prepare a sequence has no stored duration, so its length is worked out from the items
  // placed so far.
  const double cycle =
      node->kind == TweenKind::Sequence && !node->prepared ? service->CurrentDuration(*node) : node->duration;
  if (!includeLoops) return static_cast<float>(cycle);
  const int loops = service->EffectiveLoops(*node);
  return loops < 0 ? -1.f : static_cast<float>(cycle * loops);
}

float Tween::Elapsed(bool includeLoops) const {
  const TweenNode* node = Node();
  if (!node) return 0;
  return static_cast<float>(includeLoops ? node->t : node->cyclePos);
}

}  // namespace engine
