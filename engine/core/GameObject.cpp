/*
 * Maintains the tree of game objects, in which a parent or the scene's root list owns each
 * attached object and raw pointers lead back up. A move detaches the object, links it in its new
 * place, marks its transform stale and then refreshes its activity. That refresh is what sends
 * Awake, OnEnable and OnDisable down the tree. Destroying an object or component only queues it
 * with the scene.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/log/PlatformLog.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)), transform_(std::make_unique<RectTransform>()) {
  transform_->gameObject_ = this;
}

GameObject::~GameObject() {
  DetachAnchor();
  // Children and components go with the object; their anchors clear in their destructors.
  children_.clear();
  components_.clear();
}

// Only a root stores its scene, so this climbs to the top each time. The result is null for a
// detached tree.
Scene* GameObject::scene() const {
  const GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->rootScene_;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // A root in a scene counts as having an active parent. A detached one does not, so its
  // behaviours stay asleep until it is put into an active tree.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : rootScene_ != nullptr;
  RefreshActiveInHierarchy(parentActive);
}

// Sends callbacks only where the effective state changes, and leaves a subtree unvisited when its
// top did not change. The new state is stored before the callbacks so that they see it, and a
// callback may change it again.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
  const bool now = activeSelf_ && parentActive && !destroyPending_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: a callback may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    auto* b = ComponentCast<Behaviour>(components_[i].get());
    if (!b || b->IsDestroyPending()) continue;
    if (now) {
      b->RunAwakeIfNeeded();
      // Awake may have disabled the behaviour or deactivated the object, so both are checked
      // again.
      if (b->enabled_ && activeInHierarchy_) b->RunEnable();
    } else {
      b->RunDisable();
    }
  }
  // Passes the stored state rather than the one computed above, since a callback may have changed
  // it during the walk.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActiveInHierarchy(activeInHierarchy_);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  ref.gameObject_ = this;
  components_.push_back(std::move(component));
  if (auto* b = ComponentCast<Behaviour>(&ref)) {
    // Registration comes before enabling, because RunEnable puts only registered behaviours on the
    // scene's frame lists.
    if (Scene* s = scene()) s->Register(*b);
    if (activeInHierarchy_) {
      b->RunAwakeIfNeeded();
      if (b->enabled_ && activeInHierarchy_ && !b->IsDestroyPending()) b->RunEnable();
    }
  }
  return ref;
}

// Behaviours already registered are skipped, so moving an object keeps their place in the frame
// order.
void GameObject::RegisterBehaviours(Scene& scene) {
  for (auto& c : components_)
    if (auto* b = ComponentCast<Behaviour>(c.get()); b && !b->registered_) scene.Register(*b);
  for (auto& child : children_) child->RegisterBehaviours(scene);
}

GameObject& GameObject::AddChild(std::string name) {
  return AdoptChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays) {
  GameObject& ref = *child;
  // A detached tree's world position is its own local one.
  const Vec3 world = ref.transform_->position();
  ref.InsertUnder(this, std::move(child), worldPositionStays ? &world : nullptr);
  return ref;
}

// Returns ownership to the caller, or null when neither a parent nor a scene holds the object.
// Activity is left as it was: moving between two active parents therefore causes no OnDisable and
// OnEnable.
std::unique_ptr<GameObject> GameObject::Detach() {
  RectTransform::SizesChanged();  // a stretched rect sizes with its parent
  std::unique_ptr<GameObject> self;
  auto take = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
    if (it != list.end()) {
      self = std::move(*it);
      list.erase(it);
    }
  };
  if (parent_) {
    take(parent_->children_);
    parent_ = nullptr;
  } else if (rootScene_) {
    take(rootScene_->roots_);
    rootScene_ = nullptr;
  }
  transform_->MarkWorldStale();  // placed from its own local values until it has a parent again
  return self;
}

void GameObject::InsertUnder(GameObject* parent, std::unique_ptr<GameObject> self, const Vec3* keepWorld) {
  parent->children_.push_back(std::move(self));
  parent_ = parent;
  RectTransform::SizesChanged();
  transform_->MarkWorldStale();
  rootScene_ = nullptr;
  // Set after linking, so that the local values are worked out against the new parent.
  if (keepWorld) transform_->SetPosition(*keepWorld);
  if (Scene* s = scene()) RegisterBehaviours(*s);
  RefreshActiveInHierarchy(parent->activeInHierarchy_);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  // A null parent matches both a scene root and a detached tree. Only the root is already in
  // place; the detached one goes on to the error below.
  if (newParent == parent_ && (newParent || rootScene_)) return;
  // Putting an object under itself or its descendant would make a cycle of owners cut off from the
  // scene.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    PlatformLog::Write(LogSeverity::Error, "SetParent: cannot put " + Path() + " under its own descendant");
    return;
  }
  Scene* s = scene();
  // Read before the object leaves its parent: once detached it has only its local values.
  const Vec3 world = transform_->position();
  std::unique_ptr<GameObject> self = Detach();
  if (!self) {
    // A detached tree has no owner to take it from; it can only be adopted.
    PlatformLog::Write(LogSeverity::Error, "SetParent: " + name_ + " is not in a tree; use AdoptChild");
    return;
  }
  if (newParent) {
    InsertUnder(newParent, std::move(self), worldPositionStays ? &world : nullptr);
    return;
  }
  if (!s) return;  // unreachable: a detachable object had an owner
  s->roots_.push_back(std::move(self));
  rootScene_ = s;
  RectTransform::SizesChanged();
  if (worldPositionStays) transform_->SetPosition(world);
  RefreshActiveInHierarchy(true);
}

int GameObject::SiblingIndex() const {
  // A detached object looks through its own children, where it cannot be, and so gets 0.
  const auto& list = parent_ ? parent_->children_ : (rootScene_ ? rootScene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return 0;
}

// The index is the final position: in A, B, C, moving A to 2 first leaves B, C and then gives B,
// C, A. Out-of-range values are clamped, and roots are not moved.
void GameObject::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  const int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (from == index) return;
  auto self = std::move(list[from]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, std::move(self));
}

void GameObject::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

void GameObject::SetAsFirstSibling() { SetSiblingIndex(0); }

// Follows one name per level. Empty segments are skipped, so "a//b" equals "a/b" and an empty path
// gives this object. Among children of the same name only the first not awaiting destruction is
// followed, even if the rest of the path exists under another.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (segment.empty()) continue;
    const GameObject* next = nullptr;
    for (const auto& child : current->children_)
      if (child->name_ == segment && !child->destroyPending_) {
        next = child.get();
        break;
      }
    current = next;
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const {
  std::string path = name_;
  for (const GameObject* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
  return path;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

void GameObject::MarkDestroyPending() {
  destroyPending_ = true;
  for (auto& child : children_) child->MarkDestroyPending();
}

void Destroy(GameObject* object) {
  if (!object || object->IsDestroyPending()) return;
  if (Scene* s = object->scene()) s->QueueDestroy(*object);
}

void Destroy(Component* component) {
  if (!component || component->IsDestroyPending()) return;
  if (dynamic_cast<RectTransform*>(component)) {
    PlatformLog::Write(LogSeverity::Error, "Destroy: a transform goes only with its object");
    return;
  }
  if (Scene* s = component->gameObject().scene()) s->QueueDestroy(*component);
}

void Destroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  // A delay of zero or less joins the ordinary destroy queue.
  if (delaySeconds <= 0) return Destroy(object);
  if (Scene* s = object->scene()) s->QueueDestroyAfter(*object, delaySeconds);
}

}  // namespace engine
