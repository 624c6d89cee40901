#pragma once
// Creation of world-space sprite objects and template copies with drawing
// (sorting) settings, for the pay-line renderers.
//
// "Under the parent with the parent's world scale": a created object sits
// under its parent at local scale 1, so it is drawn at the parent's world
// scale whatever that is, and its world position is the one asked for.
// Without a parent the object is a scene root at scale 1.

#include <memory>
#include <optional>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Material;
struct Template;
}  // namespace engine

class Creator {
 public:
  // A new object carrying a sprite renderer with the sprite, at the world
  // position; sorting layer, order and material are set when given (the
  // material only when not null).
  static engine::GameObject* CreateSpriteObject(engine::GameObject* parent, std::shared_ptr<const engine::Sprite> sprite,
                                                engine::Vec3 worldPosition, std::optional<int> sortingLayerId = {},
                                                std::optional<int> sortingOrder = {},
                                                std::shared_ptr<const engine::Material> material = nullptr);

  // A copy of a live object (or of a template) at the world position; when
  // the lifetime is above 0 the copy destroys itself after that many seconds.
  static engine::GameObject* CreateFromTemplate(const engine::GameObject& original, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, float lifetime = 0);
  static engine::GameObject* CreateFromTemplate(const engine::Template& source, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, float lifetime = 0);

  // A copy without lifetime whose every sprite renderer (inactive ones
  // included) gets the sorting layer and order.
  static engine::GameObject* CreateFromTemplate(const engine::GameObject& original, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, int sortingLayerId, int sortingOrder);
  static engine::GameObject* CreateFromTemplate(const engine::Template& source, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, int sortingLayerId, int sortingOrder);
};
