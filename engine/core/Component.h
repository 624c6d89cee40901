#pragma once
// A component is a piece of behaviour or presentation attached to a game
// object. The object owns its components; a component never outlives it.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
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

class Component : public Object {
 public:
  ~Component() override = default;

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
  Component() = default;

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;
  bool destroyPending_ = false;
};

}  // namespace engine
