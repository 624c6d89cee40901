/*
 * Draws a translucent rectangle by copying part of a target-sized picture of its colour at the
 * fill's alpha. Draw cuts the box to the target, finds or makes the picture for the colour and
 * stamps it with the frame counter; EndFrame ages pictures by that stamp, so it belongs after the
 * frame's draws. The textures belong to renderer_, so Clear has to run while that renderer still
 * exists.
 */
#include "engine/render/SdlCoverFills.h"

#include <algorithm>
#include <vector>

namespace engine {

bool SdlCoverFills::Draw(const SDL_FRect& box, SDL_Color color) {
  if (color.a == 0 || color.a == 255) return false;
  // Only the part on the target is drawn either way.
  const int x0 = std::max(0, static_cast<int>(box.x)), y0 = std::max(0, static_cast<int>(box.y));
  const int x1 = std::min(targetWidth_, static_cast<int>(box.x + box.w));
  const int y1 = std::min(targetHeight_, static_cast<int>(box.y + box.h));
  if (x1 <= x0 || y1 <= y0) return true;  // nothing of it lands on the target
  const int w = x1 - x0, h = y1 - y0;
  if (static_cast<long long>(w) * h < kSmallestPixels) return false;

  const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
  auto it = pictures_.find(rgb);
  if (it == pictures_.end()) {
    // With kMostColours held, a further colour is left to the caller as a plain fill until
    // EndFrame or Clear frees a slot.
    if (pictures_.size() >= kMostColours) return false;
    SDL_Texture* made = Make(rgb);
    if (!made) return false;
    it = pictures_.emplace(rgb, Picture{made, frame_}).first;
  }
  it->second.lastFrame = frame_;
  SDL_Texture* picture = it->second.sdl;
  SDL_SetTextureColorMod(picture, 255, 255, 255);
  SDL_SetTextureAlphaMod(picture, color.a);
  // The box was cut to the target and the picture has the target's size, so this region lies
  // inside the picture.
  const SDL_Rect source{0, 0, w, h};
  const SDL_Rect target{x0, y0, w, h};
  return SDL_RenderCopy(renderer_, picture, &source, &target) == 0;
}

SDL_Texture* SdlCoverFills::Make(std::uint32_t rgb) {
  SDL_Texture* made = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, targetWidth_,
                                        targetHeight_);
  if (!made) return nullptr;
  const std::vector<std::uint32_t> pixels(static_cast<size_t>(targetWidth_) * targetHeight_, 0xFF000000u | rgb);
  if (SDL_UpdateTexture(made, nullptr, pixels.data(), targetWidth_ * static_cast<int>(sizeof(std::uint32_t))) != 0 ||
      SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND) != 0) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  return made;
}

void SdlCoverFills::EndFrame() {
  for (auto it = pictures_.begin(); it != pictures_.end();) {
    // A colour last drawn in frame 10 goes at the end of frame 130.
    if (frame_ - it->second.lastFrame >= kKeepFrames) {
      SDL_DestroyTexture(it->second.sdl);
      it = pictures_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

void SdlCoverFills::Clear() {
  for (auto& [rgb, picture] : pictures_) SDL_DestroyTexture(picture.sdl);
  pictures_.clear();
}

}  // namespace engine
