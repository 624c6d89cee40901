/*
 * Decodes UTF-8 into code points and sorts them into the groups that decide their font. DecodeUtf8
 * steps through a string, ScriptOf looks a code point up in fixed ranges, and IsCombiningMark
 * singles out those that stay with a neighbour. A mark has a ScriptOf result too (U+0301 gives
 * Default, U+200D Common), so the mark test must take precedence if it is to keep its base's font.
 */
#include "engine/render/TextScript.h"

namespace engine {

// pos must be below text.size() on entry, as the lead byte is read unchecked. The lead's high bits
// give the length and its low bits start the value.
char32_t DecodeUtf8(std::string_view text, size_t& pos) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  int length = 0;
  char32_t cp = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    ++pos;
    return kReplacement;
  }
  if (pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      // Only the lead is skipped, so the byte that broke the sequence is decoded in its own right:
      // E2 41 42 gives U+FFFD, then 'A' and 'B'.
      ++pos;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E0 B8 81 goes 0, 0x38, 0xE01, which ScriptOf calls
    // Thai.
    cp = (cp << 6) | (next & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not characters.
  static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
  // kMinimum is indexed by length: C0 AF yields 0x2F, below the 0x80 a two-byte form must reach,
  // so it is refused.
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return cp;
}

TextScript ScriptOf(char32_t c) {
  if (c < 0x80) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter ? TextScript::Default : TextScript::Common;
  }
  if (c >= 0x0900 && c <= 0x097F) return TextScript::Devanagari;
  if (c >= 0xA8E0 && c <= 0xA8FF) return TextScript::Devanagari;
  if (c >= 0x0E00 && c <= 0x0E7F) return TextScript::Thai;
  if (c >= 0x0E80 && c <= 0x0EFF) return TextScript::Lao;
  if (c >= 0x3040 && c <= 0x30FF) return TextScript::Kana;
  if (c >= 0x31F0 && c <= 0x31FF) return TextScript::Kana;
  if (c >= 0xFF66 && c <= 0xFF9F) return TextScript::Kana;  // half-width katakana
  if (c >= 0x1100 && c <= 0x11FF) return TextScript::Hangul;
  if (c >= 0x3130 && c <= 0x318F) return TextScript::Hangul;
  if (c >= 0xAC00 && c <= 0xD7AF) return TextScript::Hangul;
  if (c >= 0x3000 && c <= 0x303F) return TextScript::Han;  // CJK punctuation
  if (c >= 0x3400 && c <= 0x4DBF) return TextScript::Han;
  if (c >= 0x4E00 && c <= 0x9FFF) return TextScript::Han;
  if (c >= 0xF900 && c <= 0xFAFF) return TextScript::Han;
  if (c >= 0xFF00 && c <= 0xFF65) return TextScript::Han;  // full-width forms
  if (c >= 0x20000 && c <= 0x2FA1F) return TextScript::Han;
  if (c == 0x00A0 || (c >= 0x2000 && c <= 0x206F)) return TextScript::Common;  // spaces, dashes, quotes
  return TextScript::Default;
}

bool IsCombiningMark(char32_t c) {
  if (c >= 0x0300 && c <= 0x036F) return true;  // combining accents (Vietnamese may use them)
  if (c == 0x200C || c == 0x200D) return true;  // joiners stay with their neighbours
  // Thai
  if (c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) || (c >= 0x0E47 && c <= 0x0E4E)) return true;
  // Lao
  if (c == 0x0EB1 || (c >= 0x0EB4 && c <= 0x0EBC) || (c >= 0x0EC8 && c <= 0x0ECD)) return true;
  // Devanagari signs, matras and virama
  if (c >= 0x0900 && c <= 0x0903) return true;
  // U+093D is a letter in its own right inside this range, not a sign on a base.
  if (c >= 0x093A && c <= 0x094F && c != 0x093D) return true;
  if ((c >= 0x0951 && c <= 0x0957) || c == 0x0962 || c == 0x0963) return true;
  // Japanese voicing marks
  if (c == 0x3099 || c == 0x309A) return true;
  return false;
}

}  // namespace engine
