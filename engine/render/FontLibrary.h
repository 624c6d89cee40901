#pragma once
// Fonts of the interface, through SDL2_ttf (needs no display).
//
// Every language the game ships has to render, so a string is split into
// runs by script and each run is drawn with a font that has its glyphs: the
// default font (DejaVu Sans: Latin, Cyrillic, Greek, Vietnamese), Noto Sans
// Thai, Lao and Devanagari, and one face of the Noto Sans CJK collection
// (Japanese when the string has kana, Korean when it has hangul, traditional
// Chinese otherwise). Digits and punctuation go with their neighbours. A
// missing font file is logged once and its runs fall back to the default.
//
// Lines break only where the line-breaking rules of the text's locale allow
// (see LineBreaker): words stay whole, Thai and Lao break between dictionary
// words, Chinese and Japanese between characters. Only a word wider than the
// whole line is split, between characters as a reader sees them.
//
// Texts are drawn white with their ink in the alpha channel; the renderer
// tints them with the text colour, so one cached image serves every colour.
// Laid-out images, measurements and best-fit sizes are cached with an LRU
// bound, so a text drawn every frame is laid out once.
//
// Sizes: a font size is the em size. Measure() answers in reference units at
// one unit per pixel of em; Render() draws at the pixel size it is given;
// RenderForTarget() draws the text as it appears on a target (its box and
// font size in pixels, best fit applied at that scale).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Texture.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

// One face of a font file (collections such as .ttc hold several).
struct FontFace {
  std::filesystem::path file;
  long index = 0;
};

// Where the library finds each font it draws with. A bold face left empty is
// drawn as the regular one made bold.
struct FontFiles {
  FontFace regular, bold;  // the default script
  FontFace thai, thaiBold;
  FontFace lao, laoBold;
  FontFace devanagari, devanagariBold;
  FontFace japanese, japaneseBold;
  FontFace korean, koreanBold;
  FontFace chinese, chineseBold;  // traditional Chinese

  // The fonts of the Debian packages fonts-dejavu-core, fonts-noto-core and fonts-noto-cjk.
  static FontFiles System();
};

// A text drawn into pixels: white, ink in alpha.
struct TextImage {
  std::shared_ptr<const Texture> texture;  // null when there is nothing to draw
  int width = 0;
  int height = 0;
};

// A text laid out as it is drawn on a target.
struct TextLayout {
  struct Line {
    size_t begin = 0, end = 0;  // bytes of TextDraw::text; spaces where the line wraps left out
    int width = 0;              // pixels
  };
  int pixelSize = 0;  // the em size drawn, best fit applied
  int width = 0;      // pixels: the widest line
  int height = 0;     // pixels: all lines
  std::vector<Line> lines;
  // A word wider than the line had to be split between its characters.
  bool splitsWord = false;
};

class FontLibrary {
 public:
  FontLibrary();  // the system fonts
  explicit FontLibrary(FontFiles files);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when SDL2_ttf cannot start or the default font cannot be opened;
  // measuring then falls back to an estimate and drawing draws nothing.
  bool IsAvailable() const;

  // Adds a family a text can name in TextDraw::font; it replaces the default
  // font for that text's default-script runs. An unknown name uses the
  // default font (logged once per name).
  void RegisterFamily(const std::string& name, FontFace regular, FontFace bold = {});

  // The text's size in reference units at its font size (with best fit, at
  // the size that fits its box): the widest line and the height of all
  // lines. With wrap, lines break at the box width.
  Vec2 Measure(const TextDraw& text);

  // Lays the text out and draws it at pixelSize pixels per em. wrapWidth is
  // in pixels (0: lines break only at "\n"). Lines are aligned inside the
  // image by the text's horizontal alignment. Best fit is not applied here.
  TextImage Render(const TextDraw& text, int pixelSize, float wrapWidth);

  // The text as a target of unitsPerPixel world units per pixel shows it:
  // font size and box in pixels, wrapped at the box width, best fit chosen
  // at that scale (what a screen shows, hinting included).
  TextImage RenderForTarget(const TextDraw& text, float unitsPerPixel);
  TextLayout LayOutForTarget(const TextDraw& text, float unitsPerPixel);

  // The font file (name only) that draws each run of the laid-out text, in
  // order: what a missing glyph or a wrong script choice shows up in.
  std::vector<std::string> RunFonts(const TextDraw& text);

  // The characters of the text that no font of the library has a glyph for
  // (each once, in order): what would be drawn as an empty box. Spaces, line
  // breaks and other control characters are not drawn and never count.
  std::u32string MissingGlyphs(const TextDraw& text);

  // Makes Text::preferredWidth ask this library; undone when it is destroyed.
  void InstallAsTextMeasurer();

  // Cache bounds: laid-out images (count and pixel bytes), measurements and best-fit sizes.
  void SetCacheLimits(size_t images, size_t imageBytes, size_t measurements);
  size_t CachedImageCount() const;
  size_t CachedImageBytes() const;

  // Pixel sizes are clamped to this range; larger texts would need huge images.
  static constexpr int kMinPixelSize = 1;
  static constexpr int kMaxPixelSize = 512;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool measurerInstalled_ = false;
};

}  // namespace engine
