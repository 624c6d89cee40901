#pragma once
// The flying reward icons: when a reward is credited from a point on the
// screen, up to ten of its icons burst out of that point and fly into the
// balance display of the reward; when the first one lands the display starts
// counting up (the balance's change event, with BeginValue and AnimDur).
// Where icons land — and, for the main loop, wherever the player touches —
// a small burst plays (FlyIconBomb). Bursts come from a pool too: a burst
// that has shown its nine frames hides and waits for the next landing, so a
// landing or a tap allocates nothing once the pool has its working size.
//
// Icons come from a pool that only grows: an icon is busy from the moment a
// flight takes it until it lands, then free for the next flight. Several
// flights may be in the air at once and share the pool. Icons and bursts
// live under the root of the reward layer, fetched from the window manager
// on first use and kept.
//
// Targets are registered by the main screen and held weakly: a target that
// has been destroyed counts as missing, and a flight to a missing target is
// logged ("目标点不存在！" and the kind) and not flown (the credit still
// happens in PlayerDataManager).

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/RewardType.h"
#include "core/Singleton.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "player/GameUtil.h"
#include "player/IRewardFlight.h"

namespace engine {
class GameObject;
class Image;
struct Sprite;
}  // namespace engine

class FlyIcon;
class FlyIconBomb;

class FlyIconManager : public Singleton<FlyIconManager>, public IRewardFlight, public engine::Object {
 public:
  static constexpr int MAX_FLY_COUNT_ONCE = 10;
  // Half-width and half-height of the random spread, in the layer's local units.
  static constexpr engine::Vec2 SPREAD_EXTENT{180, 110};
  // A throttled burst plays at most once per place within this many real seconds.
  static constexpr float BOMB_THROTTLE = 0.15f;
  static constexpr std::string_view ICON_TEMPLATE = "FlyIcon";
  static constexpr std::string_view BOMB_TEMPLATE = "FlyIconBomb";
  // Bursts made at once the first time a root needs one.
  static constexpr size_t BOMB_POOL_BATCH = 12;

  // Flies min(count, 10) icons of the reward from `start` (world position)
  // into its target. Call before the amount is credited: the balance now is
  // where the count-up begins, and it picks the key or diamond slot.
  void FlyReward(RewardType reward, int count, engine::Vec3 start) override;

  // The target of one kind (replaces an earlier one).
  void SetFlyTarget(RewardType reward, engine::GameObject* target);
  // The key slots and the diamond slots, index 0 first.
  void SetKeyTargets(const std::vector<engine::GameObject*>& targets);
  void SetDiamondTargets(const std::vector<engine::GameObject*>& targets);

  // One burst at the world position; throttled, at most one per whole-number
  // place within 0.15 s of real time.
  void PlayBomb(engine::Vec3 position, bool throttled);

  static SpriteAddress FlyIconSpriteAddress(RewardType reward);
  static std::shared_ptr<const engine::Sprite> GetFlyIconSprite(RewardType reward);

  // --- what is there (for the automation and tests) ---
  size_t PoolSize() const { return mIcons.size(); }
  size_t BusyCount() const;
  engine::Image* PoolIcon(size_t index) const;
  bool IsBombKeyHeld(const std::string& key) const;
  // "x:y" of the whole-number parts (fraction cut off).
  static std::string BombKey(engine::Vec3 position);

 private:
  friend class Singleton<FlyIconManager>;
  FlyIconManager() = default;

  // The reward layer's root, fetched on first use (and again once it is gone).
  engine::GameObject* Root();
  // The target of the flight, or null.
  engine::GameObject* FindTarget(RewardType reward, int startNum) const;
  // n pool slots, marked busy; empty (nothing marked) when icons cannot be made.
  std::vector<size_t> TakeIcons(int n, engine::GameObject& root);
  void Land(size_t slot);
  void Arrive(RewardType reward, int startNum, float animDur);
  void CreateBomb(engine::Vec3 position, engine::GameObject& root);
  // A burst of the pool that is not playing, or a new one; null when the
  // template is missing.
  FlyIconBomb* IdleBomb(engine::GameObject& root);
  // True when a throttled burst played at the place within the throttle time.
  bool IsPlaceHeld(long long x, long long y) const;

  // Steps the flight once a frame until its last icon landed.
  static engine::Routine RunFlight(engine::Weak<FlyIconManager> manager, std::shared_ptr<FlyIcon> flight);

  engine::Weak<engine::GameObject> mRoot;
  std::vector<engine::Weak<engine::Image>> mIcons;
  std::vector<bool> mBusy;
  std::map<RewardType, engine::Weak<engine::GameObject>> mTargets;
  std::vector<engine::Weak<engine::GameObject>> mKeyTargets;
  std::vector<engine::Weak<engine::GameObject>> mDiamondTargets;
  // The places of throttled bursts (whole-number parts) and the real time
  // until which each holds its place.
  struct HeldPlace {
    long long x = 0;
    long long y = 0;
    double until = 0;
  };
  std::vector<HeldPlace> mHeldPlaces;
  std::vector<engine::Weak<FlyIconBomb>> mBombs;
};
