/*
 * Parses a hex colour text into float channels, writing the target only on success.
 */
#include "engine/core/Math.h"

#include <cstdlib>
#include <cstring>

namespace engine {

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  const size_t len = std::strlen(text + 1);
  if (len != 6 && len != 8) return false;
  char* end = nullptr;
  const unsigned long v = std::strtoul(text + 1, &end, 16);
  if (*end != '\0') return false;
  // Six digits carry no alpha, so 0xff is appended: #FF8000 becomes 0xFF8000FF, opaque.
  const unsigned long rgba = len == 6 ? (v << 8) | 0xff : v;
  out = {((rgba >> 24) & 0xff) / 255.f, ((rgba >> 16) & 0xff) / 255.f, ((rgba >> 8) & 0xff) / 255.f,
         (rgba & 0xff) / 255.f};
  return true;
}

}  // namespace engine
