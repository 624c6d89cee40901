/*
 * Turns texts into lines, sizes and images with SDL_ttf. Place fixes the pixel size and wrap
 * width, then LayOut cuts the text into paragraphs, lines and one-font runs; Measure reports the
 * size of that layout and Draw paints it into a texture. Impl holds what these steps share: the
 * font files, what is known about opening them, and bounded caches of fonts, images, sizes and
 * best fits. Fonts are found through Resolve, which falls back step by step to the default font.
 * If SDL_ttf or the default font fails at construction, nothing is drawn and sizes are estimated.
 */
#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/log/PlatformLog.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/LruCache.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Which font a run of text needs.
enum Role { kDefault, kThai, kLao, kDevanagari, kJapanese, kKorean, kChinese, kRoleCount };

const char* RoleName(int role) {
  // The names follow the order of Role, so a role added there needs its name at the same place
  // here. kRoleCount itself is not a valid index.
  static constexpr const char* kNames[kRoleCount] = {"default", "Thai", "Lao", "Devanagari",
                                                     "Japanese", "Korean", "Chinese"};
  return kNames[role];
}

// An opened face at one pixel size.
struct LoadedFont {
  // Owned by this struct and closed with it. Handles share the struct by pointer; a copy of the
  // struct would close the same font twice.
  TTF_Font* font = nullptr;
  std::string file;
  int ascent = 0;
  int descent = 0;  // negative: below the baseline
  int lineSkip = 0;
  ~LoadedFont() {
    if (font) TTF_CloseFont(font);
  }
};
using FontHandle = std::shared_ptr<LoadedFont>;

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// One decoded character. The pieces of a paragraph lie in byte order without gaps, each beginning
// where the one before ends, which is what lets PieceAt search them by halves.
struct Piece {
  size_t begin, end;  // bytes in the paragraph
  char32_t cp;
  TextScript script;
  int role;
};

struct Run {
  std::string text;
  int role;
  const char* scriptTag;
  // Pixels; set only when the role has a font, and LayOut drops a run that has none.
  int width;
};

// Ascent, descent and pitch are the extremes over the line's runs, so fonts with different metrics
// can share one baseline. Descent is negative, which is why the deepest one is found with min.
struct LineLayout {
  std::vector<Run> runs;
  size_t begin = 0, end = 0;  // bytes of the whole text
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int pitch = 0;
};

// In pixels: the width is that of the widest line and the height is the sum of the line pitches.
struct Layout {
  std::vector<LineLayout> lines;
  int width = 0;
  int height = 0;
  bool splitsWord = false;
};


// The shaping script of a run, so HarfBuzz applies the right rules (Thai
// marks, Devanagari conjuncts).
const char* ScriptTag(int role, std::string_view text) {
  switch (role) {
    case kThai: return "Thai";
    case kLao: return "Laoo";
    case kDevanagari: return "Deva";
    case kKorean: return "Hang";
    case kJapanese:
    case kChinese: return "Hani";
    default: break;
  }
  // The default font serves several alphabets, so the first Cyrillic or Greek letter decides for
  // the whole run: "No. 5 Жук" is tagged "Cyrl", while digits and Latin letters alone end as
  // "Latn".
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = DecodeUtf8(text, pos);
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
  }
  return "Latn";
}

enum class HAlign { Left, Center, Right };

// Only the horizontal part of the alignment changes the pixels of an image. UpperLeft and
// LowerLeft therefore give the same cache key and share one picture.
HAlign HorizontalOf(TextAlign align) {
  switch (align) {
    case TextAlign::UpperLeft:
    case TextAlign::MiddleLeft:
    case TextAlign::LowerLeft: return HAlign::Left;
    case TextAlign::UpperRight:
    case TextAlign::MiddleRight:
    case TextAlign::LowerRight: return HAlign::Right;
    default: return HAlign::Center;
  }
}

}  // namespace

