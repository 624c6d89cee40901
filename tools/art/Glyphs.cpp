/*
 * Renders text and emoji through SDL2_ttf into trimmed canvases. Check, Emoji and Text each take
 * the lock and then go through Font, which opens a face at a size on first use and keeps it open
 * until the destructor. A rendered surface is converted by FromSurface, cut by Trimmed and freed
 * by the method that rendered it. Emoji and Text answer a failure with an empty canvas, not with
 * an error.
 */
#include "tools/art/Glyphs.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace tool::art {
namespace {

constexpr int kEmojiPointSize = 109;  // the only size the colour bitmaps exist in

// Any other name, "bold" among them, ends at the bold sans file.
std::string FaceFile(const std::string& face) {
  if (face == "regular") return "DejaVuSans.ttf";
  if (face == "condensed") return "DejaVuSansCondensed-Bold.ttf";
  if (face == "serif") return "DejaVuSerif-Bold.ttf";
  if (face == "mono") return "DejaVuSansMono-Bold.ttf";
  return "DejaVuSans-Bold.ttf";
}

Canvas FromSurface(SDL_Surface* surface) {
  // Fixes the byte order to what FromRgba8 reads, whatever format the font produced. The surface
  // passed in stays the caller's to free.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return {};
  SDL_LockSurface(rgba);
  Canvas out = Canvas::FromRgba8(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return out;
}

}  // namespace

Glyphs::Glyphs(FontFiles files) : files_(std::move(files)) {
  ttfReady_ = TTF_WasInit() > 0 || TTF_Init() == 0;
}

Glyphs::~Glyphs() {
  // Fonts must be closed while the library is still running.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  if (ttfReady_) TTF_Quit();
}

bool Glyphs::Check(std::string& error) {
  std::lock_guard guard(lock_);
  if (!ttfReady_) {
    error = std::string("SDL2_ttf could not start: ") + TTF_GetError();
    return false;
  }
  if (!Font("emoji", kEmojiPointSize)) {
    error = "the colour emoji font is missing or unreadable: " + files_.emoji.string() +
            " (Debian package fonts-noto-color-emoji)";
    return false;
  }
  if (!Font("bold", 48)) {
    error = "the DejaVu fonts are missing from " + files_.dir.string() + " (Debian package fonts-dejavu-core)";
    return false;
  }
  return true;
}

// The caller must hold `lock_`, which is not recursive. A failed open is not remembered, so the
// next call tries the file again.
TTF_Font* Glyphs::Font(const std::string& face, int size) {
  const auto key = std::make_pair(face, size);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::filesystem::path file = face == "emoji" ? files_.emoji : files_.dir / FaceFile(face);
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), size);
  if (font) fonts_[key] = font;
  return font;
}

Canvas Glyphs::Trimmed(Canvas canvas) {
  int x, y, w, h;
  // Alpha up to 2/255 counts as invisible, so faint fringes do not widen the picture.
  if (!canvas.OpaqueBounds(x, y, w, h, 2.f / 255)) return {};
  return canvas.Cropped(x, y, w, h);
}

Canvas Glyphs::Emoji(const std::string& utf8) {
  std::lock_guard guard(lock_);
  if (auto it = emojiCache_.find(utf8); it != emojiCache_.end()) return it->second;
  Canvas out;
  if (TTF_Font* font = Font("emoji", kEmojiPointSize)) {
    if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
      out = Trimmed(FromSurface(surface));
      SDL_FreeSurface(surface);
    }
  }
  // A failed rendering is cached as an empty canvas too, so it is not tried again.
  emojiCache_[utf8] = out;
  return out;
}

Canvas Glyphs::Text(const std::string& utf8, const std::string& face, int pixelSize) {
  std::lock_guard guard(lock_);
  TTF_Font* font = Font(face, std::max(4, pixelSize));
  if (!font || utf8.empty()) return {};
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return {};
  Canvas out = Trimmed(FromSurface(surface));
  SDL_FreeSurface(surface);
  return out;
}

}  // namespace tool::art
