/*
 * Finds the byte offsets where a UTF-8 paragraph may be broken and fills lines from them. Find
 * answers from a cache or runs ICU's line and character iterators, with a plain scan standing in
 * for whichever list comes back empty. FillLines takes those positions and a width callback and
 * picks the furthest break that fits, turning to character boundaries only when the next word
 * alone is too wide. The cache and the iterators share one mutex; line filling and the size search
 * keep no state between calls.
 */
#include "engine/render/LineBreaker.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "engine/log/PlatformLog.h"
#include "engine/render/LruCache.h"
#include "engine/render/TextScript.h"

namespace engine {
namespace {

// The character after the prefix must be a separator or the end: "ja" and "ja-JP" match "ja", but
// "jav" does not.
bool StartsWithLanguage(std::string_view tag, std::string_view language) {
  return tag.substr(0, language.size()) == language &&
         (tag.size() == language.size() || tag[language.size()] == '-' || tag[language.size()] == '_');
}

icu::Locale IcuLocale(std::string_view tag) {
  if (tag.empty()) return icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())),
                                                   status);
  if (U_FAILURE(status) || locale.isBogus()) return icu::Locale::getRoot();
  if (StartsWithLanguage(tag, "ja")) {
    status = U_ZERO_ERROR;
    locale.setKeywordValue("lb", "strict", status);
  }
  return locale;
}

bool IsHangul(char32_t c) { return ScriptOf(c) == TextScript::Hangul; }

// Korean keeps its words whole: no break between two Hangul characters.
void KeepKoreanWordsWhole(std::string_view text, std::vector<std::uint32_t>& lines) {
  // A break at p is dropped when the characters on both sides are Hangul. In "한국 말" (three bytes a
  // syllable) the break at 3 goes, while the one at 7 follows a space and stays. The end of the
  // text is always kept, since FillLines needs it as the last candidate.
  std::vector<std::uint32_t> kept;
  kept.reserve(lines.size());
  for (std::uint32_t p : lines) {
    if (p > 0 && p < text.size()) {
      size_t before = p - 1;
      while (before > 0 && (static_cast<unsigned char>(text[before]) & 0xC0) == 0x80) --before;
      size_t at = p;
      const char32_t previous = DecodeUtf8(text, before);
      const char32_t next = DecodeUtf8(text, at);
      if (IsHangul(previous) && IsHangul(next)) continue;
    }
    kept.push_back(p);
  }
  lines = std::move(kept);
}

bool IsBreakingSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

struct LineBreaker::Impl {
  // The byte bound is switched off, so only the number of strings limits the cache.
  explicit Impl(size_t cached) : results(cached, SIZE_MAX) {}

  // Guards the iterators as well as the cache: setText and next change an iterator, so two threads
  // cannot use one at once.
  std::mutex mutex;
  LruCache<std::shared_ptr<const BreakPositions>> results;
  // One iterator per locale tag; a null entry records that creation failed, so it is not tried
  // again.
  std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> lineIterators;
  std::unique_ptr<icu::BreakIterator> characterIterator;
  bool characterTried = false;
  bool warned = false;

  void WarnOnce(const std::string& text) {
    if (warned) return;
    warned = true;
    PlatformLog::Write(LogSeverity::Warning, text);
  }

  icu::BreakIterator* LineIterator(std::string_view tag) {
    if (auto it = lineIterators.find(tag); it != lineIterators.end()) return it->second.get();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> iterator(icu::BreakIterator::createLineInstance(IcuLocale(tag), status));
    if (U_FAILURE(status)) {
      iterator.reset();
      WarnOnce(std::string("Line breaking rules unavailable (") + u_errorName(status) +
               "); lines break at spaces only");
    }
    icu::BreakIterator* raw = iterator.get();
    lineIterators.emplace(std::string(tag), std::move(iterator));
    return raw;
  }

  icu::BreakIterator* CharacterIterator() {
    if (!characterTried) {
      characterTried = true;
      UErrorCode status = U_ZERO_ERROR;
      characterIterator.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
      if (U_FAILURE(status)) {
        characterIterator.reset();
        WarnOnce(std::string("Character boundaries unavailable (") + u_errorName(status) +
                 "); long words split between code points");
      }
    }
    return characterIterator.get();
  }

