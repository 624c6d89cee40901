/*
 * Gives components their defaults: the transform is the owning object's, every property key is
 * reported as unknown, and nothing is written.
 */
#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform& Component::transform() const { return gameObject_->transform(); }

void Component::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  if (!props.is_object()) return;
  for (auto it = props.begin(); it != props.end(); ++it) errors.Add(it.key(), "unknown property");
}

void Component::WriteProperties(nlohmann::json&) const {}

}  // namespace engine
