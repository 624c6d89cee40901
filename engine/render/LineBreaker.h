#pragma once
// Where a line of text may end, by the Unicode line-breaking rules (ICU's
// line break iterator) in the conventions of the text's language:
//  - words of space-separated scripts stay whole; a line may end after a
//    space or a hyphen, never before closing punctuation ("вам!" stays one);
//  - Thai, Lao, Khmer and Burmese, written without spaces, break between
//    words found by ICU's dictionaries;
//  - Chinese and Japanese break between characters, but never before closing
//    punctuation; Japanese ("ja") by the strict rules, so a small kana or the
//    prolonged sound mark never starts a line;
//  - Korean ("ko") keeps its words whole and breaks at spaces, as Korean
//    interfaces do, although the rules would allow a break between syllables.
// Alongside, the boundaries of the characters as a reader sees them (a base
// with its marks, a Thai consonant with its vowels above): the only places a
// word too wide for any line may be split.
//
// Results are cached per string and locale (least recently used go first),
// since the same texts are laid out again at every size a box tries. Safe to
// use from several threads.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct BreakPositions {
  // Byte offsets where a line may end (the next line starts there), ascending;
  // the last one is the end of the text. Spaces before a break stay with the
  // line they end (they hang past its end).
  std::vector<std::uint32_t> lines;
  // Byte offsets of the boundaries between user-perceived characters, ascending,
  // from the first boundary after the start up to the end of the text.
  std::vector<std::uint32_t> characters;
};

class LineBreaker {
 public:
  // The breaker the engine's text layout uses.
  static LineBreaker& Shared();

  explicit LineBreaker(size_t cachedStrings = 4096);
  ~LineBreaker();
  LineBreaker(const LineBreaker&) = delete;
  LineBreaker& operator=(const LineBreaker&) = delete;

  // The break positions of one paragraph (UTF-8, no "\n") in a locale given as
  // a BCP 47 tag ("ru", "th", "ja", "zh-Hant"); empty: the rules without any
  // language's conventions. The result stays valid while it is held.
  std::shared_ptr<const BreakPositions> Find(std::string_view paragraph, std::string_view locale);

  size_t CachedCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// The end of bytes [begin, end) of a paragraph once the spaces it ends with
// are left out: spaces where a line wraps hang past its end.
size_t WithoutHangingSpaces(std::string_view paragraph, size_t begin, size_t end);

// Bytes [begin, end) of a paragraph; spaces before a break stay in the line they end.
struct LineSpan {
  size_t begin, end;
};

// Greedy filling of lines no wider than maxWidth at the allowed breaks: each
// line takes as many words as fit. `width` gives the drawn width of bytes
// [begin, end) of the paragraph, hanging spaces already left out; widths
// are taken to grow with the end, so only a few candidate lines are measured.
// A word wider than the line alone is split between its characters (at least
// one character a line) and splitsWord is set. maxWidth <= 0: one line.
std::vector<LineSpan> FillLines(std::string_view paragraph, const BreakPositions& breaks, float maxWidth,
                                const std::function<float(size_t begin, size_t end)>& width, bool& splitsWord);

// The largest size from smallest to largest for which fits(size) holds, or
// smallest when none does. Text grows with its size (give or take a pixel of
// hinting), so halving the range finds it in a few tries; the answer is
// always one that was seen to fit (or smallest).
int LargestFittingSize(int smallest, int largest, const std::function<bool(int size)>& fits);

}  // namespace engine
