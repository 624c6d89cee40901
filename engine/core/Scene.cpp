#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::~Scene() { Clear(); }

GameObject& Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<GameObject>(std::move(name))); }

GameObject& Scene::AddRoot(std::unique_ptr<GameObject> root) {
  GameObject& ref = *root;
  roots_.push_back(std::move(root));
  ref.rootScene_ = this;
  ref.parent_ = nullptr;
  ref.RegisterBehaviours(*this);
  ref.RefreshActiveInHierarchy(true);
  return ref;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != first || root->IsDestroyPending()) continue;
    if (slash == std::string_view::npos) return root.get();
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void Scene::KeepAcrossLoads(GameObject& root) {
  if (!IsKeptAcrossLoads(root)) kept_.emplace_back(&root);
}

bool Scene::IsKeptAcrossLoads(const GameObject& root) const {
  return std::any_of(kept_.begin(), kept_.end(), [&](const Weak<GameObject>& w) { return w.Get() == &root; });
}

void Scene::Register(Behaviour& behaviour) {
  behaviour.registered_ = true;
  newBehaviours_.emplace_back(&behaviour);
}

void Scene::MergeNewBehaviours() {
  std::erase_if(behaviours_, [](const Weak<Behaviour>& w) { return !w; });
  if (newBehaviours_.empty()) return;
  // Each newcomer goes after every behaviour of its order or lower, so equal
  // orders keep registration order; inserting in place needs no sort buffer.
  for (auto& w : newBehaviours_) {
    Behaviour* b = w.Get();
    if (!b) continue;
    const int order = b->ExecutionOrder();
    auto at = std::upper_bound(behaviours_.begin(), behaviours_.end(), order,
                               [](int o, const Weak<Behaviour>& other) { return o < other->ExecutionOrder(); });
    behaviours_.insert(at, std::move(w));
  }
  newBehaviours_.clear();
}

void Scene::UpdateBehaviours() {
  MergeNewBehaviours();
  // Behaviours added during this pass wait in newBehaviours_ for the next frame.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i].Get();
    if (!b || !b->isActiveAndEnabled() || b->IsDestroyPending()) continue;
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->isActiveAndEnabled()) continue;
    }
    b->Update();
  }
}

void Scene::LateUpdateBehaviours() {
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i].Get();
    if (b && b->started_ && b->isActiveAndEnabled() && !b->IsDestroyPending()) b->LateUpdate();
  }
}

void Scene::QueueDestroy(GameObject& object) {
  if (object.IsDestroyPending()) return;
  // OnDisable runs at the flush, not now: the object stays usable this frame.
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(&object);
}

void Scene::QueueDestroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(&component);
}

void Scene::QueueDestroyAfter(GameObject& object, double delaySeconds) {
  delayed_.push_back({Weak<GameObject>(&object), lastGameTime_ + delaySeconds});
}

void Scene::FlushDestroyed(double gameTime) {
  lastGameTime_ = gameTime;
  if (!delayed_.empty()) {
    std::vector<Delayed> due;
    std::erase_if(delayed_, [&](Delayed& d) {
      if (!d.object) return true;
      if (d.dueTime > gameTime) return false;
      due.push_back(d);
      return true;
    });
    for (auto& d : due)
      if (GameObject* o = d.object.Get()) QueueDestroy(*o);
  }
  // Callbacks may destroy more; keep going until nothing is queued.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& w : components)
      if (Component* c = w.Get()) DestroyNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& w : objects)
      if (GameObject* o = w.Get()) DestroyNow(*o);
  }
}

void Scene::DestroyNow(GameObject& object) {
  object.MarkDestroyPending();
  // Deactivation runs OnDisable below and stops their routines.
  object.activeSelf_ = false;
  object.RefreshActiveInHierarchy(false);
  std::vector<Behaviour*> behaviours;
  auto collect = [&](auto&& self, GameObject& o) -> void {
    for (auto& c : o.components_)
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, object);
  std::vector<Weak<Behaviour>> handles(behaviours.begin(), behaviours.end());
  for (auto& h : handles)
    if (Behaviour* b = h.Get(); b && b->awoken_) b->OnDestroy();
  if (Weak<GameObject> alive(&object); alive) {
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
  }
}

void Scene::DestroyNow(Component& component) {
  GameObject& owner = component.gameObject();
  if (auto* b = dynamic_cast<Behaviour*>(&component)) {
    b->RunDisable();
    if (b->awoken_) b->OnDestroy();
  }
  auto& list = owner.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &component; });
  if (it != list.end()) list.erase(it);
}

void Scene::Clear() {
  for (auto& root : roots_) QueueDestroy(*root);
  FlushDestroyed(lastGameTime_);
  roots_.clear();
}

}  // namespace engine
