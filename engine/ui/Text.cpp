#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/render/TextScript.h"
#include "engine/ui/AlignNames.h"
#include "engine/ui/QuadDrawing.h"

namespace engine {
namespace {

constexpr float kNarrowAdvance = 0.55f;
constexpr float kWideAdvance = 1.0f;
constexpr float kLineHeight = 1.2f;

Text::Measurer& InstalledMeasurer() {
  static Text::Measurer measurer;
  return measurer;
}

float Advance(char32_t c, float fontSize) {
  if (IsCombiningMark(c)) return 0;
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

}  // namespace

void Text::SetMeasurer(Measurer measurer) { InstalledMeasurer() = std::move(measurer); }

Vec2 Text::EstimateSize(const TextDraw& draw) {
  const float size = static_cast<float>(draw.fontSize);
  const float limit = draw.wrap && draw.box.width > 0 ? draw.box.width : INFINITY;
  float widest = 0;
  int lines = 0;
  // Current line: its width, and the width up to the last place it may break.
  float width = 0;
  float widthAtBreak = -1;
  auto endLine = [&](float lineWidth) {
    widest = std::max(widest, lineWidth);
    ++lines;
  };
  const std::string_view text = draw.text;
  size_t pos = 0;
  char32_t previous = 0;
  while (pos < text.size()) {
    const char32_t c = DecodeUtf8(text, pos);
    if (c == '\n') {
      endLine(width);
      width = 0;
      widthAtBreak = -1;
      previous = 0;
      continue;
    }
    const float advance = Advance(c, size);
    const bool mayBreakBefore =
        previous != 0 && !NoBreakBefore(c) && !NoBreakAfter(previous) &&
        (previous == ' ' || BreaksBetweenCharacters(ScriptOf(c)) || BreaksBetweenCharacters(ScriptOf(previous)));
    if (mayBreakBefore) widthAtBreak = width;
    if (c != ' ' && width + advance > limit && width > 0) {
      if (widthAtBreak > 0) {
        // Move the part after the break to the next line.
        endLine(widthAtBreak);
        width -= widthAtBreak;
      } else {
        endLine(width);
        width = 0;
      }
      widthAtBreak = -1;
    }
    width += advance;
    previous = c;
  }
  endLine(width);
  return {widest, lines * kLineHeight * size};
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
  if (const nlohmann::json* v = f.Find("alignment");
      v && !(v->is_string() && ParseAlign(v->get<std::string>(), alignment_)))
    f.Fail("alignment", "unknown value " + v->dump());
  f.Read("wrap", wrap_);
  f.Read("bold", bold_);
  f.ReportUnknown({"color", "raycastTarget", "text", "font", "fontSize", "alignment", "wrap", "bold"});
}

void Text::WriteProperties(nlohmann::json& props) const {
  WriteGraphicProperties(props);
  props["text"] = text_;
  props["font"] = font_;
  props["fontSize"] = fontSize_;
  props["alignment"] = AlignName(alignment_);
  props["wrap"] = wrap_;
  props["bold"] = bold_;
}

TextDraw Text::Describe() const {
  TextDraw draw;
  draw.text = text_;
  draw.font = font_;
  draw.fontSize = fontSize_;
  draw.color = color_;
  draw.align = alignment_;
  draw.wrap = wrap_;
  draw.bold = bold_;
  return draw;
}

float Text::preferredWidth() const {
  TextDraw draw = Describe();
  draw.wrap = false;
  return Measure(draw).x;
}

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
  draw.fontSize = static_cast<int>(std::lround(fontSize_ * sy));
  if (draw.fontSize <= 0) return;
  const Vec2 centre = toWorld.Apply(r.Center());
  const Vec2 size{r.width * sx, r.height * sy};
  draw.box = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  draw.rotationDegrees = std::atan2(toWorld.b, toWorld.a) * 180.f / 3.14159265358979f;
  context.renderer.DrawText(draw);
}

}  // namespace engine
