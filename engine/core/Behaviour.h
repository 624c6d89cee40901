#pragma once
// A component with a life: the engine calls Awake when its object is first
// active, OnEnable/OnDisable as it becomes active and enabled or not, Start
// before its first Update, Update and LateUpdate once a frame while active
// and enabled, and OnDestroy when it is destroyed.
//
// Routines started on a behaviour stop when it is disabled, deactivated or
// destroyed; enabling it again does not resume them.

#include "engine/core/Component.h"

namespace engine {

class Routine;
class RoutineHandle;

class Behaviour : public Component {
 public:
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Behaviours with a lower order update first in each frame; equal orders
  // keep creation order. The application controller updates before the rest.
  virtual int ExecutionOrder() const { return 0; }

  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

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
  bool registered_ = false;     // in its scene's update list
};

}  // namespace engine
