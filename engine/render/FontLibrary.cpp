#include "engine/render/FontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/log/PlatformLog.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Which font a run of text needs.
enum Role { kDefault, kThai, kLao, kDevanagari, kJapanese, kKorean, kChinese, kRoleCount };

const char* RoleName(int role) {
  static constexpr const char* kNames[kRoleCount] = {"default", "Thai", "Lao", "Devanagari",
                                                     "Japanese", "Korean", "Chinese"};
  return kNames[role];
}

// Least recently used entries go first once either bound is passed.
template <class V>
class Lru {
 public:
  Lru(size_t maxCount, size_t maxBytes) : maxCount_(maxCount), maxBytes_(maxBytes) {}

  V* Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->value;
  }
  void Put(const std::string& key, V value, size_t bytes) {
    if (auto it = index_.find(key); it != index_.end()) {
      bytes_ -= it->second->bytes;
      entries_.erase(it->second);
      index_.erase(it);
    }
    entries_.push_front({key, std::move(value), bytes});
    index_[key] = entries_.begin();
    bytes_ += bytes;
    Trim();
  }
  void SetLimits(size_t maxCount, size_t maxBytes) {
    maxCount_ = maxCount;
    maxBytes_ = maxBytes;
    Trim();
  }
  void Clear() {
    entries_.clear();
    index_.clear();
    bytes_ = 0;
  }
  size_t size() const { return entries_.size(); }
  size_t bytes() const { return bytes_; }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t bytes;
  };
  void Trim() {
    while (!entries_.empty() && (entries_.size() > maxCount_ || bytes_ > maxBytes_)) {
      bytes_ -= entries_.back().bytes;
      index_.erase(entries_.back().key);
      entries_.pop_back();
    }
  }
  size_t maxCount_;
  size_t maxBytes_;
  size_t bytes_ = 0;
  std::list<Entry> entries_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

// An opened face at one pixel size.
struct LoadedFont {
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
  int width;
};

struct LineLayout {
  std::vector<Run> runs;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int pitch = 0;
};

struct Layout {
  std::vector<LineLayout> lines;
  int width = 0;
  int height = 0;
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
  for (size_t pos = 0; pos < text.size();) {
    const char32_t c = DecodeUtf8(text, pos);
    if (c >= 0x0400 && c <= 0x052F) return "Cyrl";
    if (c >= 0x0370 && c <= 0x03FF) return "Grek";
  }
  return "Latn";
}

