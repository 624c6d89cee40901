/*
 * Fetches assets from the running engine's database and keeps two caches in front of it, one of
 * atlases and one of single sprites. GetSprite asks the sprite cache first, then the atlas cache,
 * and loads an atlas only when there is no entry for it. Releasing empties entries instead of
 * erasing them, so a later GetSprite can tell a released sprite from one that was not loaded yet.
 * Emptying or dropping an entry moves the shared generation on, which tells holders of sprites to
 * ask again.
 */
#include "ui/SpriteLoader.h"

#include <map>

#include "core/Log.h"
#include "engine/assets/JoinedSpriteAddress.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/core/GameObject.h"

namespace {

struct SpriteCaches {
  // Atlas name -> the loaded atlas; an empty entry is an atlas that was released.
  std::map<std::string, std::shared_ptr<const engine::SpriteAtlas>, std::less<>> loadedSpriteAtlasDic;
  // "atlas/sprite" -> the sprite; an empty entry is a sprite that was released.
  std::map<std::string, std::shared_ptr<const engine::Sprite>, std::less<>> loadedSpriteDic;
  // Moved on by every change that can make GetSprite answer differently.
  std::uint64_t generation = 0;
};

SpriteCaches& Caches() {
  // Lives until the process ends, like the assets it holds.
  static auto* caches = new SpriteCaches();
  return *caches;
}

void TemplateMissing(std::string_view address) { Log::Error("没有加载到预制体," + std::string(address)); }

// A new copy of the template under `parent` (a scene root when null).
engine::GameObject* InstantiateUnder(engine::AssetDatabase* assets, std::string_view address,
                                     engine::GameObject* parent) {
  if (!assets) return nullptr;
  auto source = assets->LoadTemplate(address);
  if (!source) {
    TemplateMissing(address);
    return nullptr;
  }
  return assets->Instantiate(*source, parent);
}

// Empties the cached entries of an atlas and of its sprites.
void EmptyAtlasEntries(std::string_view atlas) {
  SpriteCaches& caches = Caches();
  ++caches.generation;
  if (auto it = caches.loadedSpriteAtlasDic.find(atlas); it != caches.loadedSpriteAtlasDic.end()) it->second.reset();
  // The slash keeps the match to this atlas: releasing "ui" empties "ui/a" but leaves "ui2/a"
  // alone.
  const std::string prefix = std::string(atlas) + "/";
  for (auto& [key, sprite] : caches.loadedSpriteDic)
    if (key.compare(0, prefix.size(), prefix) == 0) sprite.reset();
}

}  // namespace

engine::AssetDatabase* SpriteLoader::Assets() {
  if (engine::Engine::HasCurrent()) return &engine::Engine::Current().assets();
  Log::Error("SpriteLoader: no engine is running");
  return nullptr;
}

// The address may name an atlas or a single sprite, so both are tried; one that is in neither
// cache only moves the generation on.
void SpriteLoader::ReleaseAsset(std::string_view address) {
  if (engine::AssetDatabase* assets = Assets()) assets->Release(address);
  EmptyAtlasEntries(address);
  SpriteCaches& caches = Caches();
  if (auto it = caches.loadedSpriteDic.find(address); it != caches.loadedSpriteDic.end()) it->second.reset();
}

std::uint64_t SpriteLoader::CacheGeneration() { return Caches().generation; }

void SpriteLoader::ReleaseAsset(const std::shared_ptr<const void>& asset) {
  if (!asset) return;
  if (engine::AssetDatabase* assets = Assets()) assets->Release(asset);
  SpriteCaches& caches = Caches();
  ++caches.generation;
  // Cached assets are matched by pointer. An atlas takes its sprites with it and ends the search;
  // otherwise each entry holding this sprite is emptied.
  for (auto& [name, atlas] : caches.loadedSpriteAtlasDic)
    if (atlas && atlas.get() == asset.get()) {
      const std::string atlasName = name;
      EmptyAtlasEntries(atlasName);
      return;
    }
  for (auto& [key, sprite] : caches.loadedSpriteDic)
    if (sprite && sprite.get() == asset.get()) sprite.reset();
}

