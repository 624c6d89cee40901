#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Behaviour::~Behaviour() { Scene::NoteListChange(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject().activeInHierarchy()) return;
  if (enabled)
    RunEnable();
  else
    RunDisable();
}

void Behaviour::SetUpdateIdle(bool idle) {
  updateIdle_ = idle;
  if (idle || !offUpdateList_) return;
  offUpdateList_ = false;
  // A disabled one is listed again, whole, when next enabled.
  if (!enabledCalled_ || !registered_) return;
  if (Scene* scene = gameObject().scene()) scene->Rejoin(*this);
}

void Behaviour::RunAwakeIfNeeded() {
  if (awoken_) return;
  awoken_ = true;
  Awake();
}

void Behaviour::RunEnable() {
  if (enabledCalled_) return;
  enabledCalled_ = true;
  ++listing_;
  offUpdateList_ = false;  // listed afresh on both lists below
  Scene::NoteListChange();
  // Listed before OnEnable runs: whatever OnEnable does to it (disabling it
  // again included) is then judged by the list as usual.
  if (registered_)
    if (Scene* scene = gameObject().scene()) scene->Enlist(*this);
  OnEnable();
}

void Behaviour::RunDisable() {
  if (!enabledCalled_) return;
  enabledCalled_ = false;
  Scene::NoteListChange();
  // Routines end with their owner's activity; OnDisable sees them stopped.
  StopAllRoutines();
  OnDisable();
}

}  // namespace engine