// Only names the files and checks none of them; a missing one is noticed when Open first needs it.
// The number beside each path is the face index inside the file, which matters for the CJK
// collections, where one file serves three roles.
FontFiles FontFiles::System() {
  const std::filesystem::path dejavu = "/usr/share/fonts/truetype/dejavu";
  const std::filesystem::path noto = "/usr/share/fonts/truetype/noto";
  const std::filesystem::path cjk = "/usr/share/fonts/opentype/noto";
  FontFiles f;
  f.regular = {dejavu / "DejaVuSans.ttf", 0};
  f.bold = {dejavu / "DejaVuSans-Bold.ttf", 0};
  f.thai = {noto / "NotoSansThai-Regular.ttf", 0};
  f.thaiBold = {noto / "NotoSansThai-Bold.ttf", 0};
  f.lao = {noto / "NotoSansLao-Regular.ttf", 0};
  f.laoBold = {noto / "NotoSansLao-Bold.ttf", 0};
  f.devanagari = {noto / "NotoSansDevanagari-Regular.ttf", 0};
  f.devanagariBold = {noto / "NotoSansDevanagari-Bold.ttf", 0};
  // Faces of the CJK collection: 0 Japanese, 1 Korean, 2 simplified, 3 traditional Chinese.
  f.japanese = {cjk / "NotoSansCJK-Regular.ttc", 0};
  f.korean = {cjk / "NotoSansCJK-Regular.ttc", 1};
  f.chinese = {cjk / "NotoSansCJK-Regular.ttc", 3};
  f.japaneseBold = {cjk / "NotoSansCJK-Bold.ttc", 0};
  f.koreanBold = {cjk / "NotoSansCJK-Bold.ttc", 1};
  f.chineseBold = {cjk / "NotoSansCJK-Bold.ttc", 3};
  return f;
}

struct FontLibrary::Impl {
  explicit Impl(FontFiles f) : files(std::move(f)) {}

  FontFiles files;
  bool ttfStarted = false;
  bool available = false;
  std::map<std::string, std::pair<FontFace, FontFace>> families;
  std::unordered_map<std::string, bool> usable;  // font file path -> can be opened
  std::set<std::string> warned;
  // The first limit counts entries and the second adds up the sizes given to Put. Only images are
  // stored with a real size, against 32 * 1,048,576 = 33,554,432 bytes; the other caches pass 0
  // and are bounded by count alone.
  LruCache<FontHandle> fonts{48, SIZE_MAX};
  LruCache<TextImage> images{512, 32u << 20};
  LruCache<Vec2> measures{2048, SIZE_MAX};
  LruCache<int> fitSizes{2048, SIZE_MAX};  // best-fit pixel sizes

  void WarnOnce(const std::string& key, const std::string& text) {
    if (warned.insert(key).second) PlatformLog::Write(LogSeverity::Warning, text);
  }

  // Returns the regular face first and the bold one second. A named family replaces only the
  // default role: Thai, Lao, Devanagari and CJK text keeps its script font whatever family the
  // text asks for.
  std::pair<FontFace, FontFace> FacesOf(int role, const std::string& family) {
    switch (role) {
      case kThai: return {files.thai, files.thaiBold};
      case kLao: return {files.lao, files.laoBold};
      case kDevanagari: return {files.devanagari, files.devanagariBold};
      case kJapanese: return {files.japanese, files.japaneseBold};
      case kKorean: return {files.korean, files.koreanBold};
      case kChinese: return {files.chinese, files.chineseBold};
      default: break;
    }
    if (!family.empty()) {
      if (auto it = families.find(family); it != families.end()) return it->second;
      WarnOnce("family:" + family, "Font \"" + family + "\" is not known; its texts use the default font");
    }
    return {files.regular, files.bold};
  }

  FontHandle Open(const FontFace& face, int pixelSize, bool synthBold) {
    const std::string path = face.file.string();
    if (path.empty()) return nullptr;
    // A path has three states: absent from the map means not checked yet, true means the file was
    // there, false means it is missing or failed to open. A false entry is not reset, so such a
    // file is not tried again by this library.
    auto known = usable.find(path);
    if (known != usable.end() && !known->second) return nullptr;
    if (known == usable.end()) {
      std::error_code ec;
      const bool exists = std::filesystem::is_regular_file(face.file, ec);
      usable[path] = exists;
      if (!exists) {
        WarnOnce("file:" + path, "Font file missing: " + path + "; its texts fall back to another font");
        return nullptr;
      }
    }
    // Face index, size and synthetic bold are all part of the key, since each needs its own
    // TTF_Font: face 1 of a file at 32 pixels made bold ends in "#1@32b". The bold style is set on
    // the font object itself, so sharing it with regular text would embolden that too.
    const std::string key = path + '#' + std::to_string(face.index) + '@' + std::to_string(pixelSize) +
                            (synthBold ? "b" : "");
    if (FontHandle* cached = fonts.Find(key)) return *cached;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face.index);
    if (!font) {
      // Marks the whole file, so its other faces and sizes are refused as well, without another
      // attempt to open it.
      usable[path] = false;
      WarnOnce("open:" + path, "Font file cannot be opened: " + path + " (" + TTF_GetError() +
                                   "); its texts fall back to another font");
      return nullptr;
    }
    if (synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontDirection(font, TTF_DIRECTION_LTR);
    auto handle = std::make_shared<LoadedFont>();
    handle->font = font;
    handle->file = face.file.filename().string();
    handle->ascent = TTF_FontAscent(font);
    handle->descent = TTF_FontDescent(font);
    // Lines must not overlap even when a font reports a tight skip: with ascent 30 and descent -10
    // the pitch is at least 40, though the font may say 36.
    handle->lineSkip = std::max(TTF_FontLineSkip(font), handle->ascent - handle->descent);
    fonts.Put(key, handle, 0);
    return handle;
  }

