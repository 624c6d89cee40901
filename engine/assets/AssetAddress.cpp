/*
 * Reduces an asset name to one canonical spelling, or refuses it, by checking the whole string
 * first and then rebuilding it segment by segment.
 */
#include "engine/assets/AssetAddress.h"

namespace engine {

std::optional<std::string> AssetAddress::Normalize(std::string_view address) {
  if (address.empty() || address.front() == '/') return std::nullopt;
  for (char c : address)
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return std::nullopt;
  // "C:..." is a drive on some systems; no asset name starts like that.
  if (address.size() >= 2 && address[1] == ':') return std::nullopt;

  std::string out;
  // "a/./b/" gives the segments "a", ".", "b" and an empty one, and comes out as "a/b"; "./"
  // leaves nothing and is refused.
  while (!address.empty()) {
    const size_t slash = address.find('/');
    const std::string_view segment = address.substr(0, slash);
    address = slash == std::string_view::npos ? std::string_view{} : address.substr(slash + 1);
    if (segment.empty() || segment == ".") continue;
    if (segment == "..") return std::nullopt;
    if (!out.empty()) out += '/';
    out += segment;
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace engine
