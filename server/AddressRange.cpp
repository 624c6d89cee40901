#include "server/AddressRange.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

namespace backend {

std::optional<AddressRange::Bytes> AddressRange::ParseAddress(std::string_view text, bool& isV4) {
  if (text.empty() || text.size() > 45) return std::nullopt;
  const std::string zeroEnded(text);
  Bytes bytes{};
  in_addr v4{};
  if (inet_pton(AF_INET, zeroEnded.c_str(), &v4) == 1) {
    bytes[10] = 0xff;
    bytes[11] = 0xff;
    std::memcpy(bytes.data() + 12, &v4, 4);
    isV4 = true;
    return bytes;
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, zeroEnded.c_str(), &v6) == 1) {
    std::memcpy(bytes.data(), &v6, 16);
    static constexpr std::uint8_t MAPPED[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    isV4 = std::memcmp(bytes.data(), MAPPED, 12) == 0;
    return bytes;
  }
  return std::nullopt;
}

std::optional<AddressRange> AddressRange::Parse(std::string_view cidr) {
  const size_t slash = cidr.find('/');
  bool isV4 = false;
  const auto base = ParseAddress(cidr.substr(0, slash), isV4);
  if (!base) return std::nullopt;
  const int maxLength = isV4 ? 32 : 128;
  int length = maxLength;
  if (slash != std::string_view::npos) {
    const std::string_view digits = cidr.substr(slash + 1);
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || length < 0 ||
        length > maxLength)
      return std::nullopt;
  }
  AddressRange range;
  range.mBase = *base;
  range.mPrefix = isV4 ? length + 96 : length;
  return range;
}

bool AddressRange::Contains(std::string_view address) const {
  bool isV4 = false;
  const auto bytes = ParseAddress(address, isV4);
  if (!bytes) return false;
  int bits = mPrefix;
  for (size_t i = 0; i < 16 && bits > 0; ++i, bits -= 8) {
    const std::uint8_t mask = bits >= 8 ? 0xff : static_cast<std::uint8_t>(0xff << (8 - bits));
    if (((*bytes)[i] & mask) != (mBase[i] & mask)) return false;
  }
  return true;
}

}  // namespace backend
