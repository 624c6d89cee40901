#pragma once
// Letters and pictures from the system fonts, rendered offscreen with
// SDL2_ttf: DejaVu for numbers and words ("7", "BAR", "WILD", "x2") and the
// colour bitmaps of Noto Color Emoji for objects (cherries, keys, coins...).
// The emoji font is a bitmap font with one fixed size (109 pt, about 136 x 128
// pixels a glyph); pictures are scaled from that.
//
// SDL2_ttf shares one FreeType library between all fonts, so every call goes
// through one lock; painters on several threads may use one Glyphs.

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tools/art/Canvas.h"

typedef struct _TTF_Font TTF_Font;

namespace tool::art {

struct FontFiles {
  std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
  std::filesystem::path dir = "/usr/share/fonts/truetype/dejavu";
};

class Glyphs {
 public:
  explicit Glyphs(FontFiles files);
  ~Glyphs();
  Glyphs(const Glyphs&) = delete;
  Glyphs& operator=(const Glyphs&) = delete;

  // False with `error` when a font cannot be opened; checked once before painting.
  bool Check(std::string& error);

  // The emoji in colour, trimmed to its visible pixels; empty when the font has no such glyph.
  Canvas Emoji(const std::string& utf8);
  // The text in white (its alpha is the letter shapes), trimmed to its visible
  // pixels, rendered at `pixelSize` points. `face` is "bold", "regular",
  // "condensed", "serif" or "mono".
  Canvas Text(const std::string& utf8, const std::string& face, int pixelSize);

 private:
  TTF_Font* Font(const std::string& face, int size);
  static Canvas Trimmed(Canvas canvas);

  FontFiles files_;
  std::mutex lock_;
  bool ttfReady_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
  std::map<std::string, Canvas> emojiCache_;
};

}  // namespace tool::art
