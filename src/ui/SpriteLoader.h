#pragma once
// Brings assets in by address through the engine's asset database: sprites
// from sprite atlases (cached here), templates and their copies, audio clips,
// text assets and sheets.
//
// Asset types are the engine's: engine::TextAsset, nlohmann::json,
// engine::Template, engine::SpriteAtlas, engine::Sprite, engine::AudioClip,
// engine::Texture.
//
// Sprite caches: every atlas loaded for GetSprite and every sprite handed out
// stay cached for the life of the process, so asking twice for a sprite loads
// its atlas once. Releasing an atlas (or a sprite) through ReleaseAsset
// unloads it: its cached entries stay but read as empty, and the next
// GetSprite that meets one reports it, drops it and answers null; the one
// after that loads the atlas afresh.
//
// Every failure is an error line of the game log; nothing is retried.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"

namespace engine {
class GameObject;
}

class SpriteLoader {
 public:
  // --- assets by address ---
  // The asset, loaded synchronously, or null.
  template <class T>
  static std::shared_ptr<const T> LoadAsset(std::string_view address) {
    engine::AssetDatabase* assets = Assets();
    return assets ? assets->Load<T>(address) : nullptr;
  }
  // Starts the load; the completion receives the result (null when missing)
  // on a later frame.
  template <class T>
  static void LoadAssetAsync(std::string_view address, std::function<void(std::shared_ptr<const T>)> completion) {
    if (engine::AssetDatabase* assets = Assets()) assets->LoadAsync<T>(address, std::move(completion));
  }
  // Drops the asset system's hold on everything at that address, and empties
  // the sprite caches' entries of that atlas or sprite.
  static void ReleaseAsset(std::string_view address);
  static void ReleaseAsset(const std::shared_ptr<const void>& asset);

  // --- templates ---
  // A new copy of the template as a scene root; null when it is missing.
  static engine::GameObject* InstantiateTemplate(std::string_view address);
  // The same, the copy placed under the parent.
  static engine::GameObject* InstantiateTemplate(engine::GameObject& parent, std::string_view address);
  // Loads asynchronously; the callback receives a new copy (a scene root).
  // Not called when the template is missing.
  static void InstantiateTemplate(std::string_view address, std::function<void(engine::GameObject*)> callback);
  // A copy that belongs to no tree yet (nothing in it runs until it is
  // adopted); null when the template is missing. The window manager builds
  // windows this way so that they wake only once placed on their layer.
  static std::unique_ptr<engine::GameObject> BuildTemplate(std::string_view address);
  static std::unique_ptr<engine::GameObject> BuildTemplate(const engine::Template& source);

  // --- sprites ---
  // The sprite `sprite` of atlas `atlas`, or null (logged).
  static std::shared_ptr<const engine::Sprite> GetSprite(std::string_view atlas, std::string_view sprite);
  // Moves on whenever a cached atlas or sprite is emptied or dropped (a
  // release, a reset, a released entry met). While it stays the same, a
  // sprite GetSprite answered is what it would answer again, so callers
  // that show the same sprites many times a second may keep them.
  static std::uint64_t CacheGeneration();

  // TESTS ONLY: forgets both sprite caches, as a fresh process would start.
  static void ResetForTests();

 private:
  static engine::AssetDatabase* Assets();
};
