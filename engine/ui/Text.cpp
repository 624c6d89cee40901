/*
 * Builds one TextDraw from a text element's fields and passes it to either measurement or the
 * renderer, so both start from the same description. Measurement goes to the installed measurer
 * or, without one, to an estimate that sums character advances and fills lines paragraph by
 * paragraph. The measurer and the locale are statics shared by all texts, so changing one affects
 * every later measurement or draw that uses it. Preferred sizes stay in the element's own units,
 * while drawing first scales the sizes and the box to world units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/render/LineBreaker.h"
#include "engine/render/TextScript.h"
#include "engine/ui/AlignNames.h"
#include "engine/ui/QuadDrawing.h"

namespace engine {
namespace {

constexpr float kNarrowAdvance = 0.55f;
constexpr float kWideAdvance = 1.0f;
constexpr float kLineHeight = 1.2f;

// Built on first use, so it can be filled during another file's static initialisation. It starts
// empty, which Measure takes as the sign to use the estimate.
Text::Measurer& InstalledMeasurer() {
  static Text::Measurer measurer;
  return measurer;
}

std::string& InstalledLocale() {
  static std::string locale;
  return locale;
}

float Advance(char32_t c, float fontSize) {
  if (IsCombiningMark(c)) return 0;
  // Full-width letters and signs, such as U+FF21, get the wide advance even when their script
  // falls to the default case.
  const bool wide = (c >= 0xFF01 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6);
  switch (ScriptOf(c)) {
    case TextScript::Han:
    case TextScript::Kana:
    case TextScript::Hangul:
      return kWideAdvance * fontSize;
    default:
      return (wide ? kWideAdvance : kNarrowAdvance) * fontSize;
  }
}

struct Estimate {
  Vec2 size;
  bool splitsWord = false;
};

// Measures the text at one font size. Without wrapping, "a\n" at size 10 is 5.5 wide and 24 high,
// because the empty paragraph after the newline still counts as a line.
Estimate EstimateAt(const TextDraw& draw, float size) {
  // Zero means no wrapping, so a box without a width does not force a break after every character.
  const float limit = draw.wrap && draw.box.width > 0 ? draw.box.width : 0;
  Estimate estimate;
  float widest = 0;
  int lines = 0;
  const std::string_view text = draw.text;
  std::vector<float> before;  // per byte of a paragraph: the advance of the characters before it
  size_t offset = 0;
  while (true) {
    const size_t newline = text.find('\n', offset);
    const std::string_view paragraph =
        text.substr(offset, newline == std::string_view::npos ? newline : newline - offset);
    // One entry more than there are bytes, so a span ending at the paragraph's end can still look
    // up before[e].
    before.assign(paragraph.size() + 1, 0);
    float total = 0;
    for (size_t pos = 0; pos < paragraph.size();) {
      const size_t begin = pos;
      const float advance = Advance(DecodeUtf8(paragraph, pos), size);
      // Every byte of a character gets the total before it, so any span's width is one subtraction
      // with no second decoding. At size 10, "éa" (three bytes) gives 0, 0, 5.5 and then 11 at the
      // end.
      std::fill(before.begin() + static_cast<std::ptrdiff_t>(begin), before.begin() + static_cast<std::ptrdiff_t>(pos),
                total);
      total += advance;
    }
    before[paragraph.size()] = total;
    if (limit <= 0) {
      widest = std::max(widest, total);
      ++lines;
    } else {
      const auto breaks = LineBreaker::Shared().Find(paragraph, draw.locale);
      const std::vector<LineSpan> spans = FillLines(
          paragraph, *breaks, limit, [&](size_t b, size_t e) { return before[e] - before[b]; }, estimate.splitsWord);
      for (size_t i = 0; i < spans.size(); ++i) {
        // Spaces hanging at a wrapped line's end do not count towards its width, but those ending
        // the paragraph's last line do.
        const size_t end = i + 1 < spans.size() ? WithoutHangingSpaces(paragraph, spans[i].begin, spans[i].end)
                                                : spans[i].end;
        widest = std::max(widest, before[end] - before[spans[i].begin]);
        ++lines;
      }
    }
    if (newline == std::string_view::npos) break;
    // After a trailing newline this equals the text's length, which find and substr both accept,
    // so the next round sees an empty paragraph and ends.
    offset = newline + 1;
  }
  estimate.size = {widest, lines * kLineHeight * size};
  return estimate;
}

}  // namespace

void Text::SetMeasurer(Measurer measurer) { InstalledMeasurer() = std::move(measurer); }
void Text::SetLocale(std::string bcp47) { InstalledLocale() = std::move(bcp47); }
const std::string& Text::Locale() { return InstalledLocale(); }

Vec2 Text::EstimateSize(const TextDraw& draw) {
  if (!draw.bestFit) return EstimateAt(draw, static_cast<float>(draw.fontSize)).size;
  const int largest = draw.maxFontSize > 0 ? draw.maxFontSize : draw.fontSize;
  // Keeps the search range from being inverted: a minimum of 40 with no maximum and a font size of
  // 32 searches from 32 to 32.
  const int smallest = std::min(largest, std::max(1, draw.minFontSize));
  const int fitted = LargestFittingSize(smallest, largest, [&](int size) {
    const Estimate e = EstimateAt(draw, static_cast<float>(size));
    // With wrapping off splitsWord stays false, so only the width and height decide.
    return !e.splitsWord && e.size.x <= draw.box.width && e.size.y <= draw.box.height;
  });
  return EstimateAt(draw, static_cast<float>(fitted)).size;
}

Vec2 Text::Measure(const TextDraw& draw) {
  const Measurer& measurer = InstalledMeasurer();
  return measurer ? measurer(draw) : EstimateSize(draw);
}

void Text::ReadProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadGraphicProperties(props, errors);
  JsonFields f(props, errors);
  f.Read("text", text_);
  f.Read("font", font_);
  f.Read("fontSize", fontSize_);
  // The is_string test must come first, since get<std::string> throws on any other JSON type. A
  // missing field leaves the alignment as it is.
  if (const nlohmann::json* v = f.Find("alignment");
      v && !(v->is_string() && ParseAlign(v->get<std::string>(), alignment_)))
    f.Fail("alignment", "unknown value " + v->dump());
  f.Read("wrap", wrap_);
  f.Read("bold", bold_);
  f.Read("bestFit", bestFit_);
  f.Read("minSize", minSize_);
  f.Read("maxSize", maxSize_);
  // A property added above must be named here too, or templates using it are reported. "color" and
  // "raycastTarget" are listed for the graphic base.
  f.ReportUnknown({"color", "raycastTarget", "text", "font", "fontSize", "alignment", "wrap", "bold", "bestFit",
                   "minSize", "maxSize"});
}

void Text::WriteProperties(nlohmann::json& props) const {
  WriteGraphicProperties(props);
  props["text"] = text_;
  props["font"] = font_;
  props["fontSize"] = fontSize_;
  props["alignment"] = AlignName(alignment_);
  props["wrap"] = wrap_;
  props["bold"] = bold_;
  props["bestFit"] = bestFit_;
  props["minSize"] = minSize_;
  props["maxSize"] = maxSize_;
}

// Leaves the box and rotation at their defaults and the sizes unscaled; each caller fills in what
// it needs.
TextDraw Text::Describe() const {
  TextDraw draw;
  draw.text = text_;
  draw.font = font_;
  draw.fontSize = fontSize_;
  draw.color = color_;
  draw.align = alignment_;
  draw.wrap = wrap_;
  draw.bold = bold_;
  draw.bestFit = bestFit_;
  draw.minFontSize = minSize_;
  draw.maxFontSize = maxSize_;
  draw.locale = InstalledLocale();
  return draw;
}

float Text::preferredWidth() const {
  TextDraw draw = Describe();
  if (bestFit_) {
    // The size it fits its rect at decides its width.
    const Rect r = transform().rect();
    draw.box = {0, 0, r.width, r.height};
  } else {
    // With wrapping off the estimate ignores the box, so it can stay unset: "ab\nc" at size 32
    // gives 35.2, the width of "ab".
    draw.wrap = false;
  }
  return Measure(draw).x;
}

// With wrapping on, the result depends on the rect's present width, so a layout must set the width
// before asking for the height.
float Text::preferredHeight() const {
  TextDraw draw = Describe();
  const Rect r = transform().rect();
  draw.box = {0, 0, r.width, r.height};
  return Measure(draw).y;
}

void Text::Draw(DrawContext& context) const {
  if (text_.empty() || OwnGraphicHiddenByMask(gameObject())) return;
  TextDraw draw = Describe();
  draw.color = Faded(color_, context.alpha);
  if (draw.color.a <= 0) return;
  const Affine2 toWorld = transform().LocalToWorld();
  const Rect r = transform().rect();
  const float sx = toWorld.ScaleX(), sy = toWorld.ScaleY();
  // Font sizes follow the vertical scale, rounded to whole numbers: 32 at 0.5 becomes 16. A size
  // that rounds to 0 draws nothing, even with best fit.
  draw.fontSize = static_cast<int>(std::lround(fontSize_ * sy));
  if (draw.fontSize <= 0) return;
  draw.minFontSize = std::max(1, static_cast<int>(std::lround(minSize_ * sy)));
  // Zero must stay zero, as it means "use fontSize". A positive maximum is held at 1 or more so
  // that rounding cannot turn it into that special value.
  draw.maxFontSize = maxSize_ > 0 ? std::max(1, static_cast<int>(std::lround(maxSize_ * sy))) : 0;
  const Vec2 centre = toWorld.Apply(r.Center());
  const Vec2 size{r.width * sx, r.height * sy};
  // The box is upright and centred on the transformed centre, since the rotation travels
  // separately. A 200 by 40 rect centred at (100, 50) with scale 2 starts at (-100, 10).
  draw.box = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  draw.rotationDegrees = std::atan2(toWorld.b, toWorld.a) * 180.f / 3.14159265358979f;
  context.renderer.DrawText(draw);
}

}  // namespace engine
