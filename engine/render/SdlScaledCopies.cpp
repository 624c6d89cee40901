/*
 * Keeps texture regions already scaled to the size they are drawn at. Get looks a region and size
 * up by key, stamps the entry with the frame counter and has Make render the copy if there is
 * none. EndFrame drops entries by that stamp through Drop, which gives their pixels back to the
 * budget Make checks. As the textures belong to renderer_, Clear must run before that renderer is
 * destroyed.
 */
#include "engine/render/SdlScaledCopies.h"

#include <functional>

namespace engine {

size_t SdlScaledCopies::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<const void*>()(k.texture) ^ (std::hash<std::uint64_t>()(k.version) << 1);
  for (int v : {k.textureWidth, k.textureHeight, k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
  return h;
}

SDL_Texture* SdlScaledCopies::Get(const Texture& texture, SDL_Texture* uploaded, const SDL_Rect& region, int width,
                                  int height) {
  if (width <= 0 || height <= 0 || static_cast<long long>(width) * height < kSmallestPixels) return nullptr;
  // The version is part of the key, so a texture with a new version gets a fresh copy and the old
  // one ages out in EndFrame.
  const Key key{&texture, texture.version, texture.width, texture.height, region.x, region.y, region.w, region.h, width, height};
  // The entry is created even if no copy can be made; each later Get then tries Make again, for
  // instance once the budget has room.
  Copy& copy = copies_[key];
  copy.lastFrame = frame_;
  ++copy.frames;
  if (!copy.sdl) copy.sdl = Make(uploaded, key);
  return copy.sdl;
}

SDL_Texture* SdlScaledCopies::Make(SDL_Texture* uploaded, const Key& key) {
  const long long pixels = static_cast<long long>(key.width) * key.height;
  // The budget is 8388608 pixels: four copies of 1920 x 1080 (8294400) fit and a fifth is refused.
  if (!uploaded || pixels_ + pixels > kPixelBudget) return nullptr;
  SDL_Texture* made =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.width, key.height);
  if (!made) return nullptr;

  // Drawn into the copy as into a frame, every byte copied (no blending, no
  // tint: the copy is tinted when it is drawn); then the frame's target,
  // viewport and clip are as they were.
  SDL_Texture* frame = SDL_GetRenderTarget(renderer_);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer_, &viewport);
  SDL_RenderGetClipRect(renderer_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer_) == SDL_TRUE;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(uploaded, &blend);
  bool ok = SDL_SetRenderTarget(renderer_, made) == 0;
  if (ok) {
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(uploaded, 255, 255, 255);
    SDL_SetTextureAlphaMod(uploaded, 255);
    const SDL_Rect region{key.x, key.y, key.w, key.h};
    ok = SDL_RenderCopy(renderer_, uploaded, &region, nullptr) == 0;
    // The uploaded texture is shared with ordinary draws, which rely on the blend mode it had.
    SDL_SetTextureBlendMode(uploaded, blend);
  }
  SDL_SetRenderTarget(renderer_, frame);
  SDL_RenderSetViewport(renderer_, &viewport);
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
  if (!ok) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  pixels_ += pixels;
  return made;
}

void SdlScaledCopies::Drop(std::unordered_map<Key, Copy, KeyHash>::iterator it) {
  // Only entries with a texture were counted in pixels_, so only those are subtracted.
  if (it->second.sdl) {
    SDL_DestroyTexture(it->second.sdl);
    pixels_ -= static_cast<long long>(it->first.width) * it->first.height;
  }
  copies_.erase(it);
}

void SdlScaledCopies::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    // Taken before Drop, since erasing invalidates the iterator to the erased entry.
    auto next = std::next(it);
    const Copy& copy = it->second;
    // A size drawn in one frame only and not in the next is a picture being
    // scaled by an animation: its copy goes at once.
    const std::uint64_t keep = copy.frames > 1 ? kKeepFrames : 1;
    // A size drawn once, in frame 10, survives the end of frame 10 (0 < 1) and goes at the end of
    // frame 11.
    if (frame_ - copy.lastFrame >= keep) Drop(it);
    it = next;
  }
  ++frame_;
}

size_t SdlScaledCopies::kept() const {
  size_t count = 0;
  for (const auto& [key, copy] : copies_) count += copy.sdl != nullptr;
  return count;
}

void SdlScaledCopies::Clear() {
  for (auto& [key, copy] : copies_)
    if (copy.sdl) SDL_DestroyTexture(copy.sdl);
  copies_.clear();
  pixels_ = 0;
}

}  // namespace engine