  // The font for a role, falling back from a missing bold face to the
  // regular one made bold, and from a missing script font to the default.
  FontHandle Resolve(int role, bool bold, const std::string& family, int pixelSize) {
    // For bold Thai the order is the bold Thai file, the regular Thai file with synthetic bold,
    // then the same two steps for the default role with the text's family, and last without a
    // family. Each recursive call either turns the role into the default or empties the family, so
    // the recursion ends.
    const auto [regular, boldFace] = FacesOf(role, family);
    if (bold && !boldFace.file.empty())
      if (FontHandle f = Open(boldFace, pixelSize, false)) return f;
    if (FontHandle f = Open(regular, pixelSize, bold)) return f;
    if (role != kDefault) {
      WarnOnce(std::string("fallback:") + RoleName(role),
               std::string("No usable ") + RoleName(role) + " font; those texts use the default font");
      return Resolve(kDefault, bold, family, pixelSize);
    }
    if (!family.empty()) return Resolve(kDefault, bold, "", pixelSize);  // a named family's files are gone
    return nullptr;
  }

  // The fonts one layout uses, opened on first need.
  struct FontSet {
    FontSet(Impl& l, bool b, const std::string& f, int size) : lib(l), bold(b), family(f), pixelSize(size) {}
    Impl& lib;
    bool bold;
    // A reference, so the string passed in must outlive the set; callers pass the font name of the
    // text they are working on.
    const std::string& family;
    int pixelSize;
    // Holding the handles keeps the pointers from Get valid for the life of the set, even if the
    // font cache drops an entry while a layout is still using it.
    FontHandle handles[kRoleCount];
    bool tried[kRoleCount] = {};
    LoadedFont* Get(int role) {
      // The flag is separate from the handle so that a role without any usable font is resolved
      // once and not again for each character.
      if (!tried[role]) {
        tried[role] = true;
        handles[role] = lib.Resolve(role, bold, family, pixelSize);
      }
      return handles[role].get();
    }
  };

