// Fonts: script detection, a font for every shipped language, measuring and
// wrapping, the image cache, missing fonts, and the Text measuring hook.

#include "engine/render/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/TextScript.h"
#include "engine/ui/Text.h"
#include "support/Prerequisites.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// Drives FontLibrary with small TextDraw descriptions and checks what comes back: the fonts picked
// for each run, the measured size, the laid-out lines and the rendered pixels. Draw fills in a
// description, and Wrapped and BestFit build on it by adding a box. The tests on the
// RenderFontTest fixture need the system's regular font file, while the two script tests work on
// bare UTF-8 and need no fonts. Each font test builds its own library, and where messages about
// unusable files matter the LogCapture is created before it.
TextDraw Draw(std::string text, int size = 32, bool bold = false) {
  TextDraw d;
  d.text = std::move(text);
  d.fontSize = size;
  d.bold = bold;
  return d;
}

// The box is 1000 units high, far more than these texts need, so the width alone decides where
// lines break.
TextDraw Wrapped(std::string text, float width, int size = 32) {
  TextDraw d = Draw(std::move(text), size);
  d.wrap = true;
  d.box = {0, 0, width, 1000};
  return d;
}

// Columns of the image that hold ink in rows [top, bottom).
std::pair<int, int> InkColumns(const TextImage& image, int top, int bottom) {
  // Rows without ink leave these start values in place, so the result is {width, -1}, with first
  // greater than last.
  int first = image.width, last = -1;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < image.width; ++x)
      if (image.texture->Pixels()[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 128) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  return {first, last};
}

// Byte 3 of each four-byte pixel is its alpha. Only values above 128 count, so the faint edges of
// smoothed glyphs are left out.
int InkPixels(const TextImage& image) {
  int n = 0;
  for (size_t i = 3; i < image.texture->Pixels().size(); i += 4) n += image.texture->Pixels()[i] > 128;
  return n;
}

TEST(RenderTextScript, ClassifiesTheScriptsOfTheShippedLanguages) {
  struct Case {
    const char* text;
    TextScript script;
  };
  // Digits, spaces and the em dash belong to no script and are Common, but the ideographic full
  // stop counts as Han. Kana and Han stay separate scripts here even though one CJK font draws
  // both.
  const Case cases[] = {
      {"A", TextScript::Default}, {"7", TextScript::Common},        {" ", TextScript::Common},
      {"é", TextScript::Default}, {"ệ", TextScript::Default},       {"Ж", TextScript::Default},
      {"ก", TextScript::Thai},    {"ກ", TextScript::Lao},           {"क", TextScript::Devanagari},
      {"あ", TextScript::Kana},   {"カ", TextScript::Kana},         {"한", TextScript::Hangul},
      {"轉", TextScript::Han},    {"。", TextScript::Han},          {"\u2014", TextScript::Common},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    const std::string_view text = c.text;
    EXPECT_EQ(ScriptOf(DecodeUtf8(text, pos)), c.script) << c.text;
    // Each text is a single code point, so decoding must end exactly at its last byte: after 1
    // byte for "A", 2 for "é" and 3 for the Thai letter.
    EXPECT_EQ(pos, text.size()) << c.text;
  }
  EXPECT_TRUE(IsCombiningMark(U'\u0E34'));   // Thai vowel above
  EXPECT_TRUE(IsCombiningMark(U'\u093F'));   // Devanagari matra
  EXPECT_FALSE(IsCombiningMark(U'\u0E01'));  // a Thai consonant
}

TEST(RenderTextScript, MalformedUtf8AdvancesAndYieldsReplacement) {
  struct Case {
    std::string bytes;
    size_t consumed;
  };
  // FF can never start a sequence, and C3 lacks its second byte. E0 80 80 would spell zero in
  // three bytes, and ED A0 80 would be U+D800. In E2 28 A1 the second byte is a plain "(":
  // consuming only the bad lead byte leaves that character to be decoded on the next call.
  const Case cases[] = {
      {"\xFF", 1}, {"\xC3", 1}, {"\xE0\x80\x80", 1} /* overlong */, {"\xED\xA0\x80", 1} /* surrogate */,
      {"\xE2\x28\xA1", 1},
  };
  for (const Case& c : cases) {
    size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(c.bytes, pos), U'\uFFFD');
    EXPECT_EQ(pos, c.consumed);
  }
}

