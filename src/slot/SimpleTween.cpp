#include "slot/SimpleTween.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/tween/Ease.h"

float EaseValue(EaseType ease, float t) {
  // Both lists follow the usual order of the easing equations, one to one.
  return engine::EaseEvaluate(static_cast<engine::Ease>(static_cast<int>(ease)), t);
}

SimpleTween::FloatTween& SimpleTween::FloatTween::SetOnUpdate(std::function<void(float)> callback) {
  mOnUpdate = std::move(callback);
  return *this;
}

SimpleTween::FloatTween& SimpleTween::FloatTween::SetOnComplete(std::function<void()> callback) {
  mOnComplete = std::move(callback);
  return *this;
}

SimpleTween::FloatTween& SimpleTween::FloatTween::SetDelay(float seconds) {
  mDelay = seconds;
  return *this;
}

SimpleTween::FloatTween& SimpleTween::FloatTween::SetEase(EaseType ease) {
  mEase = ease;
  return *this;
}

SimpleTween::FloatTween& SimpleTween::FloatTween::SetCycled(bool cycled) {
  mCycled = cycled;
  return *this;
}

std::shared_ptr<SimpleTween::FloatTween> SimpleTween::Value(const engine::Object* owner, float from, float to,
                                                            float seconds) {
  auto tween = std::make_shared<FloatTween>();
  tween->mOwner = owner;
  tween->mHasOwner = owner != nullptr;
  tween->mFrom = from;
  tween->mTo = to;
  tween->mDuration = seconds;
  mTweens.push_back(tween);
  return tween;
}

void SimpleTween::Cancel(const engine::Object* owner, bool runCompletion) {
  if (!owner) return;
  std::vector<std::shared_ptr<FloatTween>> cancelled;
  for (const auto& tween : mTweens)
    if (!tween->mFinished && tween->mHasOwner && tween->mOwner.Get() == owner) {
      tween->mFinished = true;
      cancelled.push_back(tween);
    }
  // While a step runs its list stays whole; the step drops the finished at its end.
  if (!mStepping) std::erase_if(mTweens, [](const auto& tween) { return tween->mFinished; });
  if (!runCompletion) return;
  for (const auto& tween : cancelled)
    if (tween->mOnComplete) {
      std::function<void()> completion = tween->mOnComplete;
      completion();
    }
}

bool SimpleTween::Step(FloatTween& tween, float dt) {
  if (tween.mDelay > 0) {
    tween.mDelay -= dt;
    return true;
  }
  tween.mElapsed += dt;
  if (tween.mElapsed < tween.mDuration) {
    const float progress = EaseValue(tween.mEase, tween.mElapsed / tween.mDuration);
    if (tween.mOnUpdate) tween.mOnUpdate(tween.mFrom + (tween.mTo - tween.mFrom) * progress);
    return true;
  }
  if (tween.mOnUpdate) tween.mOnUpdate(tween.mTo);
  if (tween.mCycled) {
    tween.mElapsed = 0;
    if (tween.mOnComplete) {
      std::function<void()> completion = tween.mOnComplete;  // it may replace itself
      completion();
    }
    return true;
  }
  tween.mFinished = true;
  if (tween.mOnComplete) {
    std::function<void()> completion = std::move(tween.mOnComplete);
    completion();
  }
  return false;
}

void SimpleTween::Tick(float dt) {
  if (mTweens.empty()) return;  // most frames: no show, nothing to step
  // Only the tweens there at the start; callbacks may add more (they start
  // with the next step) but remove none before the end of this one, so the
  // list's first entries stay in place and alive.
  const size_t count = mTweens.size();
  const bool nested = mStepping;
  mStepping = true;
  for (size_t i = 0; i < count; ++i) {
    FloatTween& tween = *mTweens[i];
    if (tween.mFinished) continue;  // cancelled by an earlier callback of this step
    if (tween.mHasOwner && !tween.mOwner.Get()) {
      tween.mFinished = true;  // its owner is gone: no more callbacks into it
      continue;
    }
    Step(tween, dt);
  }
  mStepping = nested;
  if (!mStepping) std::erase_if(mTweens, [](const auto& tween) { return tween->mFinished; });
}

void SimpleTween::Update() {
  if (!mTweens.empty() && engine::Engine::HasCurrent()) Tick(engine::Engine::Current().time().deltaTime());
}

size_t SimpleTween::Count() const {
  return std::count_if(mTweens.begin(), mTweens.end(), [](const auto& tween) { return !tween->mFinished; });
}
