#pragma once
// The scene: the roots of the object tree, the frame lists of behaviours and
// the queue of deferred destruction.
//
// Only behaviours that are active and enabled are on the frame lists, in
// execution order (equal orders in registration order). A behaviour joins
// when OnEnable runs and takes part from the next frame's Update pass on;
// it leaves when OnDisable runs. A behaviour whose Update (or LateUpdate) is
// the default empty one leaves that list after its first call, so a tree of
// thousands of images costs nothing per frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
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
  void FlushDestroyed(double gameTime) {
    lastGameTime_ = gameTime;
    // Most frames destroy nothing: the full step runs only when some is due.
    if (!delayed_.empty() || !destroyObjects_.empty() || !destroyComponents_.empty()) FlushDue(gameTime);
  }

  void QueueDestroy(GameObject& object);
  void QueueDestroy(Component& component);
  void QueueDestroyAfter(GameObject& object, double delaySeconds);

  // Destroys every root now, running OnDisable and OnDestroy (engine shutdown).
  void Clear();

  // Behaviours on the Update list (waiting newcomers included).
  size_t UpdateListSize() const { return updateList_.size() + newcomers_.size(); }
  size_t LateUpdateListSize() const { return lateUpdateList_.size(); }

 private:
  friend class GameObject;
  friend class Behaviour;
  // One place on a frame list; stale once its behaviour is gone, disabled
  // or listed afresh (a later OnEnable).
  struct Entry {
    Weak<Behaviour> behaviour;
    Behaviour* listed = nullptr;  // the behaviour as it was listed; good while the list is known current
    std::pair<int, std::uint64_t> key;  // its place in the frame order
    std::uint32_t listing = 0;
    bool updateOnly = false;  // back from idle: joins the Update list only (it never left the other)
    Behaviour* Current() const;
  };

  // Something happened that can make a list entry stale somewhere (a
  // behaviour disabled, enabled afresh, queued for destruction or deleted).
  // While nothing has, every entry of a swept list is current: the lists
  // are neither swept nor checked entry by entry.
  static void NoteListChange() { ++listChanges_; }
  // Every entry of the lists is current (the lists were swept and nothing
  // has happened since).
  bool ListsKnownCurrent() const { return sweptAt_ == listChanges_ && !selfStale_; }

  void Register(Behaviour& behaviour);
  void Enlist(Behaviour& behaviour);
  // Puts a behaviour back on the Update list after it idled (see SetUpdateIdle).
  void Rejoin(Behaviour& behaviour);
  void MergeNewcomers();
  // FlushDestroyed with something delayed or queued.
  void FlushDue(double gameTime);
  // Takes the entry off its list (its behaviour has nothing to do there).
  void Drop(Entry& entry);
  static void MergeInto(std::vector<Entry>& list, const std::vector<Entry>& sortedNewcomers, bool late);
  void DestroyNow(GameObject& object);
  void DestroyNow(Component& component);

  struct Delayed {
    Weak<GameObject> object;
    double dueTime;
  };

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Entry> updateList_;
  std::vector<Entry> lateUpdateList_;
  std::vector<Entry> newcomers_;
  std::uint64_t nextSequence_ = 0;
  static inline std::uint64_t listChanges_ = 1;
  std::uint64_t sweptAt_ = 0;  // listChanges_ when the lists were last swept
  bool selfStale_ = false;     // the passes dropped entries of their own since
  // The Update pass under way: whether one is, and the entry it is at.
  bool updating_ = false;
  size_t updatingAt_ = 0;
  std::vector<Weak<GameObject>> destroyObjects_;
  std::vector<Weak<Component>> destroyComponents_;
  std::vector<Delayed> delayed_;
  // Spare storage for destruction, kept between frames.
  std::vector<Weak<GameObject>> objectBatch_;
  std::vector<Weak<Component>> componentBatch_;
  std::vector<Weak<Behaviour>> dyingScratch_;
  std::vector<Weak<GameObject>> kept_;
  double lastGameTime_ = 0;
};

}  // namespace engine
