#pragma once
// The asset database: every file the game loads by name, rooted at one folder
// (the built `assets/` by default, or the --assets setting).
//
// Addresses and where they are looked for (first match wins):
//   text       LoadText("LanguageData")     the address as a file, then with .json, .txt,
//                                           .csv, .tsv or .bytes appended; the same under
//                                           sheets/ (sheets are addressed by sheet class)
//   JSON       LoadJson(address)            a text asset parsed as JSON
//   template   LoadTemplate("UI_Menu")      templates/UI_Menu.json
//   atlas      LoadAtlas("Menu")            atlases/Menu.png + atlases/Menu.json
//   sprite     LoadSprite("Menu/spin_btn")  the atlas before the first "/", the frame after it
//   sound      LoadAudioClip("button")      sounds/button.wav
//   texture    LoadTexture("atlases/Menu.png")  an image file by its own path
//   material   LoadMaterial("SlotLightFlash")   materials/SlotLightFlash.json (see Material);
//                                           a bad description is logged field by field
// An address is relative; one that is absolute or steps out with ".." is
// refused (logged, null). A missing or unreadable asset answers null and logs
// an error naming the address. Nothing is retried.
//
// Images are read and decoded late: an atlas or texture knows its size at
// once, its pixels are decoded on first use (see Texture), or on a worker
// thread as soon as it loads with the decodeAhead option.
//
// Loaded assets are cached and shared: a second load of the same address
// answers the same object without reading the file again. Release drops the
// cache's hold; whoever still holds the asset keeps it, and the next load
// reads the file afresh. Failures are not cached, so a file dropped in later
// is found.
//
// Asynchronous loads complete on a later frame, never the one they were asked
// in: LoadAsync queues the request stamped with the current frame number and
// Update() (called by the engine once per frame, in the step for main-thread
// work before the behaviours' Update) completes every request asked in an
// earlier frame, in the order asked. The callback receives null when the
// asset is missing. Requests still queued when the database goes are dropped
// without a call.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/AudioClip.h"
#include "engine/assets/Material.h"
#include "engine/assets/SpriteAtlas.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateBuilder.h"
#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"
#include "engine/core/Object.h"

namespace engine {

class Time;
class Scene;
class GameObject;

struct AssetDatabaseOptions {
  std::filesystem::path root;
  // Frame numbers for asynchronous loads; without one, each Update() call counts as a frame.
  const Time* time = nullptr;
  // Where Instantiate puts a tree that is given no parent.
  Scene* scene = nullptr;
  const ComponentRegistry* registry = nullptr;  // null: the process-wide one
  // Decode each atlas image on a worker thread as soon as the atlas loads,
  // so that the first frame drawing it need not wait for it (the window
  // front end). Without it an image is decoded on first use of its pixels,
  // and never when nothing draws (headless).
  bool decodeAhead = false;
};

class AssetDatabase {
 public:
  explicit AssetDatabase(AssetDatabaseOptions options);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  const std::filesystem::path& root() const { return options_.root; }

  // --- synchronous loads ---
  std::shared_ptr<const TextAsset> LoadText(std::string_view address);
  std::shared_ptr<const nlohmann::json> LoadJson(std::string_view address);
  std::shared_ptr<const Template> LoadTemplate(std::string_view name);
  std::shared_ptr<const SpriteAtlas> LoadAtlas(std::string_view name);
  std::shared_ptr<const Sprite> LoadSprite(std::string_view atlasAndSprite);
  std::shared_ptr<const AudioClip> LoadAudioClip(std::string_view name);
  std::shared_ptr<const Texture> LoadTexture(std::string_view address);
  std::shared_ptr<const Material> LoadMaterial(std::string_view name);

  // The same by asset type: TextAsset, nlohmann::json, Template, SpriteAtlas,
  // Sprite, AudioClip, Texture or Material.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view address);

