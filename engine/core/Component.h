#pragma once
// A component is a piece of behaviour or presentation attached to a game
// object. The object owns its components; a component never outlives it.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class RectTransform;

// Problems met while reading template properties; the template loader adds
// the template name and object path when it reports them.
class PropertyErrors {
 public:
  void Add(std::string property, std::string message) {
    items_.push_back(std::move(property) + ": " + std::move(message));
  }
  const std::vector<std::string>& Items() const { return items_; }
  bool Empty() const { return items_.empty(); }

 private:
  std::vector<std::string> items_;
};

// The kinds of component the engine asks about every frame or every press
// (is this a behaviour, a graphic, a canvas group?). Each of these base
// classes marks its instances when built, so the question is one bit test
// instead of a run-time type lookup.
enum class ComponentKind : std::uint8_t {
  Behaviour = 1 << 0,
  Graphic = 1 << 1,
  CanvasGroup = 1 << 2,
  ClipMask = 1 << 3,
  Selectable = 1 << 4,
  ScrollRect = 1 << 5,
};

// The kind bit of exactly T (a class derived from one of these has none of
// its own and is asked about the usual way). The header of each marked class
// specialises it next to the class.
template <class T>
struct ComponentKindOf {
  static constexpr std::uint8_t bit = 0;
};

class Component : public Object {
 public:
  ~Component() override = default;

  // Built as (a class derived from) the marked class of that kind.
  bool IsKind(ComponentKind kind) const { return (kinds_ & static_cast<std::uint8_t>(kind)) != 0; }

  GameObject& gameObject() const { return *gameObject_; }
  RectTransform& transform() const;

  // The name templates use for this kind of component ("Image", "Button", ...).
  virtual std::string_view TypeName() const = 0;

  // Template data. Reading reports unknown or malformed fields and keeps the
  // defaults for them; writing produces what reading accepts (used to copy
  // live objects).
  virtual void ReadProperties(const nlohmann::json& props, PropertyErrors& errors);
  virtual void WriteProperties(nlohmann::json& props) const;

  bool IsDestroyPending() const { return destroyPending_; }

 protected:
  Component() { MarkObjectAsComponent(); }
  // Called by the constructor of the marked class of that kind.
  void MarkKind(ComponentKind kind) { kinds_ |= static_cast<std::uint8_t>(kind); }

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyPending_ = false;
  std::uint8_t kinds_ = 0;
};

// The component as a T, or null; the same answer as dynamic_cast, by the
// kind bit where T is a marked class.
template <class T, class C>
T* ComponentCast(C* component) {
  if constexpr (ComponentKindOf<std::remove_const_t<T>>::bit != 0) {
    return component && (component->IsKind(static_cast<ComponentKind>(ComponentKindOf<std::remove_const_t<T>>::bit)))
               ? static_cast<T*>(component)
               : nullptr;
  } else {
    return dynamic_cast<T*>(component);
  }
}

// The object as a component, or null (the same answer as dynamic_cast).
inline const Component* AsComponent(const Object* object) {
  return object && object->IsComponent() ? static_cast<const Component*>(object) : nullptr;
}

}  // namespace engine
