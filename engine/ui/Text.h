#pragma once
// A text element: a UTF-8 string drawn in the element's rect with a font,
// size, alignment, colour, wrapping and weight.
//
// Measuring. The font library installs a measurer (SetMeasurer) that lays a
// TextDraw out the way the renderer will: it returns the width of the
// longest line and the total height, wrapping at box.width when wrap is set.
// preferredWidth() is the unwrapped width of the text (what the text would
// need on one line per "\n"); preferredHeight() is the height of the text
// wrapped (when wrap is set) at the rect's current width. Both are in the
// element's own units at its font size, before any scaling.
//
// Without a measurer (headless tools, tests) a documented estimate stands
// in: each character advances 0.55 x fontSize, a wide East Asian character
// (Han, kana, Hangul, full-width forms) 1 x fontSize, a combining mark
// nothing; a line is 1.2 x fontSize high; wrapping breaks where the
// line-breaking rules allow (see LineBreaker), or inside a word that does not
// fit a line on its own.
//
// Lines break by the conventions of the interface's language, set for every
// text with SetLocale (a BCP 47 tag such as "th" or "ja").
//
// Best fit. A text with bestFit is drawn at the largest font size from
// minSize to maxSize (maxSize 0: its fontSize) at which it fits its rect:
// no line wider or all lines taller than the rect, and no word split across
// lines. When even minSize does not fit, it is drawn at minSize. Its
// preferred width and height are those it takes in its rect at that size.
//
// Template properties: "text", "font" (a font library name, empty for the
// default), "fontSize" (int), "alignment" (UpperLeft, UpperCenter,
// UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter,
// LowerRight), "wrap" (bool, default true), "bold" (bool), "bestFit" (bool,
// default false), "minSize" (int, default 10), "maxSize" (int, default 0),
// "color", "raycastTarget".

#include <functional>
#include <string>

#include "engine/render/Graphic.h"
#include "engine/render/Renderer.h"

namespace engine {

class Text : public Graphic {
 public:
  using Measurer = std::function<Vec2(const TextDraw&)>;

  std::string_view TypeName() const override { return "Text"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  static void SetMeasurer(Measurer measurer);
  // The language whose line-breaking conventions every text follows.
  static void SetLocale(std::string bcp47);
  static const std::string& Locale();
  // The estimate used when no measurer is installed (see the top of this file).
  static Vec2 EstimateSize(const TextDraw& draw);

  const std::string& text() const { return text_; }
  // Written into the text's own string, so a line that fits its room costs no allocation.
  void SetText(std::string_view text) { text_.assign(text); }
  // Room for a line of this many bytes, for a text rewritten often.
  void ReserveText(size_t room) { text_.reserve(room); }
  const std::string& font() const { return font_; }
  void SetFont(std::string font) { font_ = std::move(font); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int size) { fontSize_ = size; }
  TextAlign alignment() const { return alignment_; }
  void SetAlignment(TextAlign align) { alignment_ = align; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on) { bestFit_ = on; }
  int minSize() const { return minSize_; }
  void SetMinSize(int size) { minSize_ = size; }
  int maxSize() const { return maxSize_; }
  void SetMaxSize(int size) { maxSize_ = size; }

  float preferredWidth() const;
  float preferredHeight() const;
  Vec2 PreferredSize() const { return {preferredWidth(), preferredHeight()}; }

  void Draw(DrawContext& context) const override;

 private:
  TextDraw Describe() const;
  static Vec2 Measure(const TextDraw& draw);

  std::string text_;
  std::string font_;
  int fontSize_ = 32;
  TextAlign alignment_ = TextAlign::UpperLeft;
  bool wrap_ = true;
  bool bold_ = false;
  bool bestFit_ = false;
  int minSize_ = 10;
  int maxSize_ = 0;
};

}  // namespace engine