class RenderFontTest : public ::testing::Test {
 protected:
  // Only the regular font file is looked for. If a font for another script is absent, the tests
  // that expect it by name still run and fail.
  void SetUp() override {
    if (!fs::exists(FontFiles::System().regular.file)) SKIP_OR_FAIL_IN_CI("system fonts not installed");
  }
};

TEST_F(RenderFontTest, EveryShippedLanguageGetsAFontWithItsGlyphs) {
  struct Case {
    const char* language;
    const char* text;
    bool bold;
    std::vector<std::string> runs;
  };
  const std::string dejavu = "DejaVuSans.ttf", cjk = "NotoSansCJK-Regular.ttc";
  // The expected list has one name for each run, not for each distinct font, so the mixed text
  // names DejaVu twice, around the Chinese part. In "100 บาท" the digits stay with DejaVu and only
  // the Thai word changes font.
  const Case cases[] = {
      {"English", "Spin to win", false, {dejavu}},
      {"English bold", "Spin", true, {"DejaVuSans-Bold.ttf"}},
      {"Russian", "Крутить барабан", false, {dejavu}},
      {"Vietnamese", "Quay để thắng", false, {dejavu}},
      {"Japanese", "スピンして勝とう", false, {cjk}},
      {"Korean", "스핀하세요", false, {cjk}},
      {"ChineseTraditional", "轉動贏獎", false, {cjk}},
      {"Hindi", "स्पिन", false, {"NotoSansDevanagari-Regular.ttf"}},
      {"Thai", "หมุนเพื่อชนะ", false, {"NotoSansThai-Regular.ttf"}},
      {"Thai bold", "หมุน", true, {"NotoSansThai-Bold.ttf"}},
      {"Lao", "ໝູນເພື່ອຊະນະ", false, {"NotoSansLao-Regular.ttf"}},
      {"Thai with an amount", "100 บาท", false, {dejavu, "NotoSansThai-Regular.ttf"}},
      {"Mixed", "Gold: 金币 x5", false, {dejavu, cjk, dejavu}},
  };
  FontLibrary fonts;
  ASSERT_TRUE(fonts.IsAvailable());
  // Starts once the library exists, so the final check counts warnings raised while picking fonts
  // and drawing these texts, not while constructing the library.
  LogCapture log;
  for (const Case& c : cases) {
    const TextDraw d = Draw(c.text, 32, c.bold);
    EXPECT_EQ(fonts.RunFonts(d), c.runs) << c.language;
    const TextImage image = fonts.Render(d, 32, 0);
    ASSERT_TRUE(image.texture) << c.language;
    // A texture could exist and still be blank, so enough solid pixels must be there to show that
    // glyphs were drawn.
    EXPECT_GT(InkPixels(image), 40) << c.language;
  }
  EXPECT_EQ(log.Count(LogSeverity::Warning), 0u);
}

TEST_F(RenderFontTest, MissingGlyphsNamesOnlyWhatNoFontDraws) {
  struct Case {
    const char* what;
    const char* text;
    std::u32string missing;
  };
  // The result keeps the order of first appearance and drops repeats: U+1200, U+1201, U+1200 gives
  // two characters. Spaces and the line break have nothing to draw and are not reported.
  const Case cases[] = {
      {"every shipped script, spaces and a line break", "Spin 金币 スピン 스핀 स्पिन หมุน ໝູນ\nQuay để thắng", U""},
      {"a script no font has (Ethiopic), each letter once", "Gold \u1200\u1201\u1200", U"\u1200\u1201"},
      {"a private-use character among digits", "$1\uE000,000", U"\uE000"},
  };
  FontLibrary fonts;
  ASSERT_TRUE(fonts.IsAvailable());
  for (const Case& c : cases) {
    EXPECT_EQ(fonts.MissingGlyphs(Draw(c.text, 32, false)), c.missing) << c.what;
    // Bold text can come from other files, such as DejaVuSans-Bold, so the same coverage is
    // checked again.
    EXPECT_EQ(fonts.MissingGlyphs(Draw(c.text, 32, true)), c.missing) << c.what << " in bold";
  }
}