  // --- asynchronous loads (see the top of this file) ---
  template <class T>
  void LoadAsync(std::string_view address, std::function<void(std::shared_ptr<const T>)> callback) {
    std::string key(address);
    Queue([this, key = std::move(key), callback = std::move(callback)] { callback(Load<T>(key)); });
  }
  // Completes the asynchronous loads asked before this frame.
  void Update();
  size_t PendingCount() const { return pending_.size(); }

  // --- cache ---
  // Drops every cached asset of that address (of any kind).
  void Release(std::string_view address);
  // Drops the cached entry holding this asset, whatever its address.
  void Release(const std::shared_ptr<const void>& asset);
  void ReleaseAll();
  bool IsCached(std::string_view address) const;

  // --- sprites named in templates ---
  // Makes this database the one that turns "Atlas/sprite" names of images
  // (and every other sprite reference) into sprites from its atlases, until
  // it is destroyed or a later database takes over (when that one goes, this
  // one serves again).
  void ServeSprites();

  // --- templates ---
  // Builds the template under `parent` (or as a scene root when parent is
  // null); null when the template is missing. See TemplateBuilder.
  GameObject* Instantiate(std::string_view templateName, GameObject* parent);
  GameObject* Instantiate(const Template& source, GameObject* parent);
  // Copies a live tree under `parent` (or as a scene root).
  GameObject* Instantiate(const GameObject& original, GameObject* parent);

 private:
  struct CacheKey {
    std::type_index kind;
    std::string address;
    bool operator<(const CacheKey& o) const {
      return address != o.address ? address < o.address : kind < o.kind;
    }
  };
  struct PendingLoad {
    std::int64_t frame;
    std::function<void()> complete;
  };

  std::int64_t CurrentFrame() const;
  void Queue(std::function<void()> complete);

  // The normalized address, or nothing (logged) when it is refused.
  std::optional<std::string> Check(std::string_view address, std::string_view kind) const;
  // The first candidate file that exists, relative to the root.
  std::optional<std::string> FindFile(const std::vector<std::string>& candidates) const;
  bool ReadFile(const std::string& relative, std::vector<std::uint8_t>& bytes) const;
  // An image file as a texture decoded on first use of its pixels (a PNG) or
  // now (any other format). Null when it cannot be read (`readable` false,
  // nothing logged) or cannot be decoded (logged as `failure` + the reason).
  std::shared_ptr<const Texture> ReadImage(const std::string& relative, std::string name, const std::string& failure,
                                           bool& readable) const;
  void Missing(std::string_view kind, std::string_view address, const std::string& detail) const;

  template <class T>
  std::shared_ptr<const T> Cached(const std::string& address) const;
  template <class T>
  void Remember(const std::string& address, const std::shared_ptr<const T>& asset);

  GameObject* Place(std::unique_ptr<GameObject> tree, GameObject* parent);
  void DecodeAhead(const std::shared_ptr<const Texture>& texture);

  class AheadDecoder;

  AssetDatabaseOptions options_;
  TemplateBuilder builder_;
  std::map<CacheKey, std::shared_ptr<const void>> cache_;
  std::vector<PendingLoad> pending_;
  std::int64_t updates_ = 0;
  std::unique_ptr<AheadDecoder> ahead_;  // with decodeAhead, once an image needs it
};

template <class T>
std::shared_ptr<const T> AssetDatabase::Load(std::string_view address) {
  if constexpr (std::is_same_v<T, TextAsset>)
    return LoadText(address);
  else if constexpr (std::is_same_v<T, nlohmann::json>)
    return LoadJson(address);
  else if constexpr (std::is_same_v<T, Template>)
    return LoadTemplate(address);
  else if constexpr (std::is_same_v<T, SpriteAtlas>)
    return LoadAtlas(address);
  else if constexpr (std::is_same_v<T, Sprite>)
    return LoadSprite(address);
  else if constexpr (std::is_same_v<T, AudioClip>)
    return LoadAudioClip(address);
  else if constexpr (std::is_same_v<T, Texture>)
    return LoadTexture(address);
  else if constexpr (std::is_same_v<T, Material>)
    return LoadMaterial(address);
  else
    static_assert(sizeof(T) == 0, "not an asset type");
}

}  // namespace engine