engine::GameObject* SpriteLoader::InstantiateTemplate(std::string_view address) {
  return InstantiateUnder(Assets(), address, nullptr);
}

engine::GameObject* SpriteLoader::InstantiateTemplate(engine::GameObject& parent, std::string_view address) {
  return InstantiateUnder(Assets(), address, &parent);
}

void SpriteLoader::InstantiateTemplate(std::string_view address, std::function<void(engine::GameObject*)> callback) {
  // The load completes on a later frame, when the caller's view may be dangling, so the completion
  // owns a copy of the name.
  std::string name(address);
  LoadAssetAsync<engine::Template>(
      name, [name, callback = std::move(callback)](std::shared_ptr<const engine::Template> source) {
        if (!source) {
          TemplateMissing(name);
          return;
        }
        // Asked for again, since the engine may have stopped after the load began; the callback is
        // then not run.
        engine::AssetDatabase* assets = Assets();
        engine::GameObject* copy = assets ? assets->Instantiate(*source, nullptr) : nullptr;
        if (copy && callback) callback(copy);
      });
}

std::unique_ptr<engine::GameObject> SpriteLoader::BuildTemplate(std::string_view address) {
  auto source = LoadAsset<engine::Template>(address);
  if (!source) {
    TemplateMissing(address);
    return nullptr;
  }
  return BuildTemplate(*source);
}

std::unique_ptr<engine::GameObject> SpriteLoader::BuildTemplate(const engine::Template& source) {
  return engine::TemplateBuilder().Build(source);
}

std::shared_ptr<const engine::Sprite> SpriteLoader::GetSprite(std::string_view atlas, std::string_view sprite) {
  SpriteCaches& caches = Caches();
  const engine::JoinedSpriteAddress address(atlas, sprite);
  const std::string_view key = address.view();

  // After releasing "ui" with "ui/a" cached, the first request for "ui/a" drops the empty sprite
  // entry, the second drops the empty atlas entry and the third loads the atlas. The first two
  // answer null.
  if (auto it = caches.loadedSpriteDic.find(key); it != caches.loadedSpriteDic.end()) {
    if (it->second) return it->second;
    Log::Error("获取精灵图片错误：已加载精灵图片字典中存在该键，但对应的精灵图片为空！精灵图片的路径为：" + std::string(key));
    caches.loadedSpriteDic.erase(it);
    ++caches.generation;
    return nullptr;
  }

  std::shared_ptr<const engine::Sprite> found;
  if (auto it = caches.loadedSpriteAtlasDic.find(atlas); it != caches.loadedSpriteAtlasDic.end()) {
    if (!it->second) {
      Log::Error("获取精灵图片错误：已经加载的精灵图集字典中存在该图集的键，但对应的图集为空！图集名称为：" +
                 std::string(atlas));
      caches.loadedSpriteAtlasDic.erase(it);
      ++caches.generation;
      return nullptr;
    }
    found = it->second->GetSprite(sprite);
    if (!found) {
      Log::Error("获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：" + std::string(sprite));
      return nullptr;
    }
  } else {
    auto loaded = LoadAsset<engine::SpriteAtlas>(atlas);
    if (!loaded) {
      Log::Error("获取精灵图片错误：请确认图集的路径是正确的！图集路径：" + std::string(atlas));
      return nullptr;
    }
    // Stored before the sprite is looked up, so a wrong sprite name does not make the atlas load
    // again.
    caches.loadedSpriteAtlasDic.emplace(std::string(atlas), loaded);
    found = loaded->GetSprite(sprite);
    if (!found) {
      Log::Error("获取精灵图片错误：精灵图集中不存在该名称的精灵图片！精灵图片的名称为：" + std::string(atlas) + ":" +
                 std::string(sprite));
      return nullptr;
    }
  }

  // Only sprites that were found are stored, so a missing name is looked up and reported at each
  // request. Adding an entry leaves the generation alone, as sprites handed out earlier stay
  // right.
  caches.loadedSpriteDic.emplace(std::string(key), found);
  return found;
}

void SpriteLoader::ResetForTests() {
  Caches().loadedSpriteAtlasDic.clear();
  Caches().loadedSpriteDic.clear();
  ++Caches().generation;
}
