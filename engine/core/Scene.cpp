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
  RectTransform::SizesChanged();
  ref.transform().MarkWorldStale();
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
  behaviour.order_ = behaviour.ExecutionOrder();
  behaviour.sequence_ = nextSequence_++;
}

Behaviour* Scene::Entry::Current() const {
  Behaviour* b = behaviour.Get();
  return b && b->enabledCalled_ && b->listing_ == listing && !b->IsDestroyPending() ? b : nullptr;
}

void Scene::Enlist(Behaviour& behaviour) {
  newcomers_.push_back(
      {Weak<Behaviour>(&behaviour), &behaviour, behaviour.ExecutionOrderKey(), behaviour.listing_, false});
}

void Scene::Rejoin(Behaviour& behaviour) {
  Entry entry{Weak<Behaviour>(&behaviour), &behaviour, behaviour.ExecutionOrderKey(), behaviour.listing_, true};
  // Its place lies ahead of the pass under way: it runs in this pass, as it
  // would have had it stayed. Otherwise it joins with the next frame's.
  if (updating_ && updateList_[updatingAt_].key < entry.key) {
    size_t at = updatingAt_ + 1;
    while (at < updateList_.size() && updateList_[at].key < entry.key) ++at;
    updateList_.insert(updateList_.begin() + static_cast<std::ptrdiff_t>(at), std::move(entry));
    return;
  }
  newcomers_.push_back(std::move(entry));
}

namespace {

bool RunsBefore(const Behaviour& a, const Behaviour& b) {
  return a.ExecutionOrderKey() < b.ExecutionOrderKey();
}

}  // namespace

// Merges the sorted newcomers into the sorted list from the back, in place:
// no sort buffer, one pass over the list. Newcomers with nothing to do on
// this list (an Update or LateUpdate already known to be empty) stay off it.
void Scene::MergeInto(std::vector<Entry>& list, const std::vector<Entry>& sortedNewcomers, bool late) {
  auto joins = [late](const Entry& e) {
    const Behaviour& b = *e.behaviour.Get();
    return late ? !e.updateOnly && !b.lateUpdateIsEmpty_ : !(b.updateIsEmpty_ && b.started_);
  };
  size_t joining = 0;
  for (const Entry& e : sortedNewcomers) joining += joins(e);
  if (joining == 0) return;
  size_t read = list.size();
  list.resize(list.size() + joining);
  size_t write = list.size();
  for (size_t n = sortedNewcomers.size(); n-- > 0;) {
    const Entry& e = sortedNewcomers[n];
    const Behaviour& b = *e.behaviour.Get();
    if (!joins(e)) continue;
    while (read > 0 && RunsBefore(b, *list[read - 1].behaviour.Get())) list[--write] = std::move(list[--read]);
    list[--write] = e;
  }
}

void Scene::MergeNewcomers() {
  // The gone, disabled and dropped ones are swept out, but only when
  // something has happened that can have made one of them so.
  auto stale = [](const Entry& e) { return e.Current() == nullptr; };
  if (!ListsKnownCurrent()) {
    std::erase_if(updateList_, stale);
    std::erase_if(lateUpdateList_, stale);
    sweptAt_ = listChanges_;
    selfStale_ = false;
  }
  if (newcomers_.empty()) return;
  std::vector<Entry> joining = std::move(newcomers_);
  newcomers_.clear();
  std::erase_if(joining, stale);
  std::sort(joining.begin(), joining.end(),
            [](const Entry& a, const Entry& b) { return RunsBefore(*a.behaviour.Get(), *b.behaviour.Get()); });
  MergeInto(updateList_, joining, false);
  MergeInto(lateUpdateList_, joining, true);
  // Keep the newcomers' storage for the next frame's arrivals.
  joining.clear();
  newcomers_ = std::move(joining);
}

