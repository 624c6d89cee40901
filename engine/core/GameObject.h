#pragma once
// A node of the object tree: a name, an active flag, a transform, owned
// components and owned children in drawing order.
//
// Parents own children. A tree belongs to the scene once its root is added
// to it; before that, behaviours on it do not run. Destruction is deferred to
// the end of the frame (see Scene).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  RectTransform& transform() { return *transform_; }
  const RectTransform& transform() const { return *transform_; }

  // --- hierarchy ---
  GameObject* parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  GameObject* Child(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  const std::vector<std::unique_ptr<GameObject>>& Children() const { return children_; }
  // Creates a child at the end of the child list.
  GameObject& AddChild(std::string name);
  // Takes ownership of a detached tree and puts it under this object.
  GameObject& AdoptChild(std::unique_ptr<GameObject> child, bool worldPositionStays = false);
  // Moves this object under another parent (null: to the scene's roots).
  // With worldPositionStays the world position is kept; otherwise the local values are.
  void SetParent(GameObject* newParent, bool worldPositionStays = false);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  // Looks a descendant up by a "/"-separated path of child names ("Top/Panel/Gold").
  GameObject* Find(std::string_view path) const;
  // "Root/Child/..." from the top of the tree.
  std::string Path() const;
  bool IsChildOf(const GameObject& ancestor) const;

  Scene* scene() const;

  // --- components ---
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_same_v<T, RectTransform>) {
      return transform_.get();
    } else {
      for (const auto& c : components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) return t;
      return nullptr;
    }
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  Component& Attach(std::unique_ptr<Component> component);
  std::unique_ptr<GameObject> Detach();  // takes this object out of its parent or the scene
  // Puts the detached object under the parent; with keepWorld, at that world position.
  void InsertUnder(GameObject* parent, std::unique_ptr<GameObject> self, const Vec3* keepWorld);
  void RefreshActiveInHierarchy(bool parentActive);
  void RegisterBehaviours(Scene& scene);
  void MarkDestroyPending();

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyPending_ = false;
  GameObject* parent_ = nullptr;
  Scene* rootScene_ = nullptr;  // set on roots that belong to a scene
  std::unique_ptr<RectTransform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred destruction: the object (with its children) or component goes at
// the end of the frame; weak handles to it read as gone from then on.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys after a delay in seconds of game time.
void Destroy(GameObject* object, float delaySeconds);

}  // namespace engine