TEST_F(RenderFontTest, MeasuresInReferenceUnits) {
  FontLibrary fonts;
  const Vec2 spin = fonts.Measure(Draw("Spin"));
  const Vec2 sentence = fonts.Measure(Draw("Spin to win"));
  EXPECT_GT(spin.x, 0);
  EXPECT_GT(sentence.x, spin.x);
  // The height is that of the line, whatever its length, which lets later tests count lines by
  // dividing heights.
  EXPECT_FLOAT_EQ(spin.y, sentence.y);
  // Twice the font size, twice the size (hinting moves it by a pixel or so).
  const Vec2 big = fonts.Measure(Draw("Spin to win", 64));
  EXPECT_NEAR(big.x / sentence.x, 2.f, 0.06f);
  EXPECT_NEAR(big.y / sentence.y, 2.f, 0.06f);
  // Lines: the widest one, and the height of all.
  const Vec2 two = fonts.Measure(Draw("Spin to win\nSpin"));
  EXPECT_FLOAT_EQ(two.x, sentence.x);
  EXPECT_FLOAT_EQ(two.y, 2 * sentence.y);
  // Empty text has no height either, not that of one blank line.
  EXPECT_EQ(fonts.Measure(Draw("")), (Vec2{0, 0}));
  EXPECT_EQ(fonts.Measure(Draw("x", 0)), (Vec2{0, 0}));
  // The image drawn at a size is as big as the measure at that size.
  const TextImage image = fonts.Render(Draw("Spin to win", 64), 64, 0);
  EXPECT_EQ(static_cast<float>(image.width), big.x);
  EXPECT_EQ(static_cast<float>(image.height), big.y);
}

TEST_F(RenderFontTest, WrapsAtTheBoxWidth) {
  FontLibrary fonts;
  // The height of one line, the yardstick for the line counts below.
  const float line = fonts.Measure(Draw("x")).y;
  struct Case {
    const char* name;
    const char* text;
    float width;
    int minLines;
  };
  const Case cases[] = {
      {"words", "Collect gold coins and spin the wheel every day", 220, 4},
      {"one long word", "Supercalifragilisticexpialidocious", 150, 3},
      {"Chinese without spaces", "這是一個很長的中文句子用來測試換行", 150, 4},
      {"Thai without spaces", "หมุนวงล้อเพื่อรับรางวัลทุกวัน", 150, 2},
  };
  for (const Case& c : cases) {
    const Vec2 unwrapped = fonts.Measure(Draw(c.text));
    // Guards the case itself: a text narrower than its box would pass without any wrapping.
    ASSERT_GT(unwrapped.x, c.width) << c.name;
    const Vec2 wrapped = fonts.Measure(Wrapped(c.text, c.width));
    EXPECT_LE(wrapped.x, c.width + 2) << c.name;
    // A minimum rather than an exact count, so a slightly different break does not fail the case.
    // With minLines 4 the height must reach four lines, less one unit for rounding.
    EXPECT_GE(wrapped.y, c.minLines * line - 1) << c.name;
  }
  // A text that fits stays on one line.
  EXPECT_FLOAT_EQ(fonts.Measure(Wrapped("Spin", 500)).y, line);
}

// The lines of a layout, as text.
std::vector<std::string> LinesOf(const TextDraw& d, const TextLayout& layout) {
  std::vector<std::string> lines;
  // begin and end are byte offsets into the text, with end excluded. The space at a wrap belongs
  // to neither line, so "Видео ещё не готово" comes back as two pieces without it.
  for (const TextLayout::Line& line : layout.lines) lines.push_back(d.text.substr(line.begin, line.end - line.begin));
  return lines;
}