  static int Width(LoadedFont& font, const char* tag, const std::string& text) {
    if (text.empty()) return 0;
    // The script stays set on the font, and one font is shared by runs with different tags, so it
    // has to be set again before each measurement. Draw does the same before rendering, which
    // keeps measured and drawn widths in step.
    TTF_SetFontScriptName(font.font, tag);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // Splits a paragraph into characters with the role of the font that draws each.
  static std::vector<Piece> Pieces(std::string_view paragraph, int cjkRole, FontSet& fonts) {
    std::vector<Piece> pieces;
    // The role finally chosen for the last character, or -1 at the start of the paragraph.
    int previous = -1;
    for (size_t pos = 0; pos < paragraph.size();) {
      const size_t begin = pos;
      const char32_t cp = DecodeUtf8(paragraph, pos);
      const TextScript script = ScriptOf(cp);
      int role = -1;
      switch (script) {
        case TextScript::Thai: role = kThai; break;
        case TextScript::Lao: role = kLao; break;
        case TextScript::Devanagari: role = kDevanagari; break;
        case TextScript::Han:
        case TextScript::Kana:
        case TextScript::Hangul: role = cjkRole; break;
        case TextScript::Default: role = kDefault; break;
        case TextScript::Common: break;
      }
      const bool mark = IsCombiningMark(cp);
      if (mark && previous >= 0) role = previous;  // a mark is drawn with its base
      if (role < 0) {
        // Digits and punctuation keep the font of the text before them when it has them.
        LoadedFont* before = previous >= 0 ? fonts.Get(previous) : nullptr;
        // In "กข 25" the space and the digits stay in the Thai font if it has them, so the text is
        // not cut into more runs than needed. At the start of a paragraph there is nothing to
        // follow and the default font is used.
        role = before && TTF_GlyphIsProvided32(before->font, cp) ? previous : kDefault;
      }
      if (!mark && !IsSpace(cp)) {
        LoadedFont* font = fonts.Get(role);
        if (font && !TTF_GlyphIsProvided32(font->font, cp)) {
          // Tried in this order when the chosen font lacks the character. If no font here has it,
          // the role stays as it was and the character is drawn with whatever that font shows for
          // an unknown one.
          for (int alternative : {static_cast<int>(kDefault), cjkRole, static_cast<int>(kThai),
                                  static_cast<int>(kLao), static_cast<int>(kDevanagari)}) {
            if (alternative == role) continue;
            LoadedFont* other = fonts.Get(alternative);
            if (other && TTF_GlyphIsProvided32(other->font, cp)) {
              role = alternative;
              break;
            }
          }
        }
      }
      pieces.push_back({begin, pos, cp, script, role});
      // Stored after the search for an alternative, so a combining mark that follows goes to the
      // font that really draws its base.
      previous = role;
    }
    return pieces;
  }

  // The first piece that starts at or after a byte.
  static size_t PieceAt(const std::vector<Piece>& pieces, size_t byte) {
    return static_cast<size_t>(
        std::partition_point(pieces.begin(), pieces.end(), [byte](const Piece& p) { return p.begin < byte; }) -
        pieces.begin());
  }

  // The drawn width of bytes [begin, end): each run of one font shaped whole.
  static int RangeWidth(std::string_view paragraph, const std::vector<Piece>& pieces, size_t begin, size_t end,
                        FontSet& fonts) {
    int width = 0;
    // Groups pieces exactly as LayOut does when it builds runs, so a width tested while breaking
    // lines equals the width later drawn for the same bytes.
    for (size_t i = PieceAt(pieces, begin); i < pieces.size() && pieces[i].begin < end;) {
      size_t stop = i;
      while (stop < pieces.size() && pieces[stop].begin < end && pieces[stop].role == pieces[i].role) ++stop;
      if (LoadedFont* font = fonts.Get(pieces[i].role)) {
        const std::string run(paragraph.substr(pieces[i].begin, pieces[stop - 1].end - pieces[i].begin));
        width += Width(*font, ScriptTag(pieces[i].role, run), run);
      }
      i = stop;
    }
    return width;
  }

  // Lines at the places the text's line-breaking rules allow (see FillLines).
  static std::vector<LineSpan> BreakLines(std::string_view paragraph, const std::vector<Piece>& pieces,
                                          float maxWidth, const std::string& locale, FontSet& fonts,
                                          bool& splitsWord) {
    // One span over everything, even for an empty paragraph. LayOut relies on this to give a blank
    // line its own entry.
    if (maxWidth <= 0 || paragraph.empty()) return {{0, paragraph.size()}};
    const std::shared_ptr<const BreakPositions> breaks = LineBreaker::Shared().Find(paragraph, locale);
    return FillLines(paragraph, *breaks, maxWidth,
                     [&](size_t begin, size_t end) {
                       return static_cast<float>(RangeWidth(paragraph, pieces, begin, end, fonts));
                     },
                     splitsWord);
  }

  Layout LayOut(const TextDraw& text, int pixelSize, float wrapWidth) {
    FontSet fonts{*this, text.bold, text.font, pixelSize};
    // Han characters alone do not tell the language, so the whole text decides. Any kana makes it
    // Japanese and ends the search; Hangul makes it Korean unless kana follows; otherwise it stays
    // Chinese. The choice holds for all paragraphs, so the same character looks the same
    // throughout the text.
    int cjkRole = kChinese;
    for (size_t pos = 0; pos < text.text.size();) {
      const TextScript s = ScriptOf(DecodeUtf8(text.text, pos));
      if (s == TextScript::Kana) {
        cjkRole = kJapanese;
        break;
      }
      if (s == TextScript::Hangul) cjkRole = kKorean;
    }
    Layout layout;
    const std::string_view whole = text.text;
    size_t offset = 0;
    // Runs once more after a final newline: "a\n" gives two lines, the second one empty.
    while (true) {
      const size_t newline = whole.find('\n', offset);
      std::string_view paragraph = whole.substr(offset, newline == std::string_view::npos ? newline : newline - offset);
      // Lets "\r\n" end a line like "\n". The offsets still count the removed byte, because the
      // next paragraph starts from the newline's position.
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
      const std::vector<Piece> pieces = Pieces(paragraph, cjkRole, fonts);
      const std::vector<LineSpan> ranges =
          BreakLines(paragraph, pieces, wrapWidth, text.locale, fonts, layout.splitsWord);
      for (size_t r = 0; r < ranges.size(); ++r) {
        // Spaces where a line wraps hang past its end; the text's own spaces stay.
        const size_t end =
            r + 1 < ranges.size() ? WithoutHangingSpaces(paragraph, ranges[r].begin, ranges[r].end) : ranges[r].end;
        LineLayout line;
        // Spans are relative to the paragraph; adding its offset gives positions in the whole
        // text, which LayOutForTarget hands to callers.
        line.begin = offset + ranges[r].begin;
        line.end = offset + end;
        for (size_t k = PieceAt(pieces, ranges[r].begin); k < pieces.size() && pieces[k].begin < end;) {
          size_t stop = k;
          while (stop < pieces.size() && pieces[stop].begin < end && pieces[stop].role == pieces[k].role) ++stop;
          Run run;
          run.role = pieces[k].role;
          run.text = std::string(paragraph.substr(pieces[k].begin, pieces[stop - 1].end - pieces[k].begin));
          run.scriptTag = ScriptTag(run.role, run.text);
          if (LoadedFont* font = fonts.Get(run.role)) {
            run.width = Width(*font, run.scriptTag, run.text);
            line.width += run.width;
            line.ascent = std::max(line.ascent, font->ascent);
            line.descent = std::min(line.descent, font->descent);
            line.pitch = std::max(line.pitch, font->lineSkip);
            line.runs.push_back(std::move(run));
          }
          k = stop;
        }
        // A line without runs, such as an empty one, takes the metrics of the default font, so
        // blank lines keep their height.
        if (line.pitch == 0)
          if (LoadedFont* font = fonts.Get(kDefault)) {
            line.ascent = font->ascent;
            line.descent = font->descent;
            line.pitch = font->lineSkip;
          }
        layout.width = std::max(layout.width, line.width);
        layout.height += line.pitch;
        layout.lines.push_back(std::move(line));
      }
      if (newline == std::string_view::npos) break;
      offset = newline + 1;
    }
    return layout;
  }

  TextImage Draw(const TextDraw& text, int pixelSize, float wrapWidth) {
    constexpr int kMaxSide = 4096;
    FontSet fonts{*this, text.bold, text.font, pixelSize};
    const Layout layout = LayOut(text, pixelSize, wrapWidth);
    if (layout.width <= 0 || layout.height <= 0) return {};
    const int width = std::min(layout.width, kMaxSide);
    const int height = std::min(layout.height, kMaxSide);
    if (width < layout.width || height < layout.height)
      WarnOnce("huge", "Text image larger than " + std::to_string(kMaxSide) + " pixels is cut off");
    auto texture = std::make_shared<Texture>();
    texture->name = "text";
    texture->width = width;
    texture->height = height;
    std::vector<std::uint8_t>& pixels = texture->MutablePixels();
    // Every pixel starts white and fully transparent. BlendInk then changes only the alpha, so the
    // colour stays white even at the soft edges of the letters.
    pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    const HAlign align = HorizontalOf(text.align);
    int top = 0;
    for (const LineLayout& line : layout.lines) {
      // Lines are placed within the full layout width and not the cut one, so cutting a huge image
      // off does not shift its lines. A 60 pixel line in a 100 pixel layout starts at 0, 20 or 40
      // for left, centre or right.
      int x = align == HAlign::Left ? 0 : align == HAlign::Right ? layout.width - line.width
                                                                  : (layout.width - line.width) / 2;
      for (const Run& run : line.runs) {
        LoadedFont* font = fonts.Get(run.role);
        if (!font) continue;
        TTF_SetFontScriptName(font->font, run.scriptTag);
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font->font, run.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (drawn) {
          SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
          SDL_FreeSurface(drawn);
          if (rgba) {
            // Puts all runs on one baseline: in a line of ascent 20, a font of ascent 15 starts 5
            // pixels lower.
            BlendInk(*texture, *rgba, x, top + line.ascent - font->ascent);
            SDL_FreeSurface(rgba);
          }
        }
        // Advances by the measured width even when rendering failed, so later runs keep their
        // places.
        x += run.width;
      }
      top += line.pitch;
    }
    return {std::move(texture), width, height};
  }

  // Adds a run's ink to the image: coverage composes like paint on paint.
  static void BlendInk(Texture& image, SDL_Surface& run, int left, int top) {
    std::vector<std::uint8_t>& pixels = image.MutablePixels();
    if (SDL_MUSTLOCK(&run)) SDL_LockSurface(&run);
    const auto* ink = static_cast<const std::uint8_t*>(run.pixels);
    for (int y = 0; y < run.h; ++y) {
      const int ty = top + y;
      if (ty < 0 || ty >= image.height) continue;
      const std::uint8_t* row = ink + static_cast<size_t>(y) * run.pitch;
      for (int x = 0; x < run.w; ++x) {
        const int tx = left + x;
        // Ink may reach outside the image, for instance where it was cut to kMaxSide; those pixels
        // are dropped here and in the row test above.
        if (tx < 0 || tx >= image.width) continue;
        const unsigned coverage = row[x * 4 + 3];
        if (coverage == 0) continue;
        std::uint8_t& alpha = pixels[(static_cast<size_t>(ty) * image.width + tx) * 4 + 3];
        // Coverage 128 over an alpha of 128 gives 128 + 128 * 127 / 255 = 191. The sum cannot pass
        // 255, so overlapping runs do not wrap around.
        alpha = static_cast<std::uint8_t>(coverage + alpha * (255 - coverage) / 255);
      }
    }
    if (SDL_MUSTLOCK(&run)) SDL_UnlockSurface(&run);
  }

  // The separators keep the font name and the text apart: font "a" with text "bc" must not share a
  // key with font "ab" and text "c". The locale belongs here because it can change where lines
  // break.
  static std::string Key(const TextDraw& text, int pixelSize, int wrapWidth) {
    std::string key = text.font;
    key += '\x1f';
    key += text.text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += text.bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += static_cast<char>('0' + static_cast<int>(HorizontalOf(text.align)));
    key += text.locale;
    return key;
  }

  // The size and wrap width a text is laid out at on a target.
  struct Placement {
    int pixelSize = 0;
    int wrap = 0;  // pixels; 0: lines break only at "\n"
  };

  // At 0.8 units per pixel, 40 units become 50 pixels. The clamp keeps each size within what the
  // library is willing to open.
  static int PixelsOf(float units, float unitsPerPixel) {
    return std::clamp(static_cast<int>(std::lround(units / unitsPerPixel)), kMinPixelSize, kMaxPixelSize);
  }

  // Whether the text laid out at this size fits a box of boxWidth x boxHeight pixels.
  bool FitsAt(const TextDraw& text, int pixelSize, int wrap, float boxWidth, float boxHeight) {
    const Layout layout = LayOut(text, pixelSize, static_cast<float>(wrap));
    // Absorbs rounding from dividing the box by the units per pixel: a layout 300 pixels wide
    // still fits a box computed as 299.995. A size that has to split a word is refused even if it
    // fits the box.
    constexpr float kSlack = 0.01f;
    return !layout.splitsWord && layout.width <= boxWidth + kSlack && layout.height <= boxHeight + kSlack;
  }

  Placement Place(const TextDraw& text, float unitsPerPixel) {
    Placement placement;
    const float boxWidth = text.box.width / unitsPerPixel;
    // Rounded down so that a wrapped line cannot be wider than the box. Zero means no wrapping,
    // which is also what a box narrower than one pixel gives.
    placement.wrap = text.wrap ? std::max(0, static_cast<int>(std::floor(boxWidth))) : 0;
    placement.pixelSize = PixelsOf(static_cast<float>(text.fontSize), unitsPerPixel);
    if (!text.bestFit) return placement;
    const float boxHeight = text.box.height / unitsPerPixel;
    const int largest = PixelsOf(static_cast<float>(text.maxFontSize > 0 ? text.maxFontSize : text.fontSize),
                                 unitsPerPixel);
    // The min keeps the search range in order even when the text's minimum size is above its
    // maximum. With 20 to 60 units at 0.8 units per pixel the range is 25 to 75 pixels.
    const int smallest = std::min(largest, PixelsOf(static_cast<float>(std::max(1, text.minFontSize)), unitsPerPixel));
    std::string key = Key(text, largest, placement.wrap);
    key += '\x1f';
    key += std::to_string(smallest);
    key += 'h';
    key += std::to_string(std::lround(boxHeight * 16));
    if (int* cached = fitSizes.Find(key)) {
      placement.pixelSize = *cached;
      return placement;
    }
    // Each size tried costs a full layout of the text, which is why the answer is cached.
    placement.pixelSize = LargestFittingSize(smallest, largest, [&](int size) {
      return FitsAt(text, size, placement.wrap, boxWidth, boxHeight);
    });
    fitSizes.Put(key, placement.pixelSize, 0);
    return placement;
  }
};

FontLibrary::FontLibrary() : FontLibrary(FontFiles::System()) {}

FontLibrary::FontLibrary(FontFiles files) : impl_(std::make_unique<Impl>(std::move(files))) {
  if (TTF_Init() != 0) {
    PlatformLog::Write(LogSeverity::Error, std::string("Fonts unavailable: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  impl_->ttfStarted = true;
  // Opens the default font once at a small size as a test. The flag is set only here, and the
  // public calls check it before they lay out or draw.
  impl_->available = impl_->Resolve(kDefault, false, "", 16) != nullptr;
  if (!impl_->available)
    PlatformLog::Write(LogSeverity::Error, "Fonts unavailable: the default font cannot be opened; texts are not drawn");
}

namespace {
// The library whose Measure the interface texts currently use; Text's hook is
// process-wide, so only the library that set it may clear it.
const FontLibrary* installed_measurer = nullptr;
}  // namespace

FontLibrary::~FontLibrary() {
  if (measurerInstalled_ && installed_measurer == this) {
    Text::SetMeasurer(nullptr);
    installed_measurer = nullptr;
  }
  // Copied out because impl_ no longer exists when the value is needed. TTF_Quit runs only to
  // match a TTF_Init that succeeded.
  const bool started = impl_->ttfStarted;
  impl_.reset();  // closes every font before SDL_ttf stops
  if (started) TTF_Quit();
}

bool FontLibrary::IsAvailable() const { return impl_->available; }

void FontLibrary::RegisterFamily(const std::string& name, FontFace regular, FontFace bold) {
  // The cached results are keyed by family name and not by file, so they would go on showing the
  // old faces. Opened fonts are keyed by path and stay valid.
  impl_->families[name] = {std::move(regular), std::move(bold)};
  impl_->images.Clear();
  impl_->measures.Clear();
  impl_->fitSizes.Clear();
}

Vec2 FontLibrary::Measure(const TextDraw& text) {
  if (text.text.empty() || text.fontSize <= 0) return {0, 0};
  if (!impl_->available) {
    impl_->WarnOnce("estimate", "No font available: text sizes are estimated");
    return Text::EstimateSize(text);
  }
  // One unit per pixel, unless the text is too big to lay out at that size.
  const int largest = text.bestFit && text.maxFontSize > 0 ? text.maxFontSize : text.fontSize;
  const float unitsPerPixel = std::max(1.f, static_cast<float>(largest) / kMaxPixelSize);
  const Impl::Placement placement = impl_->Place(text, unitsPerPixel);
  const std::string key = Impl::Key(text, placement.pixelSize, placement.wrap);
  if (Vec2* cached = impl_->measures.Find(key)) return *cached;
  const Layout layout = impl_->LayOut(text, placement.pixelSize, static_cast<float>(placement.wrap));
  // The layout is in pixels, and this turns it back into units. A text twice kMaxPixelSize in size
  // is laid out at 2 units per pixel and its width and height are doubled here.
  const Vec2 measured{layout.width * unitsPerPixel, layout.height * unitsPerPixel};
  impl_->measures.Put(key, measured, 0);
  return measured;
}

TextImage FontLibrary::Render(const TextDraw& text, int pixelSize, float wrapWidth) {
  if (!impl_->available || text.text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  // Brought to whole pixels before the key is made, so widths of 200.2 and 200.9 share one image.
  const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  const std::string key = Impl::Key(text, pixelSize, wrap);
  if (TextImage* cached = impl_->images.Find(key)) return *cached;
  TextImage image = impl_->Draw(text, pixelSize, static_cast<float>(wrap));
  // Four bytes for each pixel, so a 200 x 50 image counts as 40,000. An empty result is cached
  // too, with size 0, which avoids drawing it again on each request. The returned image shares its
  // texture with the cache, so its pixels must not be changed.
  const size_t bytes = image.texture ? image.texture->Pixels().size() : 0;
  impl_->images.Put(key, image, bytes);
  return image;
}

TextImage FontLibrary::RenderForTarget(const TextDraw& text, float unitsPerPixel) {
  if (!impl_->available || text.text.empty() || text.fontSize <= 0 || unitsPerPixel <= 0) return {};
  const Impl::Placement placement = impl_->Place(text, unitsPerPixel);
  // The size is already clamped and the wrap already whole, so Render leaves both as they are and
  // its cache serves both ways of asking.
  return Render(text, placement.pixelSize, static_cast<float>(placement.wrap));
}

TextLayout FontLibrary::LayOutForTarget(const TextDraw& text, float unitsPerPixel) {
  TextLayout out;
  if (!impl_->available || text.text.empty() || text.fontSize <= 0 || unitsPerPixel <= 0) return out;
  // Uses the same Place and LayOut as RenderForTarget, so the lines reported are those of the
  // image drawn at this scale. The layout itself is not cached and is built on each call.
  const Impl::Placement placement = impl_->Place(text, unitsPerPixel);
  const Layout layout = impl_->LayOut(text, placement.pixelSize, static_cast<float>(placement.wrap));
  out.pixelSize = placement.pixelSize;
  out.width = layout.width;
  out.height = layout.height;
  out.splitsWord = layout.splitsWord;
  for (const LineLayout& line : layout.lines) out.lines.push_back({line.begin, line.end, line.width});
  return out;
}

std::vector<std::string> FontLibrary::RunFonts(const TextDraw& text) {
  std::vector<std::string> files;
  if (!impl_->available || text.text.empty()) return files;
  // Takes the font size as pixels and does not apply best fit. The result has one entry per run in
  // drawing order, so a file can appear more than once, and a run that fell back reports the file
  // really used.
  const int size = std::clamp(text.fontSize, kMinPixelSize, kMaxPixelSize);
  Impl::FontSet fonts{*impl_, text.bold, text.font, size};
  const Layout layout = impl_->LayOut(text, size, text.wrap ? text.box.width : 0.f);
  for (const LineLayout& line : layout.lines)
    for (const Run& run : line.runs)
      if (LoadedFont* font = fonts.Get(run.role)) files.push_back(font->file);
  return files;
}

std::u32string FontLibrary::MissingGlyphs(const TextDraw& text) {
  std::u32string missing;
  if (!impl_->available) return missing;
  Impl::FontSet fonts{*impl_, text.bold, text.font, std::clamp(text.fontSize, kMinPixelSize, kMaxPixelSize)};
  for (size_t pos = 0; pos < text.text.size();) {
    const char32_t cp = DecodeUtf8(text.text, pos);
    // Control characters and spaces have no ink to miss, and a character already in the list is
    // not reported twice.
    if (cp < 0x20 || cp == 0x7F || IsSpace(cp) || missing.find(cp) != std::u32string::npos) continue;
    bool provided = false;
    // Asks the fonts of all roles, whichever one a layout would choose, so a character is listed
    // only when none of them has it.
    for (int role = 0; role < kRoleCount && !provided; ++role)
      if (LoadedFont* font = fonts.Get(role)) provided = TTF_GlyphIsProvided32(font->font, cp) != 0;
    if (!provided) missing.push_back(cp);
  }
  return missing;
}

void FontLibrary::InstallAsTextMeasurer() {
  // The hook keeps a plain pointer to this library, so it must be cleared before the library goes.
  // The destructor does so, unless another library has installed itself since.
  Text::SetMeasurer([this](const TextDraw& text) { return Measure(text); });
  installed_measurer = this;
  measurerInstalled_ = true;
}

void FontLibrary::SetCacheLimits(size_t images, size_t imageBytes, size_t measurements) {
  impl_->images.SetLimits(images, imageBytes);
  impl_->measures.SetLimits(measurements, SIZE_MAX);
  // Best-fit sizes follow the limit for measurements. The cache of opened fonts is not affected
  // and keeps its own limit.
  impl_->fitSizes.SetLimits(measurements, SIZE_MAX);
}

size_t FontLibrary::CachedImageCount() const { return impl_->images.size(); }
size_t FontLibrary::CachedImageBytes() const { return impl_->images.bytes(); }

}  // namespace engine
