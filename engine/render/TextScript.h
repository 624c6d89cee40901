#pragma once
// Which writing system a character belongs to, as far as picking a font
// needs to know (where lines may break is LineBreaker's). The game ships Latin-script languages,
// Russian, Vietnamese, Hindi (Devanagari), Thai, Lao, Japanese, Korean and
// traditional Chinese; one default font covers Latin, Cyrillic, Greek and
// Vietnamese, the others need their own.

#include <cstddef>
#include <string_view>

namespace engine {

enum class TextScript {
  Common,      // digits, ASCII punctuation, spaces: take the font of their neighbours
  Default,     // everything the default font is expected to cover
  Thai,
  Lao,
  Devanagari,
  Han,         // CJK ideographs and CJK punctuation
  Kana,        // Japanese hiragana and katakana
  Hangul,
};

// Decodes the code point at pos and moves pos past it. A malformed or cut-off
// sequence yields U+FFFD and advances by one byte, so bad input never loops.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

TextScript ScriptOf(char32_t c);

// Marks drawn on the preceding base character (Thai vowels and tone marks,
// Devanagari matras, combining accents): drawn with their base's font.
bool IsCombiningMark(char32_t c);

}  // namespace engine
