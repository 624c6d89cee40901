#pragma once
// The catalogue of component types that templates may name: type name ->
// factory, plus the fields of each type that refer to other objects of the
// same tree (a button's target graphic, a scroll view's content).
//
// Engine components are registered by RegisterEngineComponents(); the game
// registers its own behaviours the same way before it builds its windows:
//
//   ComponentRegistry::Register<Button>("Button")
//       .Reference<Graphic>("targetGraphic", &Button::SetTargetGraphic, &Button::targetGraphic);
//
// Reference fields are written in a template as paths relative to the
// component's object ("Bg", "Viewport/Content", "..", "/Top/Panel") and are
// resolved by the builder once the whole tree exists, before any Awake runs.
// Registering a name again replaces the earlier entry.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

// A template field naming another object of the tree.
struct ReferenceField {
  std::string key;
  std::string targetKind;  // what the target must carry, for messages ("GameObject", "Graphic")
  // Stores the target (null clears); false when the object lacks what the field needs.
  std::function<bool(Component& owner, GameObject* target)> assign;
  // The object the live component refers to, or null (used when copying).
  std::function<const GameObject*(const Component& owner)> current;
};

struct ComponentType {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<ReferenceField> references;

  const ReferenceField* FindReference(std::string_view key) const;
};

template <class T>
class ComponentTypeBuilder;

class ComponentRegistry {
 public:
  // The process-wide catalogue (types are code, so one list serves every engine).
  static ComponentRegistry& Instance();

  template <class T>
  static ComponentTypeBuilder<T> Register(std::string name) {
    return Instance().Add<T>(std::move(name));
  }

  template <class T>
  ComponentTypeBuilder<T> Add(std::string name);

  const ComponentType* Find(std::string_view name) const;
  // A new component of the named type, or null when the name is unknown.
  std::unique_ptr<Component> Create(std::string_view name) const;
  std::vector<std::string> Names() const;

 private:
  ComponentType& Put(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);

  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> types_;
};

template <class T>
class ComponentTypeBuilder {
 public:
  explicit ComponentTypeBuilder(ComponentType& type) : type_(&type) {}

  // A field naming an object on which the component of type Target is taken
  // (or the object itself when Target is GameObject).
  template <class Target>
  ComponentTypeBuilder& Reference(std::string key, std::function<void(T&, Target*)> set,
                                  std::function<const Target*(const T&)> get, std::string targetKind = {}) {
    ReferenceField field;
    field.key = std::move(key);
    field.targetKind = targetKind.empty() ? DefaultKind<Target>() : std::move(targetKind);
    field.assign = [set](Component& owner, GameObject* target) {
      T& self = static_cast<T&>(owner);
      if (!target) {
        set(self, nullptr);
        return true;
      }
      if constexpr (std::is_same_v<Target, GameObject>) {
        set(self, target);
        return true;
      } else {
        Target* found = target->GetComponent<Target>();
        if (!found) return false;
        set(self, found);
        return true;
      }
    };
    field.current = [get](const Component& owner) -> const GameObject* {
      const Target* target = get(static_cast<const T&>(owner));
      if (!target) return nullptr;
      if constexpr (std::is_same_v<Target, GameObject>)
        return target;
      else
        return &target->gameObject();
    };
    type_->references.push_back(std::move(field));
    return *this;
  }

 private:
  template <class Target>
  static std::string DefaultKind();

  ComponentType* type_;
};

template <class T>
ComponentTypeBuilder<T> ComponentRegistry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>, "templates can only name components");
  static_assert(std::is_default_constructible_v<T>, "a template component needs a default constructor");
  ComponentType& type = Put(std::move(name), typeid(T), [] { return std::make_unique<T>(); });
  return ComponentTypeBuilder<T>(type);
}

namespace detail {
std::string ReadableTypeName(const std::type_info& type);
}

template <class T>
template <class Target>
std::string ComponentTypeBuilder<T>::DefaultKind() {
  return detail::ReadableTypeName(typeid(Target));
}

}  // namespace engine
