#pragma once
// Builds object trees from templates and copies live trees.
//
// Both produce a detached tree: nothing in it runs until it is put under an
// object of the scene (or made a scene root), so no Awake sees a half-built
// tree, and objects marked inactive are built inactive and wake only when
// activated. References between objects are resolved before the tree is
// returned.
//
// A faulty template still builds: each problem (unknown component type,
// malformed field, unresolved reference) is logged once as an error naming
// the template, the object path and the property, and the rest of the tree
// is built with defaults where it was wrong.
//
// A copy goes through each component's WriteProperties -> ReadProperties, so
// it carries what a template could say: names, active flags, rects, enabled
// flags, component properties and references (a reference into the copied
// tree points at the copy's object; one that leaves the tree keeps pointing
// at the original target). Not copied: running routines, tweens, timers,
// listeners added in code (click handlers, subscriptions), state a component
// does not write as a property, components whose type is not registered
// (logged), and objects or components already waiting for destruction.

#include <memory>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"

namespace engine {

class TemplateBuilder {
 public:
  explicit TemplateBuilder(const ComponentRegistry& registry = ComponentRegistry::Instance()) : registry_(registry) {}

  // The built tree, or null (logged) when the template has no root object.
  std::unique_ptr<GameObject> Build(const Template& source) const;
  std::unique_ptr<GameObject> Copy(const GameObject& original) const;

 private:
  const ComponentRegistry& registry_;
};

}  // namespace engine
