#pragma once
// An IPv4 or IPv6 address range in CIDR form ("10.0.0.0/8", "2001:db8::/32",
// a single address without a prefix length), and the test whether an address
// lies in it. IPv4-mapped IPv6 addresses ("::ffff:10.1.2.3") count as IPv4.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace backend {

class AddressRange {
 public:
  // Nothing for text that is not an address range.
  static std::optional<AddressRange> Parse(std::string_view cidr);

  bool Contains(std::string_view address) const;
  int PrefixLength() const { return mPrefix; }

 private:
  // Addresses are kept as 16 bytes; IPv4 in the mapped form.
  using Bytes = std::array<std::uint8_t, 16>;
  static std::optional<Bytes> ParseAddress(std::string_view text, bool& isV4);

  Bytes mBase{};
  int mPrefix = 0;  // over the 128 bits of the mapped form
};

}  // namespace backend