TEST_F(RenderFontTest, WrappedLinesNeverBreakInsideAWordThatFitsALine) {
  FontLibrary fonts;
  struct Case {
    const char* name;
    const char* locale;
    const char* text;
    const char* widest;  // the longest piece that must stay whole; the box is a little wider
    std::vector<std::string> lines;
  };
  // In the Japanese case the first seven characters fit but the full stop does not. Breaking there
  // would start the second line with the full stop, so the character before it moves down too: six
  // characters, then two.
  const Case cases[] = {
      {"a Russian button", "ru", "КРУТИТЬ", "КРУТИТЬ", {"КРУТИТЬ"}},
      {"a Russian sentence", "ru", "Видео ещё не готово", "Видео ещё", {"Видео ещё", "не готово"}},
      {"Thai keeps its final vowel and mark", "th", "ลองอีกครั้งนะ!", "ครั้งนะ!", {"ลองอีก", "ครั้งนะ!"}},
      {"Japanese breaks between characters, never before its full stop", "ja", "お試しください。", "お試しください",
       {"お試しくださ", "い。"}},
  };
  for (const Case& c : cases) {
    TextDraw widest = Draw(c.widest, 32, true);
    widest.locale = c.locale;
    // The widest piece is measured in bold and in the same locale as the layout. Regular glyphs
    // have other widths, and the box could then be too narrow for the word it must hold.
    TextDraw d = Wrapped(c.text, fonts.Measure(widest).x + 2);
    d.bold = true;
    d.locale = c.locale;
    // At one unit a pixel the layout's pixel width can be compared directly with the box.
    const TextLayout layout = fonts.LayOutForTarget(d, 1);
    EXPECT_FALSE(layout.splitsWord) << c.name;
    EXPECT_EQ(LinesOf(d, layout), c.lines) << c.name;
    EXPECT_LE(layout.width, d.box.width) << c.name;
  }
  // A word wider than the box is split only between characters as drawn:
  // a Thai consonant keeps the vowel and tone mark above it.
  TextDraw narrow = Wrapped("รางวัล", fonts.Measure(Draw("รา")).x + 1);
  narrow.locale = "th";
  const TextLayout split = fonts.LayOutForTarget(narrow, 1);
  EXPECT_TRUE(split.splitsWord);
  std::string joined;
  // No line may begin with a mark that belongs over the previous line's last letter, and the lines
  // put together must give back the text with no byte lost or doubled.
  for (const std::string& line : LinesOf(narrow, split)) {
    size_t pos = 0;
    EXPECT_FALSE(IsCombiningMark(DecodeUtf8(line, pos))) << line;
    joined += line;
  }
  EXPECT_EQ(joined, narrow.text);
  // The six code points form five pieces, as one vowel sits above its consonant. At about two
  // pieces a line that takes three lines.
  EXPECT_GE(split.lines.size(), 3u);
}

// A best-fit label as a template writes it, on a target of two units a pixel.
TextDraw BestFit(std::string text, Rect box, int fontSize, int minSize, int maxSize = 0) {
  TextDraw d = Draw(std::move(text), fontSize, true);
  d.wrap = true;
  d.box = box;
  d.bestFit = true;
  d.minFontSize = minSize;
  // Left at 0, the font size itself is the ceiling.
  d.maxFontSize = maxSize;
  return d;
}

TEST_F(RenderFontTest, BestFitShrinksTheTextUntilItFitsItsBox) {
  FontLibrary fonts;
  constexpr float kUnitsPerPixel = 2;
  // The SPIN button in Russian: at its full size the word does not fit its line.
  TextDraw spin = BestFit("КРУТИТЬ", {0, 0, 380, 100}, 76, 40);
  // Best fit is switched off first to prove that the word really is too wide at full size;
  // otherwise the shrinking below would show nothing.
  spin.bestFit = false;
  EXPECT_TRUE(fonts.LayOutForTarget(spin, kUnitsPerPixel).splitsWord);
  spin.bestFit = true;
  const TextLayout fitted = fonts.LayOutForTarget(spin, kUnitsPerPixel);
  EXPECT_FALSE(fitted.splitsWord);
  EXPECT_EQ(fitted.lines.size(), 1u);
  EXPECT_LT(fitted.pixelSize, 38);
  EXPECT_GE(fitted.pixelSize, 20);
  EXPECT_LE(fitted.width, 190);
  // The largest size that fits: one pixel more does not.
  TextDraw bigger = spin;
  // With best fit left on, the larger size would be shrunk again. If 30 pixels fitted, the font
  // size here is (30 + 1) * 2 = 62 units, which is 31 pixels.
  bigger.bestFit = false;
  bigger.fontSize = static_cast<int>((fitted.pixelSize + 1) * kUnitsPerPixel);
  const TextLayout tooBig = fonts.LayOutForTarget(bigger, kUnitsPerPixel);
  // Either sign will do, because a word that was split can leave every line within the 190 pixels.
  EXPECT_TRUE(tooBig.splitsWord || tooBig.width > 190);
  // What is drawn is that layout.
  const TextImage image = fonts.RenderForTarget(spin, kUnitsPerPixel);
  ASSERT_TRUE(image.texture);
  EXPECT_EQ(image.width, fitted.width);
  EXPECT_EQ(image.height, fitted.height);

  // A tip in a box two lines high: shrunk until its lines fit the height too.
  const TextDraw tip = BestFit("Видео ещё не готово. Пожалуйста, попробуйте ещё раз через минуту!",
                               {0, 0, 764, 96}, 40, 24);
  // The box of 764 by 96 units is 382 by 48 pixels.
  const TextLayout tipLayout = fonts.LayOutForTarget(tip, kUnitsPerPixel);
  EXPECT_LE(tipLayout.height, 48);
  EXPECT_LE(tipLayout.width, 382);
  EXPECT_FALSE(tipLayout.splitsWord);

  // A text that fits at its font size keeps it; maxSize lets it grow.
  EXPECT_EQ(fonts.LayOutForTarget(BestFit("OK", {0, 0, 400, 200}, 40, 10), kUnitsPerPixel).pixelSize, 20);
  EXPECT_EQ(fonts.LayOutForTarget(BestFit("OK", {0, 0, 400, 200}, 40, 10, 100), kUnitsPerPixel).pixelSize, 50);
  // Nothing fits: drawn at the smallest size allowed.
  EXPECT_EQ(fonts.LayOutForTarget(BestFit("КРУТИТЬ", {0, 0, 40, 10}, 76, 30), kUnitsPerPixel).pixelSize, 15);
}

