/*
 * Builds world-space objects either from a bare sprite or by copying an object or template. The
 * copying overloads run as a chain: Assets supplies the database, Instantiate makes the copy,
 * Place positions it, then Expire or Sort finishes it. Each step hands on the pointer it was given
 * and lets null through, so a failed copy reaches the caller as null without further checks.
 */
#include "ui/Creator.h"

#include <vector>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace {

// Puts a fresh copy where it was asked for: local scale 1 under its parent
// (so it takes the parent's world scale), then the world position.
engine::GameObject* Place(engine::GameObject* copy, engine::Vec3 worldPosition) {
  if (!copy) return nullptr;
  // Overwrites whatever scale the copy's root brought along, so a template root scaled to 2 still
  // ends at local scale 1. Scales further down the copy are left alone.
  copy->transform().SetLocalScale({1, 1, 1});
  copy->transform().SetPosition(worldPosition);
  return copy;
}

// A lifetime of 2.5 schedules destruction in 2.5 seconds; 0 or a negative value schedules nothing
// and the copy stays until someone destroys it.
engine::GameObject* Expire(engine::GameObject* copy, float lifetime) {
  if (copy && lifetime > 0) engine::Destroy(copy, lifetime);
  return copy;
}

engine::GameObject* Sort(engine::GameObject* copy, int sortingLayerId, int sortingOrder) {
  if (!copy) return nullptr;
  std::vector<engine::SpriteRenderer*> renderers;
  copy->GetComponentsInChildren(renderers, true);
  // All renderers get the same layer and order, so any differences in sorting between the parts of
  // the template are lost.
  for (engine::SpriteRenderer* renderer : renderers) {
    renderer->SetSortingLayerID(sortingLayerId);
    renderer->SetSortingOrder(sortingOrder);
  }
  return copy;
}

engine::AssetDatabase* Assets() {
  if (engine::Engine::HasCurrent()) return &engine::Engine::Current().assets();
  Log::Error("Creator: no engine is running");
  return nullptr;
}

}  // namespace

engine::GameObject* Creator::CreateSpriteObject(engine::GameObject* parent, std::shared_ptr<const engine::Sprite> sprite,
                                                engine::Vec3 worldPosition, std::optional<int> sortingLayerId,
                                                std::optional<int> sortingOrder,
                                                std::shared_ptr<const engine::Material> material) {
  // The name is copied here because the sprite pointer is moved into the renderer further down. A
  // null sprite is accepted and gives an object called "Sprite".
  const std::string name = sprite ? sprite->name : "Sprite";
  engine::GameObject* object = nullptr;
  if (parent) {
    object = &parent->AddChild(name);
  } else {
    // Only the parentless case needs the running engine, for its scene; a child is created through
    // its parent.
    if (!engine::Engine::HasCurrent()) {
      Log::Error("Creator: no engine is running");
      return nullptr;
    }
    object = &engine::Engine::Current().scene().CreateObject(name);
  }
  Place(object, worldPosition);
  auto& renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer.SetSprite(std::move(sprite));
  // The test asks whether a value was given, not whether it is nonzero, so layer 0 or order 0 is
  // applied. Without a value the renderer keeps its own default.
  if (sortingLayerId) renderer.SetSortingLayerID(*sortingLayerId);
  if (sortingOrder) renderer.SetSortingOrder(*sortingOrder);
  if (material) renderer.SetMaterial(std::move(material));
  return object;
}

engine::GameObject* Creator::CreateFromTemplate(const engine::GameObject& original, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, float lifetime) {
  engine::AssetDatabase* assets = Assets();
  if (!assets) return nullptr;
  return Expire(Place(assets->Instantiate(original, parent), worldPosition), lifetime);
}

engine::GameObject* Creator::CreateFromTemplate(const engine::Template& source, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, float lifetime) {
  engine::AssetDatabase* assets = Assets();
  if (!assets) return nullptr;
  return Expire(Place(assets->Instantiate(source, parent), worldPosition), lifetime);
}

engine::GameObject* Creator::CreateFromTemplate(const engine::GameObject& original, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, int sortingLayerId, int sortingOrder) {
  // Four arguments select the lifetime overload, as this one takes five, so the call does not
  // recurse. Lifetime 0 makes Expire leave the copy alone.
  return Sort(CreateFromTemplate(original, parent, worldPosition, 0.f), sortingLayerId, sortingOrder);
}

engine::GameObject* Creator::CreateFromTemplate(const engine::Template& source, engine::GameObject* parent,
                                                engine::Vec3 worldPosition, int sortingLayerId, int sortingOrder) {
  return Sort(CreateFromTemplate(source, parent, worldPosition, 0.f), sortingLayerId, sortingOrder);
}
