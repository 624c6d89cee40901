#pragma once
// The scene: the roots of the object tree, the update list of behaviours and
// the queue of deferred destruction.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
 public:
  Scene() = default;
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject& CreateObject(std::string name);
  GameObject& AddRoot(std::unique_ptr<GameObject> root);
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  // A path whose first segment names a root: "Canvas/Top/Gold".
  GameObject* Find(std::string_view path) const;

  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& root : roots_)
      if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (const auto& root : roots_) root->GetComponentsInChildren(found, includeInactive);
    return found;
  }

  // The one scene of this game never unloads; the mark documents intent and
  // lets a later scene change keep the object.
  void KeepAcrossLoads(GameObject& root);
  bool IsKeptAcrossLoads(const GameObject& root) const;

  // --- frame steps, called by the engine's frame function ---
  void UpdateBehaviours();
  void LateUpdateBehaviours();
  // Destroys what is due: queued objects and components, and delayed ones
  // whose time (game seconds) has come.
  void FlushDestroyed(double gameTime);

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void QueueDestroyAfter(GameObject& object, double delaySeconds);

  // Destroys every root now, running OnDisable and OnDestroy (engine shutdown).
  void Clear();

  size_t BehaviourCount() const { return behaviours_.size(); }

 private:
  friend class GameObject;
  void Register(Behaviour& behaviour);
  void MergeNewBehaviours();
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);

  struct Delayed {
    Weak<GameObject> object;
    double dueTime;
  };

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Weak<Behaviour>> behaviours_;
  std::vector<Weak<Behaviour>> newBehaviours_;
  std::vector<Weak<GameObject>> destroyObjects_;
  std::vector<Weak<Component>> destroyComponents_;
  std::vector<Delayed> delayed_;
  std::vector<Weak<GameObject>> kept_;
  double lastGameTime_ = 0;
};

}  // namespace engine