TEST_F(RenderFontTest, BestFitIsMeasuredAtTheSizeItFits) {
  FontLibrary fonts;
  const TextDraw spin = BestFit("КРУТИТЬ", {0, 0, 380, 100}, 76, 40);
  const Vec2 measured = fonts.Measure(spin);
  EXPECT_LE(measured.x, 380);
  EXPECT_LE(measured.y, 100);
  TextDraw full = spin;
  // Wrapping goes off as well, so this is the width of the whole word on one line at size 76.
  full.bestFit = false;
  full.wrap = false;
  EXPECT_LT(measured.x, fonts.Measure(full).x);
  // The estimate used without fonts fits the same way: seven characters of
  // 0.55 em in 200 units fit up to 51 units.
  const Vec2 estimate = Text::EstimateSize(BestFit("КРУТИТЬ", {0, 0, 200, 100}, 76, 10));
  EXPECT_FLOAT_EQ(estimate.x, 7 * 0.55f * 51);
  EXPECT_FLOAT_EQ(estimate.y, 1.2f * 51);
}

TEST_F(RenderFontTest, LinesAlignInsideTheImage) {
  FontLibrary fonts;
  for (TextAlign align : {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerRight}) {
    // The image is as wide as the eight W's, so the narrow "i" below them has room to move and its
    // ink shows the alignment.
    TextDraw d = Draw("WWWWWWWW\ni", 32);
    d.align = align;
    const TextImage image = fonts.Render(d, 32, 0);
    ASSERT_TRUE(image.texture);
    // Both lines are equally high, so the lower half of the image holds the "i" alone.
    const auto [first, last] = InkColumns(image, image.height / 2, image.height);
    const float middle = (first + last) / 2.f;
    if (align == TextAlign::UpperLeft) {
      EXPECT_LT(middle, image.width * 0.2f);
    } else if (align == TextAlign::MiddleCenter) {
      EXPECT_NEAR(middle, image.width / 2.f, 4);
    } else {
      EXPECT_GT(middle, image.width * 0.8f);
    }
  }
}

