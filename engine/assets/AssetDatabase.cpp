/*
 * Turns asset names into shared objects built from files under one root folder. A load of a file
 * normalizes its name into a key, looks in the cache under type and key, and goes to the disk only
 * when that finds nothing; failures are logged and answer null. PNG images are read in two steps,
 * the header at load and the pixels later, if asked for by a worker thread. Asynchronous loads
 * wait in a list until Update runs them on a later frame. Databases share one list of sprite
 * servers, whose last entry answers sprite references.
 */
#include "engine/assets/AssetDatabase.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetAddress.h"
#include "engine/assets/PngDecoder.h"
#include "engine/assets/WavDecoder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/PlatformLog.h"
#include "engine/time/Time.h"
#include "engine/ui/SpriteReference.h"

namespace engine {
namespace {

// Extensions a text asset may carry when it is asked for by its bare name.
constexpr const char* kTextExtensions[] = {".json", ".txt", ".csv", ".tsv", ".bytes"};
// Folders searched, in order, for a text asset asked for by its bare name.
constexpr const char* kTextFolders[] = {"", "sheets/"};

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// The whole file, into bytes or straight into a string, in one sized read
// (read a character at a time, it cost more than the rest of its loading).
template <class Bytes>
bool ReadWholeFile(const std::filesystem::path& file, Bytes& bytes) {
  // Opening at the end makes tellg report the size, so the buffer can be sized once before seeking
  // back to the start.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size < 0) return false;
  in.seekg(0);
  bytes.resize(static_cast<size_t>(size));
  // An empty file counts as read. A file that yields fewer bytes than its size sets the stream's
  // fail state and answers false.
  return size == 0 || static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

// The databases that asked to serve sprites, the latest last: it serves, and
// when it goes the one before it takes over again.
std::vector<AssetDatabase*>& SpriteServers() {
  static std::vector<AssetDatabase*> servers;
  return servers;
}

}  // namespace

// Decodes queued images one after another on its own thread, in the order
// they were loaded. Images dropped meanwhile are skipped. Decoding ahead
// logs nothing: a failure is reported by the first use of the pixels.
class AssetDatabase::AheadDecoder {
 public:
  // The thread starts in the constructor's body, when the mutex, condition, queue and flag that
  // Run uses at once are already constructed.
  AheadDecoder() {
    worker_ = std::thread([this] { Run(); });
  }
  ~AheadDecoder() {
    {
      // Set under the mutex, so that the worker cannot test the flag, miss the change and then go
      // to sleep after the notification has passed.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    worker_.join();  // waits for the image being decoded, not for the rest
  }
  // The queue holds weak pointers, so waiting for a decode does not keep a released texture alive.
  void Add(std::weak_ptr<const Texture> texture) {
    {
      std::lock_guard lock(mutex_);
      queue_.push_back(std::move(texture));
    }
    wake_.notify_one();
  }

 private:
  void Decode() {
    while (true) {
      std::weak_ptr<const Texture> next;
      {
        std::unique_lock lock(mutex_);
        // The condition is tested again after each wake-up, so a spurious one does no harm.
        // Stopping is looked at before the queue: images still waiting are left undecoded.
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        next = std::move(queue_.front());
        queue_.pop_front();
      }
      // Runs outside the lock, so Add on the loading thread does not wait for a decode. The locked
      // pointer keeps the texture alive until Prepare returns.
      if (std::shared_ptr<const Texture> texture = next.lock()) texture->Prepare();
    }
  }
  void Run() {
    Decode();
    // SDL keeps each thread's last error in storage of its own; a thread it
    // did not start has to give that back itself.
    SDL_TLSCleanup();
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::weak_ptr<const Texture>> queue_;
  bool stop_ = false;
  std::thread worker_;
};

void AssetDatabase::DecodeAhead(const std::shared_ptr<const Texture>& texture) {
  // The worker thread is started by the first image that needs it; a database without the option
  // never has one.
  if (!options_.decodeAhead || texture->IsDecoded()) return;
  if (!ahead_) ahead_ = std::make_unique<AheadDecoder>();
  ahead_->Add(texture);
}

// The registry is read from options_, not from the parameter, which has been moved from by then.
// This relies on options_ being declared before builder_ in the class.
AssetDatabase::AssetDatabase(AssetDatabaseOptions options)
    : options_(std::move(options)),
      builder_(options_.registry ? *options_.registry : ComponentRegistry::Instance()) {}

// The resolver is shared by all serving databases, so it is cleared only when the last of them
// goes. A database that never served leaves it as it is.
AssetDatabase::~AssetDatabase() {
  auto& servers = SpriteServers();
  const bool served = std::erase(servers, this) > 0;
  if (served && servers.empty()) SpriteReference::SetResolver(nullptr);
}

void AssetDatabase::ServeSprites() {
  auto& servers = SpriteServers();
  // Erasing first keeps one entry for each database, so a repeated call just moves this one to the
  // end.
  std::erase(servers, this);
  servers.push_back(this);
  // The lambda captures no database and looks up the server at each call. If A and then B ask to
  // serve, B answers; once B is destroyed, the same lambda reaches A without being set again.
  SpriteReference::SetResolver([](std::string_view atlas, std::string_view sprite) -> std::shared_ptr<const Sprite> {
    auto& current = SpriteServers();
    if (current.empty()) return nullptr;
    std::shared_ptr<const SpriteAtlas> found = current.back()->LoadAtlas(atlas);
    return found ? found->GetSprite(sprite) : nullptr;
  });
}

// --- files ---

std::optional<std::string> AssetDatabase::Check(std::string_view address, std::string_view kind) const {
  std::optional<std::string> normal = AssetAddress::Normalize(address);
  if (!normal)
    PlatformLog::Write(LogSeverity::Error, "Asset address refused (" + std::string(kind) + " " + Quoted(address) +
                                               "): addresses are relative names inside the asset folder");
  return normal;
}

std::optional<std::string> AssetDatabase::FindFile(const std::vector<std::string>& candidates) const {
  for (const auto& relative : candidates) {
    std::error_code ec;
    // With the error_code overload a path that is absent or cannot be examined counts as no match
    // instead of throwing, and the search goes on.
    if (std::filesystem::is_regular_file(options_.root / relative, ec)) return relative;
  }
  return std::nullopt;
}

bool AssetDatabase::ReadFile(const std::string& relative, std::vector<std::uint8_t>& bytes) const {
  return ReadWholeFile(options_.root / relative, bytes);
}

std::shared_ptr<const Texture> AssetDatabase::ReadImage(const std::string& relative, std::string name,
                                                        const std::string& failure, bool& readable) const {
  readable = true;
  const std::filesystem::path file = options_.root / relative;
  std::error_code ec;
  // Size and time are noted at load because the deferred decode below compares the file against
  // them.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  const std::filesystem::file_time_type stamp = std::filesystem::last_write_time(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    readable = false;
    return nullptr;
  }
  std::uint8_t head[PngDecoder::kHeadSize] = {};
  // Asking for no more than the file holds keeps a very short file from putting the stream into a
  // failed state. The span then tells the decoder how many bytes are real.
  const size_t headSize = static_cast<size_t>(std::min<std::uintmax_t>(size, sizeof head));
  in.read(reinterpret_cast<char*>(head), static_cast<std::streamsize>(headSize));
  const std::span<const std::uint8_t> headBytes(head, headSize);
  std::string error;
  // Captures error by reference, so it logs whatever reason the decoder has written by the time it
  // is called.
  auto refuse = [&]() -> std::shared_ptr<const Texture> {
    PlatformLog::Write(LogSeverity::Error, failure + error);
    return nullptr;
  };

  if (!PngDecoder::IsPng(headBytes)) {
    // Not a PNG: whatever else SDL2_image reads is decoded now, as it is read.
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
      readable = false;
      return nullptr;
    }
    std::shared_ptr<const Texture> texture = PngDecoder::Decode(bytes, std::move(name), error);
    return texture ? texture : refuse();
  }