  // Returns the boundaries after offset 0, up to and including the end of the text. An empty
  // result means ICU could not read the text, and Compute then falls back.
  static std::vector<std::uint32_t> Boundaries(icu::BreakIterator& iterator, std::string_view text) {
    std::vector<std::uint32_t> out;
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    if (U_FAILURE(status)) return out;
    iterator.setText(utext, status);
    if (U_SUCCESS(status)) {
      iterator.first();
      for (int32_t p = iterator.next(); p != icu::BreakIterator::DONE; p = iterator.next())
        out.push_back(static_cast<std::uint32_t>(p));
    }
    // The iterator keeps a shallow copy pointing into the text; point it away
    // before the text can go.
    UErrorCode cleared = U_ZERO_ERROR;
    UText* empty = utext_openUTF8(nullptr, "", 0, &cleared);
    iterator.setText(empty, cleared);
    utext_close(empty);
    utext_close(utext);
    return out;
  }

  // Without ICU's rules: after spaces, and between code points (marks kept with their base).
  static void FallBack(std::string_view text, BreakPositions& out, bool lines, bool characters) {
    for (size_t pos = 0; pos < text.size();) {
      const char32_t c = DecodeUtf8(text, pos);
      // Looks ahead with a copy, so that decoding a possible mark does not move pos.
      size_t next = pos;
      const bool markFollows = next < text.size() && IsCombiningMark(DecodeUtf8(text, next));
      if (characters && !markFollows) out.characters.push_back(static_cast<std::uint32_t>(pos));
      // A space at the very end adds nothing here, because the end is appended after the loop and
      // would otherwise appear twice. "a b " gives 2 and 4.
      if (lines && IsBreakingSpace(c) && pos < text.size()) out.lines.push_back(static_cast<std::uint32_t>(pos));
    }
    if (lines) out.lines.push_back(static_cast<std::uint32_t>(text.size()));
    if (characters && (out.characters.empty() || out.characters.back() != text.size()))
      out.characters.push_back(static_cast<std::uint32_t>(text.size()));
  }

  BreakPositions Compute(std::string_view text, std::string_view tag) {
    BreakPositions out;
    if (text.empty()) return out;
    icu::BreakIterator* lines = LineIterator(tag);
    icu::BreakIterator* characters = CharacterIterator();
    if (lines) out.lines = Boundaries(*lines, text);
    if (characters) out.characters = Boundaries(*characters, text);
    if (out.lines.empty() || out.characters.empty())
      FallBack(text, out, out.lines.empty(), out.characters.empty());
    // Runs after the fallback, so it filters the line list whichever way it was made.
    if (StartsWithLanguage(tag, "ko")) KeepKoreanWordsWhole(text, out.lines);
    return out;
  }
};

LineBreaker& LineBreaker::Shared() {
  static LineBreaker breaker;
  return breaker;
}

LineBreaker::LineBreaker(size_t cachedStrings) : impl_(std::make_unique<Impl>(cachedStrings)) {}
LineBreaker::~LineBreaker() = default;

std::shared_ptr<const BreakPositions> LineBreaker::Find(std::string_view paragraph, std::string_view locale) {
  std::string key(locale);
  key += '\x1f';
  key += paragraph;
  // Held through Compute too, because that drives the shared iterators.
  std::lock_guard lock(impl_->mutex);
  if (auto* cached = impl_->results.Find(key)) return *cached;
  auto result = std::make_shared<const BreakPositions>(impl_->Compute(paragraph, locale));
  impl_->results.Put(key, result, 1);
  // The caller shares ownership, so a later eviction from the cache does not invalidate the
  // result.
  return result;
}