enum class HAlign { Left, Center, Right };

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
  Lru<FontHandle> fonts{48, SIZE_MAX};
  Lru<TextImage> images{512, 32u << 20};
  Lru<Vec2> measures{2048, SIZE_MAX};

  void WarnOnce(const std::string& key, const std::string& text) {
    if (warned.insert(key).second) PlatformLog::Write(LogSeverity::Warning, text);
  }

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
    const std::string key = path + '#' + std::to_string(face.index) + '@' + std::to_string(pixelSize) +
                            (synthBold ? "b" : "");
    if (FontHandle* cached = fonts.Find(key)) return *cached;
    TTF_Font* font = TTF_OpenFontIndex(path.c_str(), pixelSize, face.index);
    if (!font) {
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
    handle->lineSkip = std::max(TTF_FontLineSkip(font), handle->ascent - handle->descent);
    fonts.Put(key, handle, 0);
    return handle;
  }

  // The font for a role, falling back from a missing bold face to the
  // regular one made bold, and from a missing script font to the default.
  FontHandle Resolve(int role, bool bold, const std::string& family, int pixelSize) {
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
    const std::string& family;
    int pixelSize;
    FontHandle handles[kRoleCount];
    bool tried[kRoleCount] = {};
    LoadedFont* Get(int role) {
      if (!tried[role]) {
        tried[role] = true;
        handles[role] = lib.Resolve(role, bold, family, pixelSize);
      }
      return handles[role].get();
    }
  };

  static int Width(LoadedFont& font, const char* tag, const std::string& text) {
    if (text.empty()) return 0;
    TTF_SetFontScriptName(font.font, tag);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font.font, text.c_str(), &w, &h) != 0) return 0;
    return w;
  }

  // Splits a paragraph into characters with the role of the font that draws each.
  static std::vector<Piece> Pieces(std::string_view paragraph, int cjkRole, FontSet& fonts) {
    std::vector<Piece> pieces;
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
        role = before && TTF_GlyphIsProvided32(before->font, cp) ? previous : kDefault;
      }
      if (!mark && !IsSpace(cp)) {
        LoadedFont* font = fonts.Get(role);
        if (font && !TTF_GlyphIsProvided32(font->font, cp)) {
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
      previous = role;
    }
    return pieces;
  }

  struct Cluster {
    size_t first, end;  // pieces
    int width = 0;
    bool space = false;
    bool breakBefore = false;
  };

  // Greedy line breaking at the allowed places; a word longer than the line
  // breaks between its characters. Each result is a range of pieces.
  static std::vector<std::pair<size_t, size_t>> BreakLines(std::string_view paragraph,
                                                           const std::vector<Piece>& pieces,
                                                           float maxWidth, FontSet& fonts) {
    std::vector<std::pair<size_t, size_t>> lines;
    if (maxWidth <= 0 || pieces.empty()) {
      lines.emplace_back(0, pieces.size());
      return lines;
    }
    std::vector<Cluster> clusters;
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (clusters.empty() || !IsCombiningMark(pieces[i].cp)) {
        Cluster c;
        c.first = i;
        c.space = IsSpace(pieces[i].cp);
        if (!clusters.empty()) {
          const char32_t prev = pieces[clusters.back().first].cp;
          const char32_t cur = pieces[i].cp;
          c.breakBefore = !c.space && !NoBreakBefore(cur) && !NoBreakAfter(prev) &&
                          (IsSpace(prev) || prev == '-' || BreaksBetweenCharacters(ScriptOf(prev)) ||
                           BreaksBetweenCharacters(ScriptOf(cur)));
        }
        clusters.push_back(c);
      }
      clusters.back().end = i + 1;
    }
    for (Cluster& c : clusters) {
      const Piece& base = pieces[c.first];
      LoadedFont* font = fonts.Get(base.role);
      if (!font) continue;
      const std::string text(paragraph.substr(base.begin, pieces[c.end - 1].end - base.begin));
      c.width = Width(*font, ScriptTag(base.role, text), text);
    }
    size_t i = 0;
    bool first = true;
    while (i < clusters.size()) {
      if (!first)
        while (i < clusters.size() && clusters[i].space) ++i;  // a wrapped line starts at its word
      if (i >= clusters.size()) break;
      first = false;
      const size_t start = i;
      size_t lastBreak = start;
      size_t end = clusters.size();
      float width = 0;
      for (size_t j = start; j < clusters.size(); ++j) {
        if (j > start && clusters[j].breakBefore) lastBreak = j;
        if (!clusters[j].space && j > start && width + clusters[j].width > maxWidth) {
          end = lastBreak > start ? lastBreak : j;
          break;
        }
        width += clusters[j].width;
      }
      lines.emplace_back(clusters[start].first, clusters[end - 1].end);
      i = end;
    }
    if (lines.empty()) lines.emplace_back(0, 0);
    return lines;
  }

  Layout LayOut(const TextDraw& text, int pixelSize, float wrapWidth) {
    FontSet fonts{*this, text.bold, text.font, pixelSize};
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
    std::string_view rest = text.text;
    while (true) {
      const size_t newline = rest.find('\n');
      std::string_view paragraph = rest.substr(0, newline);
      if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
      const std::vector<Piece> pieces = Pieces(paragraph, cjkRole, fonts);
      const auto ranges = BreakLines(paragraph, pieces, wrapWidth, fonts);
      for (size_t r = 0; r < ranges.size(); ++r) {
        auto [first, end] = ranges[r];
        // Spaces where a line wraps hang past its end; the text's own spaces stay.
        if (r + 1 < ranges.size())
          while (end > first && IsSpace(pieces[end - 1].cp)) --end;
        LineLayout line;
        for (size_t k = first; k < end;) {
          size_t stop = k;
          while (stop < end && pieces[stop].role == pieces[k].role) ++stop;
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
      rest.remove_prefix(newline + 1);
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
    pixels.assign(static_cast<size_t>(width) * height * 4, 255);
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
    const HAlign align = HorizontalOf(text.align);
    int top = 0;
    for (const LineLayout& line : layout.lines) {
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
            BlendInk(*texture, *rgba, x, top + line.ascent - font->ascent);
            SDL_FreeSurface(rgba);
          }
        }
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
        if (tx < 0 || tx >= image.width) continue;
        const unsigned coverage = row[x * 4 + 3];
        if (coverage == 0) continue;
        std::uint8_t& alpha = pixels[(static_cast<size_t>(ty) * image.width + tx) * 4 + 3];
        alpha = static_cast<std::uint8_t>(coverage + alpha * (255 - coverage) / 255);
      }
    }
    if (SDL_MUSTLOCK(&run)) SDL_UnlockSurface(&run);
  }

  static std::string Key(const TextDraw& text, int pixelSize, int wrapWidth) {
    std::string key = text.font;
    key += '\x1f';
    key += text.text;
    key += '\x1f';
    key += std::to_string(pixelSize);
    key += text.bold ? 'b' : 'r';
    key += std::to_string(wrapWidth);
    key += static_cast<char>('0' + static_cast<int>(HorizontalOf(text.align)));
    return key;
  }
};