TEST_F(RenderFontTest, ImagesAreCachedForEveryColourWithinABound) {
  FontLibrary fonts;
  TextDraw red = Draw("Claim");
  red.color = {1, 0, 0, 1};
  TextDraw blue = red;
  blue.color = {0, 0, 1, 1};
  const TextImage first = fonts.Render(red, 32, 0);
  EXPECT_EQ(fonts.Render(blue, 32, 0).texture, first.texture);  // tinted by the renderer
  // The pixel size is part of what identifies an image, unlike the colour, so this adds the second
  // entry.
  EXPECT_NE(fonts.Render(red, 40, 0).texture, first.texture);
  EXPECT_EQ(fonts.CachedImageCount(), 2u);

  // Room for two images, with a byte bound of 1 GiB that plays no part, so drawing "Spin" has to
  // push one out.
  fonts.SetCacheLimits(2, 1u << 30, 100);
  fonts.Render(Draw("Spin"), 32, 0);
  EXPECT_EQ(fonts.CachedImageCount(), 2u);
  EXPECT_NE(fonts.Render(red, 32, 0).texture, first.texture);  // the oldest went first

  fonts.SetCacheLimits(100, 1, 100);  // a byte bound below any image: nothing kept
  // The caller still gets a usable image even though the cache keeps none of it.
  const TextImage unkept = fonts.Render(Draw("Wheel"), 32, 0);
  EXPECT_TRUE(unkept.texture);
  EXPECT_EQ(fonts.CachedImageCount(), 0u);
  EXPECT_EQ(fonts.CachedImageBytes(), 0u);
}

TEST_F(RenderFontTest, MissingFontFallsBackToTheDefaultAndIsLoggedOnce) {
  FontFiles files = FontFiles::System();
  // The regular Thai entry names a file that does not exist and the bold one is empty, so both
  // weights are left without a Thai font.
  files.thai = {"/nonexistent/NotoSansThai-Regular.ttf", 0};
  files.thaiBold = {};
  LogCapture log;
  FontLibrary fonts(files);
  ASSERT_TRUE(fonts.IsAvailable());
  // The digit and the measuring size change each round, so the library meets new Thai requests
  // instead of answering from the image cache. The path may still be logged only once in all these
  // calls.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(fonts.Render(Draw("หมุน " + std::to_string(i)), 32, 0).texture);
    fonts.Measure(Draw("หมุน", 20 + i));
    fonts.Render(Draw("หมุน", 32, true), 32, 0);  // bold falls back the same way
  }
  EXPECT_EQ(fonts.RunFonts(Draw("หมุน")), std::vector<std::string>{"DejaVuSans.ttf"});
  size_t missing = 0;
  for (const LogLine& line : log.Lines()) missing += line.text.find("/nonexistent/NotoSansThai") != std::string::npos;
  EXPECT_EQ(missing, 1u);
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "No usable Thai font"));
}

TEST_F(RenderFontTest, WithoutAnyFontSizesAreEstimatedAndNothingIsDrawn) {
  FontFiles files;
  // A missing Thai font leaves the library available, as the test above shows; without a usable
  // regular font it is not.
  files.regular = {"/nonexistent/Regular.ttf", 0};
  LogCapture log;
  FontLibrary fonts(files);
  EXPECT_FALSE(fonts.IsAvailable());
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "Fonts unavailable"));
  const Vec2 estimate = fonts.Measure(Draw("abcd\nab", 10));
  // The longest line counts, 4 characters at 5.5 units = 22, and the two lines are 12 units each =
  // 24. The line break itself adds no width.
  EXPECT_FLOAT_EQ(estimate.x, 0.55f * 10 * 4);
  EXPECT_FLOAT_EQ(estimate.y, 1.2f * 10 * 2);
  // The image comes back with an empty texture, so callers must test it before reading pixels.
  EXPECT_FALSE(fonts.Render(Draw("abcd"), 32, 0).texture);
}

TEST_F(RenderFontTest, TextElementsMeasureThroughTheInstalledLibrary) {
  GameObject object("Label");
  Text& text = object.AddComponent<Text>();
  text.SetText("Collect 1,000 gold");
  text.SetFontSize(40);
  TextDraw unwrapped = Draw("Collect 1,000 gold", 40);
  // The description must match the element in text, size and alignment for the two widths to be
  // comparable.
  unwrapped.align = text.alignment();
  {
    // The inner scope destroys the library while the Text lives on, so the last check runs after
    // the measurer's owner is gone.
    FontLibrary fonts;
    fonts.InstallAsTextMeasurer();
    EXPECT_FLOAT_EQ(text.preferredWidth(), fonts.Measure(unwrapped).x);
  }
  // Once the library is gone the element falls back to its estimate, never a dead library.
  EXPECT_FLOAT_EQ(text.preferredWidth(), Text::EstimateSize(unwrapped).x);
}

}  // namespace
