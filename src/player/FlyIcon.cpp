/*
 * Moves a group of icons in two phases, driven by Step: they spread together from one origin, then
 * fly one after another to the target. One timer serves both phases and restarts between them. The
 * icons from mOldest to mNewest are the ones being moved in flight, and Step returns false once
 * mOldest has passed the last.
 */
#include "player/FlyIcon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace {

// Frame times add up in float steps (1/60 is not exact); a phase that is due
// "at 0.2 s" must not slip a frame for a rounding error.
constexpr double kFlightTolerance = 1e-5;

}  // namespace

FlyIcon::FlyIcon(std::vector<engine::Weak<engine::Image>> icons, std::vector<engine::Vec3> spreadTargets,
                 engine::Weak<engine::GameObject> target, Callbacks callbacks)
    : mIcons(std::move(icons)),
      mSpreadTargets(std::move(spreadTargets)),
      mTarget(std::move(target)),
      mCallbacks(std::move(callbacks)) {
  // Gives each icon a target slot, as StepSpread indexes both lists with the same k.
  mSpreadTargets.resize(mIcons.size());
  // Room for the flight's start points now, when the flight is made, not
  // frames later while the next spin's reels may be turning.
  mFlightStarts.reserve(mIcons.size());
  if (!mIcons.empty())
    if (engine::Image* first = mIcons.front().Get()) mSpreadOrigin = first->transform().localPosition();
  mLastTargetPosition = TargetPosition();
}

bool FlyIcon::Step(float dt) {
  if (mOldest >= mIcons.size()) return false;
  if (mSpreading)
    StepSpread(dt);
  else
    StepFlight(dt);
  return mOldest < mIcons.size();
}

void FlyIcon::StepSpread(float dt) {
  mTimer = std::min<double>(mTimer + dt, SPREAD_TIME);
  const float t = static_cast<float>(mTimer / SPREAD_TIME);
  for (size_t k = 0; k < mIcons.size(); ++k)
    if (engine::Image* icon = mIcons[k].Get())
      icon->transform().SetLocalPosition(engine::Vec3::Lerp(mSpreadOrigin, mSpreadTargets[k], t));
  if (mTimer < SPREAD_TIME - kFlightTolerance) return;

  mSpreading = false;
  // Stays within the capacity reserved in the constructor, so nothing is allocated here.
  mFlightStarts.resize(mIcons.size());
  for (size_t k = 0; k < mIcons.size(); ++k)
    if (engine::Image* icon = mIcons[k].Get()) mFlightStarts[k] = icon->transform().position();
  mTimer = 0;
  mOldest = 0;
  mNewest = 0;
}

void FlyIcon::StepFlight(float dt) {
  mTimer += dt;
  if (mTimer >= LAUNCH_INTERVAL * static_cast<double>(mOldest + 1) - kFlightTolerance) ++mNewest;
  // The subtraction needs at least one icon; Step returns early when there is none.
  mNewest = std::min(mNewest, mIcons.size() - 1);

  const engine::Vec3 target = TargetPosition();
  for (size_t k = mOldest; k <= mNewest && k < mIcons.size(); ++k) {
    // Icon k starts k intervals late. At 1.5 intervals icon 2 is still below zero and the clamp
    // holds it at its start, even if mNewest already includes it.
    double progress = (mTimer - LAUNCH_INTERVAL * static_cast<double>(k)) / FLY_TIME;
    if (progress >= 1 - kFlightTolerance) progress = 1;
    progress = std::clamp(progress, 0.0, 1.0);
    if (progress >= 1 && k == mOldest) {
      // Runs once per flight, when the first icon lands and before its own landed callback.
      if (k == 0 && mCallbacks.arrived) mCallbacks.arrived(AnimDur(static_cast<int>(mIcons.size())));
      mOldest = k + 1;
      if (mCallbacks.landed) mCallbacks.landed(k, target);
    }
    if (engine::Image* icon = mIcons[k].Get())
      icon->transform().SetPosition(engine::Vec3::Lerp(mFlightStarts[k], target, static_cast<float>(progress)));
  }
}

// Remembers the last position seen, so the icons still have somewhere to fly when the target is
// destroyed midway.
engine::Vec3 FlyIcon::TargetPosition() {
  if (engine::GameObject* target = mTarget.Get()) mLastTargetPosition = target->transform().position();
  return mLastTargetPosition;
}