// Never goes below begin: a range of spaces alone comes back empty.
size_t WithoutHangingSpaces(std::string_view paragraph, size_t begin, size_t end) {
  static constexpr std::string_view kIdeographicSpace = "\u3000";
  while (end > begin) {
    const char last = paragraph[end - 1];
    if (last == ' ' || last == '\t') {
      --end;
    } else if (end - begin >= kIdeographicSpace.size() &&
               paragraph.substr(end - kIdeographicSpace.size(), kIdeographicSpace.size()) == kIdeographicSpace) {
      end -= kIdeographicSpace.size();
    } else {
      break;
    }
  }
  return end;
}

namespace {

// The last of candidates [first, last) that fits, given that candidates[first]
// does: gallops ahead, then halves the gap.
size_t LastFitting(const std::vector<std::uint32_t>& candidates, size_t first, size_t last,
                   const std::function<bool(size_t)>& fits) {
  // With first 0, last 10 and candidates fitting up to 5, it tries 1 and 3, fails at 7, then
  // halves between 3 and 7 through 5 and 6 and returns 5.
  size_t good = first, step = 1;
  while (good + step < last && fits(candidates[good + step])) {
    good += step;
    step *= 2;
  }
  // Either a candidate that failed or last itself, which is outside the range and never measured.
  size_t bad = std::min(good + step, last);
  while (bad - good > 1) {
    const size_t middle = good + (bad - good) / 2;
    (fits(candidates[middle]) ? good : bad) = middle;
  }
  return good;
}

}  // namespace

std::vector<LineSpan> FillLines(std::string_view paragraph, const BreakPositions& breaks, float maxWidth,
                                const std::function<float(size_t begin, size_t end)>& width, bool& splitsWord) {
  if (maxWidth <= 0 || paragraph.empty() || breaks.lines.empty() || breaks.characters.empty())
    return {{0, paragraph.size()}};
  const std::vector<std::uint32_t>& ends = breaks.lines;
  const std::vector<std::uint32_t>& characters = breaks.characters;
  std::vector<LineSpan> lines;
  size_t start = 0;
  // Captures start by reference, so the same function measures from the beginning of whichever
  // line is being filled.
  const std::function<bool(size_t)> fits = [&](size_t end) {
    return width(start, WithoutHangingSpaces(paragraph, start, end)) <= maxWidth;
  };
  while (start < paragraph.size()) {
    // The first break strictly after start; after a split inside a word this is again that word's
    // end, so its remainder can share a line with the words that follow.
    const size_t next = std::upper_bound(ends.begin(), ends.end(), start) - ends.begin();
    if (next == ends.size()) break;
    size_t end;
    if (fits(ends[next])) {
      end = ends[LastFitting(ends, next, ends.size(), fits)];
    } else {
      // Only ever set, never cleared, so the caller must initialise it.
      splitsWord = true;
      const size_t first = std::upper_bound(characters.begin(), characters.end(), start) - characters.begin();
      const size_t last = std::lower_bound(characters.begin(), characters.end(), ends[next]) - characters.begin();
      if (first == characters.size()) break;
      // Takes one character even if it is too wide, so start always advances. With characters 10
      // wide and maxWidth 25, "abcdef" becomes "ab", "cd", "ef".
      end = first < last && fits(characters[first]) ? characters[LastFitting(characters, first, last, fits)]
                                                     : characters[first];
    }
    lines.push_back({start, end});
    start = end;
  }
  if (lines.empty()) lines.push_back({0, paragraph.size()});
  else if (start < paragraph.size()) lines.back().end = paragraph.size();
  return lines;
}

// From 10 to 40 with sizes fitting up to 23, it tries 40, 10, 25, 17, 21, 23 and 24, then returns
// 23. An empty range gives smallest without calling fits.
int LargestFittingSize(int smallest, int largest, const std::function<bool(int size)>& fits) {
  if (largest <= smallest) return smallest;
  if (fits(largest)) return largest;
  if (!fits(smallest)) return smallest;
  int good = smallest, bad = largest;
  while (bad - good > 1) {
    const int middle = good + (bad - good) / 2;
    (fits(middle) ? good : bad) = middle;
  }
  return good;
}

size_t LineBreaker::CachedCount() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->results.size();
}

}  // namespace engine
