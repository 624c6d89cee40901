#pragma once
// A component with a life: the engine calls Awake when its object is first
// active, OnEnable/OnDisable as it becomes active and enabled or not, Start
// before its first Update, Update and LateUpdate once a frame while active
// and enabled, and OnDestroy when it is destroyed.
//
// Routines started on a behaviour stop when it is disabled, deactivated or
// destroyed; enabling it again does not resume them.

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"

namespace engine {

class Routine;
class RoutineHandle;

class Behaviour : public Component {
 public:
  Behaviour() { MarkKind(ComponentKind::Behaviour); }
  ~Behaviour() override;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Behaviours with a lower order update first in each frame; equal orders
  // keep creation order. The application controller updates before the rest.
  virtual int ExecutionOrder() const { return 0; }

  // Where the behaviour runs in a frame: its order, then its registration.
  std::pair<int, std::uint64_t> ExecutionOrderKey() const { return {order_, sequence_}; }

  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The defaults do nothing and take the behaviour off the frame's list, so
  // only behaviours with per-frame work cost anything per frame.
  virtual void Update() { updateIsEmpty_ = true; }
  virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // For a behaviour whose Update has nothing to do in its present state (an
  // effect with nothing to show). Idle, it leaves the frame's Update list
  // after its next Update call; woken, it is back in time for every Update
  // it would have had if it had stayed: this frame's when the frame's pass
  // has not reached its place yet, else the next frame's.
  void SetUpdateIdle(bool idle);

 public:
  // Application events, sent to every behaviour that is active and enabled.
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Scene;
  void RunAwakeIfNeeded();
  void RunEnable();
  void RunDisable();

  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool registered_ = false;     // known to its scene, which gave it its place in the frame order
  bool updateIsEmpty_ = false;      // its Update is the default one (learnt on its first call)
  bool lateUpdateIsEmpty_ = false;  // the same for LateUpdate
  bool updateIdle_ = false;         // SetUpdateIdle(true): leave the Update list after the next Update
  bool offUpdateList_ = false;      // left the Update list as idle; waking puts it back
  int order_ = 0;                   // ExecutionOrder(), read once at registration
  std::uint64_t sequence_ = 0;      // registration order among equal orders
  std::uint32_t listing_ = 0;       // bumped at every OnEnable; tells current list entries from stale ones
};

template <>
struct ComponentKindOf<Behaviour> {
  static constexpr std::uint8_t bit = static_cast<std::uint8_t>(ComponentKind::Behaviour);
};

}  // namespace engine