void Scene::UpdateBehaviours() {
  if (!ListsKnownCurrent() || !newcomers_.empty()) MergeNewcomers();
  // Behaviours enabled during this pass wait among the newcomers for the next frame.
  // Until a behaviour's Update changes something that can make an entry
  // stale, the entries need no checking: all were current when swept.
  auto current = [this](const Entry& e) { return ListsKnownCurrent() ? e.listed : e.Current(); };
  // The list grows during the pass only by idle behaviours woken ahead of it.
  struct PassScope {
    bool& updating;
    explicit PassScope(bool& u) : updating(u) { updating = true; }
    ~PassScope() { updating = false; }  // also when an Update throws
  } pass(updating_);
  for (size_t i = 0; i < updateList_.size(); ++i) {
    updatingAt_ = i;
    Behaviour* b = current(updateList_[i]);
    if (!b) continue;
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!current(updateList_[i])) continue;
    }
    b->Update();
    if (b->updateIsEmpty_) {
      Drop(updateList_[i]);
    } else if (b->updateIdle_) {
      Drop(updateList_[i]);
      b->offUpdateList_ = true;
    }
  }
}

void Scene::LateUpdateBehaviours() {
  const size_t count = lateUpdateList_.size();
  auto current = [this](const Entry& e) { return ListsKnownCurrent() ? e.listed : e.Current(); };
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = current(lateUpdateList_[i]);
    if (!b) continue;
    if (!b->started_) continue;
    b->LateUpdate();
    if (b->lateUpdateIsEmpty_) Drop(lateUpdateList_[i]);
  }
}

void Scene::Drop(Entry& entry) {
  entry.behaviour.Reset();
  selfStale_ = true;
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
  NoteListChange();
  destroyComponents_.emplace_back(&component);
}

void Scene::QueueDestroyAfter(GameObject& object, double delaySeconds) {
  delayed_.push_back({Weak<GameObject>(&object), lastGameTime_ + delaySeconds});
}

void Scene::FlushDue(double gameTime) {
  if (!delayed_.empty()) {
    // Queued in place: QueueDestroy never touches the delayed list.
    std::erase_if(delayed_, [&](Delayed& d) {
      GameObject* o = d.object.Get();
      if (!o) return true;
      if (d.dueTime > gameTime) return false;
      QueueDestroy(*o);
      return true;
    });
  }
  // Callbacks may destroy more; keep going until nothing is queued. The
  // batches swap through spare lists so that steady destruction reuses
  // their storage instead of allocating.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    std::swap(destroyComponents_, componentBatch_);
    for (auto& w : componentBatch_)
      if (Component* c = w.Get()) DestroyNow(*c);
    componentBatch_.clear();
    std::swap(destroyObjects_, objectBatch_);
    for (auto& w : objectBatch_)
      if (GameObject* o = w.Get()) DestroyNow(*o);
    objectBatch_.clear();
  }
}

void Scene::DestroyNow(GameObject& object) {
  object.MarkDestroyPending();
  // Deactivation runs OnDisable below and stops their routines.
  object.activeSelf_ = false;
  object.RefreshActiveInHierarchy(false);
  // Held weakly: an OnDestroy may take other parts of the tree with it.
  std::vector<Weak<Behaviour>> dying = std::move(dyingScratch_);
  dying.clear();
  auto collect = [&](auto&& self, GameObject& o) -> void {
    for (auto& c : o.components_)
      if (auto* b = ComponentCast<Behaviour>(c.get())) dying.emplace_back(b);
    for (auto& child : o.children_) self(self, *child);
  };
  collect(collect, object);
  for (auto& h : dying)
    if (Behaviour* b = h.Get(); b && b->awoken_) b->OnDestroy();
  dying.clear();
  dyingScratch_ = std::move(dying);  // its storage serves the next destruction
  if (Weak<GameObject> alive(&object); alive) {
    std::unique_ptr<GameObject> owned = object.Detach();
    owned.reset();
  }
}

void Scene::DestroyNow(Component& component) {
  GameObject& owner = component.gameObject();
  if (auto* b = ComponentCast<Behaviour>(&component)) {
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
