// Where lines may break, by language: words stay whole, Thai and Lao break
// between dictionary words, Chinese and Japanese between characters with
// their punctuation rules, Korean at spaces; and the character boundaries a
// word too wide for a line may be split at.

#include "engine/render/LineBreaker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::BreakPositions;
using engine::LineBreaker;

// The text cut at each position.
std::vector<std::string> Pieces(const std::string& text, const std::vector<std::uint32_t>& ends) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (std::uint32_t end : ends) {
    pieces.push_back(text.substr(start, end - start));
    start = end;
  }
  return pieces;
}

TEST(RenderLineBreak, LinesBreakWhereReadersOfEachLanguageExpect) {
  struct Case {
    const char* name;
    const char* locale;
    std::string text;
    std::vector<std::string> pieces;  // the text cut at every allowed break
  };
  const Case cases[] = {
      {"Russian words stay whole", "ru", "КРУТИТЬ барабан!", {"КРУТИТЬ ", "барабан!"}},
      {"hyphens and brackets", "en", "well-known (yes)", {"well-", "known ", "(yes)"}},
      {"Thai by dictionary words", "th", "หมุนวงล้อเพื่อรับรางวัล!", {"หมุน", "วง", "ล้อ", "เพื่อ", "รับ", "รางวัล!"}},
      {"Lao by dictionary words", "lo", "ໝູນເພື່ອຊະນະ", {"ໝູນ", "ເພື່ອ", "ຊະນະ"}},
      {"Chinese by character, punctuation kept", "zh-Hant", "這是中文。好", {"這", "是", "中", "文。", "好"}},
      {"Japanese strict: no small kana or long mark first", "ja", "ボーナスチャンス！",
       {"ボー", "ナ", "ス", "チャ", "ン", "ス！"}},
      {"Korean at spaces", "ko", "스핀하세요 매일 보상", {"스핀하세요 ", "매일 ", "보상"}},
      {"no language: the rules alone", "", "Spin now", {"Spin ", "now"}},
  };
  LineBreaker breaker;
  for (const Case& c : cases) {
    const auto breaks = breaker.Find(c.text, c.locale);
    EXPECT_EQ(Pieces(c.text, breaks->lines), c.pieces) << c.name;
    EXPECT_EQ(breaks->characters.back(), c.text.size()) << c.name;
  }
}

TEST(RenderLineBreak, CharactersKeepTheirMarks) {
  LineBreaker breaker;
  const std::string thai = "ที่นี่";  // two consonants, each with a vowel and a tone mark above
  EXPECT_EQ(Pieces(thai, breaker.Find(thai, "th")->characters), (std::vector<std::string>{"ที่", "นี่"}));
  const std::string hindi = "स्पिन";  // conjunct "spi" and "n"
  EXPECT_EQ(Pieces(hindi, breaker.Find(hindi, "hi")->characters).size(), 2u);
  const std::string accented = "e\u0301a";  // e with a combining acute, then a
  EXPECT_EQ(Pieces(accented, breaker.Find(accented, "vi")->characters), (std::vector<std::string>{"e\u0301", "a"}));
}

TEST(RenderLineBreak, ResultsAreCachedPerTextAndLocale) {
  LineBreaker breaker(2);
  const auto first = breaker.Find("Spin now", "en");
  EXPECT_EQ(breaker.Find("Spin now", "en"), first);
  EXPECT_NE(breaker.Find("Spin now", "ja"), first);
  EXPECT_EQ(breaker.CachedCount(), 2u);
  breaker.Find("Other", "en");
  EXPECT_EQ(breaker.CachedCount(), 2u);  // the bound holds
  EXPECT_EQ(first->lines, breaker.Find("Spin now", "en")->lines);  // worked out again the same
  EXPECT_TRUE(breaker.Find("", "en")->lines.empty());
  // Malformed UTF-8 does not trip the rules.
  const auto bad = breaker.Find("ab\xFF\xC3 cd", "en");
  ASSERT_FALSE(bad->lines.empty());
  EXPECT_EQ(bad->lines.back(), 7u);
}

TEST(RenderLineBreak, LinesFillGreedilyAndSplitOnlyAWordTooWideForAnyLine) {
  LineBreaker breaker;
  // One unit a byte, so widths are easy to read.
  auto width = [](size_t begin, size_t end) { return static_cast<float>(end - begin); };
  struct Case {
    const char* name;
    std::string text;
    float maxWidth;
    std::vector<std::string> lines;
    bool splits;
  };
  const Case cases[] = {
      {"fits on one line", "spin to win", 20, {"spin to win"}, false},
      {"the space hangs past the line", "spin to win", 7, {"spin to ", "win"}, false},
      {"each line as full as it can be", "a bb ccc dd e", 6, {"a bb ", "ccc dd ", "e"}, false},
      {"a word too wide splits between characters", "abcdefgh ij", 3, {"abc", "def", "gh ", "ij"}, true},
      {"no width: one line", "spin to win", 0, {"spin to win"}, false},
  };
  for (const Case& c : cases) {
    bool splits = false;
    std::vector<std::string> lines;
    for (const engine::LineSpan& span : engine::FillLines(c.text, *breaker.Find(c.text, "en"), c.maxWidth, width, splits))
      lines.push_back(c.text.substr(span.begin, span.end - span.begin));
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_EQ(splits, c.splits) << c.name;
  }
}

TEST(RenderLineBreak, LargestFittingSizeIsAlwaysOneSeenToFit) {
  struct Case {
    int smallest, largest, limit;  // sizes up to limit fit
    int expected;
  };
  const Case cases[] = {
      {10, 40, 100, 40},  // the largest fits
      {10, 40, 23, 23},   // found between
      {10, 40, 5, 10},    // none fits: the smallest
      {30, 20, 100, 30},  // an empty range: the smallest
  };
  for (const Case& c : cases) {
    std::vector<int> tried;
    const int size = engine::LargestFittingSize(c.smallest, c.largest, [&](int s) {
      tried.push_back(s);
      return s <= c.limit;
    });
    EXPECT_EQ(size, c.expected) << c.limit;
    EXPECT_LE(tried.size(), 8u);
  }
}

}  // namespace
