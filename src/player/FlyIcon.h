#pragma once
// One flight of reward icons: a small flock that bursts out of a point,
// spreads for 0.2 s, then flies icon after icon (one every 0.05 s, 0.3 s
// each) into the balance display of the reward.
//
// FlyIconManager hands it the icons it took from its pool, already placed
// at the start with their spread targets, and steps it once a frame with the
// frame time. The flight tells its owner when an icon lands (the owner plays
// the burst there and frees the icon) and when the first icon arrives (the
// owner starts the balance count-up), and ends when the last one has landed.
//
// Icons and target are observed, not owned: an icon destroyed mid-flight is
// skipped, and a target destroyed mid-flight keeps receiving icons at the
// place it was last seen.

#include <cstddef>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class FlyIcon {
 public:
  static constexpr float SPREAD_TIME = 0.2f;
  static constexpr float FLY_TIME = 0.3f;
  static constexpr float LAUNCH_INTERVAL = 0.05f;
  // The count-up of the balance runs a little past the last landing.
  static constexpr float ARRIVAL_TAIL = 0.1f;

  // The landing duration the balance count-up is given for n icons.
  static float AnimDur(int iconCount) {
    return FLY_TIME + LAUNCH_INTERVAL * static_cast<float>(iconCount - 1) + ARRIVAL_TAIL;
  }

  struct Callbacks {
    // Icon `index` (0 first) landed at `target` (world position).
    std::function<void(size_t index, engine::Vec3 target)> landed;
    // The first icon arrived; the flight's landing duration is passed on.
    std::function<void(float animDur)> arrived;
  };

  // `spreadTargets` are local positions, one per icon; each icon must sit at
  // the start point already.
  FlyIcon(std::vector<engine::Weak<engine::Image>> icons, std::vector<engine::Vec3> spreadTargets,
          engine::Weak<engine::GameObject> target, Callbacks callbacks);

  // One frame of dt seconds. False once every icon has landed.
  bool Step(float dt);

  bool IsSpreading() const { return mSpreading; }

 private:
  void StepSpread(float dt);
  void StepFlight(float dt);
  engine::Vec3 TargetPosition();

  std::vector<engine::Weak<engine::Image>> mIcons;
  std::vector<engine::Vec3> mSpreadTargets;
  std::vector<engine::Vec3> mFlightStarts;
  engine::Weak<engine::GameObject> mTarget;
  engine::Vec3 mLastTargetPosition;
  Callbacks mCallbacks;

  bool mSpreading = true;
  engine::Vec3 mSpreadOrigin;  // the first icon's local position at the start
  double mTimer = 0;
  size_t mOldest = 0;  // the oldest icon still in flight
  size_t mNewest = 0;  // the newest icon allowed to move
};
