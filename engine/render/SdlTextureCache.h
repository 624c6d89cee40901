#pragma once
// The renderer's copies of textures on the SDL side, keyed by the engine
// texture they were made from. A copy is made again when the texture's
// version (or size or name) changes, and dropped when it has not been drawn
// for a while, so textures that are released elsewhere do not pile up.
//
// The key is the texture's address: a texture freed and another allocated at
// the same address with the same name, size and version would be taken for
// the old one. Atlases are named after their file, so this only happens for
// a reload of the same pixels. Text images are kept alive by the cache itself
// while it holds them, so their addresses are never reused meanwhile.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Texture.h"

namespace engine {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SdlTextureCache() { Clear(); }
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  // The SDL texture for this frame; null (logged once) when it cannot be made.
  SDL_Texture* Get(const Texture& texture);
  // The same for a texture the cache keeps alive while it holds the copy.
  SDL_Texture* Get(std::shared_ptr<const Texture> texture);

  // Ends a frame: drops copies not drawn for a while.
  void EndFrame();
  void Clear();

  size_t size() const { return entries_.size(); }
  std::uint64_t uploads() const { return uploads_; }

  // Frames a copy survives without being drawn.
  static constexpr std::uint64_t kKeepFrames = 600;      // atlases: ten seconds at 60 fps
  static constexpr std::uint64_t kKeepTextFrames = 30;  // text images change often

 private:
  struct Entry {
    SDL_Texture* sdl = nullptr;
    std::uint64_t version = 0;
    int width = 0;
    int height = 0;
    std::string name;
    std::uint64_t lastFrame = 0;
    std::shared_ptr<const Texture> keepAlive;
  };
  SDL_Texture* Upload(const Texture& texture, Entry& entry);

  // The pixel order of the copies: that of the frames they are drawn into
  // (the offscreen target and the window's frame texture).
  static constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;

  SDL_Renderer* renderer_;
  std::unordered_map<const Texture*, Entry> entries_;
  std::vector<std::uint8_t> converted_;  // an upload's pixels in kFormat, kept for the next
  std::uint64_t frame_ = 0;
  std::uint64_t uploads_ = 0;
  bool warned_ = false;
};

}  // namespace engine