  // A PNG: its header gives the size, its last bytes show whether it is
  // whole; the rest is read and decoded when the pixels are first needed.
  int width = 0, height = 0;
  if (!PngDecoder::ReadSize(headBytes, width, height, error)) return refuse();
  std::uint8_t tail[PngDecoder::kEndSize] = {};
  // The sizes are unsigned: without this test the subtraction for the seek would wrap around on a
  // file smaller than the tail.
  if (size >= PngDecoder::kHeadSize + sizeof tail) {
    in.seekg(static_cast<std::streamoff>(size - sizeof tail));
    in.read(reinterpret_cast<char*>(tail), sizeof tail);
  }
  if (!in || !PngDecoder::EndsWithEndChunk(tail)) {
    error = "the file is cut short (no end chunk)";
    return refuse();
  }
  // Everything is captured by value and the database is not captured at all, since this may run
  // long after ReadImage returned, on the worker thread, or for a texture that outlives the
  // database.
  auto decode = [file, size, stamp](std::vector<std::uint8_t>& rgba, std::string& why) {
    // The frames were laid out over the file as it was at load; another
    // file in its place might not fit them.
    std::error_code ec;
    // A failing file_size returns the largest possible value, which does not match the noted size,
    // so a file that has gone is caught here as well.
    if (std::filesystem::file_size(file, ec) != size || std::filesystem::last_write_time(file, ec) != stamp || ec) {
      why = "the file changed or went away after it was loaded";
      return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(file, bytes)) {
      why = "the file can no longer be read";
      return false;
    }
    int w = 0, h = 0;
    // The layout check comes first, and when it fails the pixels are not decoded; either step
    // leaves its reason in why.
    return PngDecoder::CheckLayout(bytes, why) && PngDecoder::DecodeRgba(bytes, w, h, rgba, why);
  };
  return Texture::Deferred(std::move(name), width, height, std::move(decode), failure);
}

void AssetDatabase::Missing(std::string_view kind, std::string_view address, const std::string& detail) const {
  PlatformLog::Write(LogSeverity::Error,
                     "Asset missing: " + std::string(kind) + " " + Quoted(address) + " (" + detail + ")");
}

// --- cache ---

template <class T>
std::shared_ptr<const T> AssetDatabase::Cached(const std::string& address) const {
  // The type is part of the key, so the cast from void gives back the type Remember stored. The
  // same address can hold a text and a JSON entry side by side.
  auto it = cache_.find(CacheKey{typeid(T), address});
  return it == cache_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
}

template <class T>
void AssetDatabase::Remember(const std::string& address, const std::shared_ptr<const T>& asset) {
  cache_[CacheKey{typeid(T), address}] = asset;
}

// Matching uses the address alone: "Menu" drops an atlas and a template of that name together. A
// texture loaded as "atlases/Menu.png" has a different address and stays.
void AssetDatabase::Release(std::string_view address) {
  const std::optional<std::string> normal = AssetAddress::Normalize(address);
  if (!normal) return;
  std::erase_if(cache_, [&](const auto& entry) { return entry.first.address == *normal; });
}

// Compares object pointers, going through the whole cache since the address is not known here.
void AssetDatabase::Release(const std::shared_ptr<const void>& asset) {
  if (!asset) return;
  std::erase_if(cache_, [&](const auto& entry) { return entry.second.get() == asset.get(); });
}

void AssetDatabase::ReleaseAll() { cache_.clear(); }

// Normalizes as the loads do, so "a//b" finds what was stored as "a/b"; a refused address is
// simply not cached, and nothing is logged.
bool AssetDatabase::IsCached(std::string_view address) const {
  const std::optional<std::string> normal = AssetAddress::Normalize(address);
  if (!normal) return false;
  for (const auto& [key, asset] : cache_)
    if (key.address == *normal) return true;
  return false;
}

// --- loads ---

std::shared_ptr<const TextAsset> AssetDatabase::LoadText(std::string_view address) {
  const std::optional<std::string> key = Check(address, "text");
  if (!key) return nullptr;
  if (auto cached = Cached<TextAsset>(*key)) return cached;

  // For "Words" the order is "Words", "Words.json" and so on to "Words.bytes", then "sheets/Words"
  // and its five extensions: twelve names. A file in the root therefore wins over one of the same
  // name in sheets.
  std::vector<std::string> candidates;
  for (const char* folder : kTextFolders) {
    candidates.push_back(folder + *key);
    for (const char* ext : kTextExtensions) candidates.push_back(folder + *key + ext);
  }
  const std::optional<std::string> file = FindFile(candidates);
  auto text = std::make_shared<TextAsset>();
  // One branch serves both failures; whether file is set decides if the log says unreadable or not
  // found.
  if (!file || !ReadWholeFile(options_.root / *file, text->text)) {
    Missing("text", address, file ? "cannot read " + *file : "no such file under " + options_.root.string());
    return nullptr;
  }
  text->address = *key;
  text->file = *file;
  // Remember deduces T from a shared_ptr<const T>, which a pointer to a non-const TextAsset would
  // not match, hence the conversion first.
  std::shared_ptr<const TextAsset> result = std::move(text);
  Remember(*key, result);
  return result;
}

std::shared_ptr<const nlohmann::json> AssetDatabase::LoadJson(std::string_view address) {
  const std::optional<std::string> key = Check(address, "JSON");
  if (!key) return nullptr;
  if (auto cached = Cached<nlohmann::json>(*key)) return cached;
  // Goes through LoadText to get its search through folders and extensions. The text is cached as
  // well, under the same address but its own type.
  std::shared_ptr<const TextAsset> text = LoadText(*key);
  if (!text) return nullptr;
  nlohmann::json parsed;
  // A parse error is turned into a log line and null here, so a malformed file does not throw into
  // the caller.
  try {
    parsed = nlohmann::json::parse(text->text);
  } catch (const nlohmann::json::parse_error& e) {
    PlatformLog::Write(LogSeverity::Error, "Asset " + Quoted(address) + " (" + text->file +
                                               ") is not valid JSON: " + e.what());
    return nullptr;
  }
  auto result = std::make_shared<const nlohmann::json>(std::move(parsed));
  Remember(*key, result);
  return result;
}

std::shared_ptr<const Template> AssetDatabase::LoadTemplate(std::string_view name) {
  const std::optional<std::string> key = Check(name, "template");
  if (!key) return nullptr;
  if (auto cached = Cached<Template>(*key)) return cached;
  // The key may contain folders: "menus/Main" is read from templates/menus/Main.json.
  const std::string file = "templates/" + *key + ".json";
  std::vector<std::uint8_t> bytes;
  // FindFile insists on a regular file, so a folder of that name is reported as missing and not
  // opened.
  if (!FindFile({file}) || !ReadFile(file, bytes)) {
    Missing("template", name, "no " + file);
    return nullptr;
  }
  auto result = std::make_shared<Template>();
  result->name = *key;
  try {
    result->root = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    PlatformLog::Write(LogSeverity::Error, "Template " + Quoted(name) + " (" + file + ") is not valid JSON: " + e.what());
    return nullptr;
  }
  std::shared_ptr<const Template> shared = std::move(result);
  Remember(*key, shared);
  return shared;
}

std::shared_ptr<const Material> AssetDatabase::LoadMaterial(std::string_view name) {
  const std::optional<std::string> key = Check(name, "material");
  if (!key) return nullptr;
  if (auto cached = Cached<Material>(*key)) return cached;
  const std::string file = "materials/" + *key + ".json";
  std::vector<std::uint8_t> bytes;
  if (!FindFile({file}) || !ReadFile(file, bytes)) {
    Missing("material", name, "no " + file);
    return nullptr;
  }
  nlohmann::json description;
  try {
    description = nlohmann::json::parse(bytes.begin(), bytes.end());
  } catch (const nlohmann::json::parse_error& e) {
    PlatformLog::Write(LogSeverity::Error, "Material " + Quoted(name) + " (" + file + ") is not valid JSON: " + e.what());
    return nullptr;
  }
  std::vector<std::string> errors;
  std::shared_ptr<const Material> material = Material::FromJson(*key, description, errors);
  // A rejected description logs each collected error, and nothing is cached, so the next load
  // reads the file again.
  if (!material) {
    for (const std::string& error : errors)
      PlatformLog::Write(LogSeverity::Error, "Material " + Quoted(name) + " (" + file + "): " + error);
    return nullptr;
  }
  Remember(*key, material);
  return material;
}

std::shared_ptr<const Texture> AssetDatabase::LoadTexture(std::string_view address) {
  const std::optional<std::string> key = Check(address, "texture");
  if (!key) return nullptr;
  if (auto cached = Cached<Texture>(*key)) return cached;
  // The flag covers two cases: the file is not there, or ReadImage could not read it. Both end in
  // Missing below. An image that was read but refused leaves it true, because ReadImage has
  // already logged the reason.
  bool readable = FindFile({*key}).has_value();
  std::shared_ptr<const Texture> texture;
  if (readable) texture = ReadImage(*key, *key, "Texture " + Quoted(address) + " cannot be decoded: ", readable);
  if (!readable) Missing("texture", address, "no such file under " + options_.root.string());
  if (!texture) return nullptr;
  DecodeAhead(texture);
  Remember(*key, texture);
  return texture;
}

std::shared_ptr<const SpriteAtlas> AssetDatabase::LoadAtlas(std::string_view name) {
  const std::optional<std::string> key = Check(name, "atlas");
  if (!key) return nullptr;
  if (auto cached = Cached<SpriteAtlas>(*key)) return cached;

  const std::string imageFile = "atlases/" + *key + ".png";
  const std::string indexFile = "atlases/" + *key + ".json";
  std::vector<std::uint8_t> index;
  // Both files must exist before the image is opened, and the log names the one that is absent.
  if (!FindFile({imageFile})) {
    Missing("atlas", name, "no " + imageFile);
    return nullptr;
  }
  if (!FindFile({indexFile}) || !ReadFile(indexFile, index)) {
    Missing("atlas", name, "no frame index " + indexFile);
    return nullptr;
  }
  // Read here, not through LoadTexture, so that releasing the atlas also
  // lets its image be read afresh. Only the image's header is read now (the
  // frames need only its size); its pixels are read and decoded on first
  // use. An image cut short or not a PNG is refused here; damage inside its
  // pixels is logged when they are first needed (see Texture).
  bool readable = true;
  std::shared_ptr<const Texture> texture =
      ReadImage(imageFile, imageFile, "Atlas " + Quoted(name) + ": " + imageFile + " cannot be decoded: ", readable);
  if (!readable) Missing("atlas", name, "cannot read " + imageFile);
  if (!texture) return nullptr;
  nlohmann::json frames;
  try {
    frames = nlohmann::json::parse(index.begin(), index.end());
  } catch (const nlohmann::json::parse_error& e) {
    PlatformLog::Write(LogSeverity::Error, "Atlas " + Quoted(name) + ": " + indexFile + " is not valid JSON: " + e.what());
    return nullptr;
  }
  std::vector<std::string> problems;
  // The texture has to exist by now, since the frames are laid out over it. Unlike a material's
  // errors, the problems reported here are logged without ending the load.
  std::shared_ptr<const SpriteAtlas> atlas = SpriteAtlas::FromFrameIndex(*key, texture, frames, problems);
  for (const auto& problem : problems)
    PlatformLog::Write(LogSeverity::Error, "Atlas " + Quoted(name) + " (" + indexFile + "): " + problem);
  DecodeAhead(texture);
  Remember(*key, atlas);
  return atlas;
}

std::shared_ptr<const Sprite> AssetDatabase::LoadSprite(std::string_view atlasAndSprite) {
  // Splits at the first slash, so "Menu/icons/spin" means frame "icons/spin" of atlas "Menu".
  // "Menu", "/spin" and "Menu/" lack one half and are refused.
  const size_t slash = atlasAndSprite.find('/');
  if (slash == std::string_view::npos || slash == 0 || slash + 1 == atlasAndSprite.size()) {
    PlatformLog::Write(LogSeverity::Error, "Sprite " + Quoted(atlasAndSprite) + " is not named as \"Atlas/sprite\"");
    return nullptr;
  }
  // The sprite gets no cache entry of its own; repeated loads are cheap because the atlas is
  // cached.
  std::shared_ptr<const SpriteAtlas> atlas = LoadAtlas(atlasAndSprite.substr(0, slash));
  if (!atlas) {
    Missing("sprite", atlasAndSprite, "its atlas could not be loaded");
    return nullptr;
  }
  std::shared_ptr<const Sprite> sprite = atlas->GetSprite(atlasAndSprite.substr(slash + 1));
  if (!sprite)
    Missing("sprite", atlasAndSprite, "atlas " + Quoted(atlas->name()) + " has no frame of that name");
  return sprite;
}

std::shared_ptr<const AudioClip> AssetDatabase::LoadAudioClip(std::string_view name) {
  const std::optional<std::string> key = Check(name, "sound");
  if (!key) return nullptr;
  if (auto cached = Cached<AudioClip>(*key)) return cached;
  const std::string file = "sounds/" + *key + ".wav";
  std::vector<std::uint8_t> bytes;
  if (!FindFile({file}) || !ReadFile(file, bytes)) {
    Missing("sound", name, "no " + file);
    return nullptr;
  }
  std::string error, warning;
  // The file's bytes are handed over to the decoder and must not be used after this call. An error
  // comes with a null clip, while a warning may come with a usable one.
  std::shared_ptr<const AudioClip> clip = WavDecoder::Decode(std::move(bytes), *key, error, warning);
  if (!clip) {
    PlatformLog::Write(LogSeverity::Error, "Sound " + Quoted(name) + " (" + file + ") is not a usable WAV file: " + error);
    return nullptr;
  }
  if (!warning.empty())
    PlatformLog::Write(LogSeverity::Warning, "Sound " + Quoted(name) + " (" + file + "): " + warning);
  Remember(*key, clip);
  return clip;
}

// --- asynchronous loads ---

std::int64_t AssetDatabase::CurrentFrame() const { return options_.time ? options_.time->frameCount() : updates_; }

// The frame stamp is what keeps a request from completing in the frame that made it.
void AssetDatabase::Queue(std::function<void()> complete) {
  pending_.push_back({CurrentFrame(), std::move(complete)});
}

void AssetDatabase::Update() {
  // Counted before the frame number is read: without a clock, a request made before the first
  // Update is stamped 0 and is due in that Update, which is frame 1.
  ++updates_;
  const std::int64_t frame = CurrentFrame();
  std::vector<PendingLoad> due;
  std::vector<PendingLoad> later;
  // Strictly earlier frames are due: a request stamped 7 stays while the frame is 7 and completes
  // at 8. Both lists keep the order of asking.
  for (auto& load : pending_) (load.frame < frame ? due : later).push_back(std::move(load));
  // Must happen before the callbacks run, because they may append to pending_, which would disturb
  // a loop still going over it.
  pending_ = std::move(later);
  // Callbacks may ask for more; those join pending_ stamped with this frame.
  for (auto& load : due) load.complete();
}

// --- templates ---

GameObject* AssetDatabase::Place(std::unique_ptr<GameObject> tree, GameObject* parent) {
  // Ownership passes to the parent or, without one, to the scene; the caller gets a plain pointer
  // that owns nothing. With neither, the tree is destroyed on return.
  if (!tree) return nullptr;
  if (parent) return &parent->AdoptChild(std::move(tree));
  if (options_.scene) return &options_.scene->AddRoot(std::move(tree));
  PlatformLog::Write(LogSeverity::Error, "Instantiate " + Quoted(tree->name()) + ": no parent and no scene to put it in");
  return nullptr;
}

GameObject* AssetDatabase::Instantiate(std::string_view templateName, GameObject* parent) {
  // Holding the shared pointer here keeps the template alive through the build, even if its cache
  // entry is released meanwhile.
  std::shared_ptr<const Template> source = LoadTemplate(templateName);
  if (!source) return nullptr;
  return Instantiate(*source, parent);
}

GameObject* AssetDatabase::Instantiate(const Template& source, GameObject* parent) {
  return Place(builder_.Build(source), parent);
}

GameObject* AssetDatabase::Instantiate(const GameObject& original, GameObject* parent) {
  // The copy is finished before it is attached, so a tree can be copied under itself without the
  // copy containing itself.
  return Place(builder_.Copy(original), parent);
}

}  // namespace engine
