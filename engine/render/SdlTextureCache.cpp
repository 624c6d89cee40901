/*
 * Hands the renderer an SDL copy of an engine texture, making or refreshing it on demand. Get
 * finds the entry, stamps it with the current frame and returns the copy if it still matches;
 * otherwise Upload checks, converts and sends the pixels. EndFrame advances the counter those
 * stamps are compared with, so it belongs once at the end of each frame. Clear needs the SDL
 * renderer still alive, since SDL frees textures along with their renderer.
 */
#include "engine/render/SdlTextureCache.h"

#include "engine/log/PlatformLog.h"

namespace engine {

SDL_Texture* SdlTextureCache::Get(const Texture& texture) {
  Entry& entry = entries_[&texture];
  entry.lastFrame = frame_;
  if (entry.sdl && entry.version == texture.version && entry.width == texture.width &&
      entry.height == texture.height && entry.name == texture.name)
    return entry.sdl;
  return Upload(texture, entry);
}

// The plain Get runs first and creates the entry, then the owner is stored in it, which also puts
// the entry under the shorter kKeepTextFrames limit.
SDL_Texture* SdlTextureCache::Get(std::shared_ptr<const Texture> texture) {
  if (!texture) return nullptr;
  SDL_Texture* sdl = Get(*texture);
  // std::move is only a cast, so texture.get() still yields the key before the pointer is handed
  // over.
  entries_[texture.get()].keepAlive = std::move(texture);
  return sdl;
}

SDL_Texture* SdlTextureCache::Upload(const Texture& texture, Entry& entry) {
  const size_t expected = static_cast<size_t>(texture.width) * texture.height * 4;
  // An image still encoded is decoded here, on its first upload.
  const std::vector<std::uint8_t>& pixels = texture.Pixels();
  if (texture.width <= 0 || texture.height <= 0 || pixels.size() != expected) {
    // An image that could not be decoded has said so itself.
    if (!warned_ && !texture.DecodeFailed()) {
      warned_ = true;
      PlatformLog::Write(LogSeverity::Error, "Texture \"" + texture.name + "\" has no valid pixels (" +
                                                 std::to_string(texture.width) + "x" +
                                                 std::to_string(texture.height) + "); not drawn");
    }
    return nullptr;
  }
  if (entry.sdl && (entry.width != texture.width || entry.height != texture.height)) {
    SDL_DestroyTexture(entry.sdl);
    entry.sdl = nullptr;
  }
  if (!entry.sdl) {
    entry.sdl = SDL_CreateTexture(renderer_, kFormat, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    if (!entry.sdl) {
      PlatformLog::Write(LogSeverity::Error,
                         "Texture \"" + texture.name + "\" cannot be made: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(entry.sdl, SDL_BLENDMODE_BLEND);
  }
  // The engine keeps RGBA bytes; the copy is in the targets' own order, so
  // drawing it needs no conversion of every pixel on every frame.
  const int pitch = texture.width * 4;
  converted_.resize(expected);
  if (SDL_ConvertPixels(texture.width, texture.height, SDL_PIXELFORMAT_RGBA32, pixels.data(), pitch, kFormat,
                        converted_.data(), pitch) != 0) {
    PlatformLog::Write(LogSeverity::Error, "Texture \"" + texture.name + "\" cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(entry.sdl, nullptr, converted_.data(), pitch);
  // Written only after a successful conversion: a failure above leaves the entry mismatched, so
  // the next Get tries again.
  entry.version = texture.version;
  entry.width = texture.width;
  entry.height = texture.height;
  entry.name = texture.name;
  ++uploads_;
  return entry.sdl;
}

void SdlTextureCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    const std::uint64_t keep = it->second.keepAlive ? kKeepTextFrames : kKeepFrames;
    // With keep at 30, a text image last drawn in frame 100 survives the end of frame 130 (30 > 30
    // is false) and goes at the end of 131.
    if (frame_ - it->second.lastFrame > keep) {
      if (it->second.sdl) SDL_DestroyTexture(it->second.sdl);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void SdlTextureCache::Clear() {
  for (auto& [texture, entry] : entries_)
    if (entry.sdl) SDL_DestroyTexture(entry.sdl);
  entries_.clear();
}

}  // namespace engine