FontLibrary::FontLibrary() : FontLibrary(FontFiles::System()) {}

FontLibrary::FontLibrary(FontFiles files) : impl_(std::make_unique<Impl>(std::move(files))) {
  if (TTF_Init() != 0) {
    PlatformLog::Write(LogSeverity::Error, std::string("Fonts unavailable: SDL_ttf did not start: ") + TTF_GetError());
    return;
  }
  impl_->ttfStarted = true;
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
  const bool started = impl_->ttfStarted;
  impl_.reset();  // closes every font before SDL_ttf stops
  if (started) TTF_Quit();
}

bool FontLibrary::IsAvailable() const { return impl_->available; }

void FontLibrary::RegisterFamily(const std::string& name, FontFace regular, FontFace bold) {
  impl_->families[name] = {std::move(regular), std::move(bold)};
  impl_->images.Clear();
  impl_->measures.Clear();
}

Vec2 FontLibrary::Measure(const TextDraw& text) {
  if (text.text.empty() || text.fontSize <= 0) return {0, 0};
  const int size = std::clamp(text.fontSize, kMinPixelSize, kMaxPixelSize);
  const float scale = static_cast<float>(text.fontSize) / size;  // back to units when clamped
  const int wrap = text.wrap ? static_cast<int>(std::floor(text.box.width / scale)) : 0;
  if (!impl_->available) {
    impl_->WarnOnce("estimate", "No font available: text sizes are estimated");
    int longest = 0, current = 0, lines = 1;
    for (size_t pos = 0; pos < text.text.size();) {
      if (DecodeUtf8(text.text, pos) == '\n') {
        ++lines;
        current = 0;
      } else {
        longest = std::max(longest, ++current);
      }
    }
    return {0.55f * text.fontSize * longest, 1.2f * text.fontSize * lines};
  }
  const std::string key = Impl::Key(text, size, wrap);
  if (Vec2* cached = impl_->measures.Find(key)) return *cached;
  const Layout layout = impl_->LayOut(text, size, static_cast<float>(wrap));
  const Vec2 measured{layout.width * scale, layout.height * scale};
  impl_->measures.Put(key, measured, 0);
  return measured;
}

TextImage FontLibrary::Render(const TextDraw& text, int pixelSize, float wrapWidth) {
  if (!impl_->available || text.text.empty()) return {};
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  const int wrap = wrapWidth > 0 ? static_cast<int>(std::floor(wrapWidth)) : 0;
  const std::string key = Impl::Key(text, pixelSize, wrap);
  if (TextImage* cached = impl_->images.Find(key)) return *cached;
  TextImage image = impl_->Draw(text, pixelSize, static_cast<float>(wrap));
  const size_t bytes = image.texture ? image.texture->Pixels().size() : 0;
  impl_->images.Put(key, image, bytes);
  return image;
}

std::vector<std::string> FontLibrary::RunFonts(const TextDraw& text) {
  std::vector<std::string> files;
  if (!impl_->available || text.text.empty()) return files;
  const int size = std::clamp(text.fontSize, kMinPixelSize, kMaxPixelSize);
  Impl::FontSet fonts{*impl_, text.bold, text.font, size};
  const Layout layout = impl_->LayOut(text, size, text.wrap ? text.box.width : 0.f);
  for (const LineLayout& line : layout.lines)
    for (const Run& run : line.runs)
      if (LoadedFont* font = fonts.Get(run.role)) files.push_back(font->file);
  return files;
}

void FontLibrary::InstallAsTextMeasurer() {
  Text::SetMeasurer([this](const TextDraw& text) { return Measure(text); });
  installed_measurer = this;
  measurerInstalled_ = true;
}

void FontLibrary::SetCacheLimits(size_t images, size_t imageBytes, size_t measurements) {
  impl_->images.SetLimits(images, imageBytes);
  impl_->measures.SetLimits(measurements, SIZE_MAX);
}

size_t FontLibrary::CachedImageCount() const { return impl_->images.size(); }
size_t FontLibrary::CachedImageBytes() const { return impl_->images.bytes(); }

}  // namespace engine
