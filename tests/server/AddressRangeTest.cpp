/*
 * Checks how address ranges are parsed from text and matched against single addresses. One table
 * drives the matching test: a row's range is parsed first, then asked whether it holds the row's
 * address. A second test feeds the parser texts it must refuse. The rows cover IPv4 and IPv6,
 * single addresses without a prefix length, and IPv4 addresses written in the mapped IPv6 form.
 */
#include "server/AddressRange.h"

#include <gtest/gtest.h>

namespace {

struct RangeCase {
  const char* cidr;
  const char* address;
  bool inside;
};

class AddressRangeContains : public testing::TestWithParam<RangeCase> {};

TEST_P(AddressRangeContains, MatchesTheNetworkBitsOnly) {
  const RangeCase& c = GetParam();
  const auto range = backend::AddressRange::Parse(c.cidr);
  // ASSERT, because the next line reads the parsed range, which is empty after a refusal.
  ASSERT_TRUE(range) << c.cidr;
  EXPECT_EQ(range->Contains(c.address), c.inside) << c.cidr << " " << c.address;
}

// The /25 rows sit on either side of a boundary inside a byte: 127 is 01111111 and 128 is
// 10000000, so only the first bit of the last byte tells them apart. Text that is no address is
// simply not inside.
INSTANTIATE_TEST_SUITE_P(Cases, AddressRangeContains,
                         testing::Values(RangeCase{"10.0.0.0/8", "10.255.1.2", true},
                                         RangeCase{"10.0.0.0/8", "11.0.0.1", false},
                                         RangeCase{"192.168.1.0/25", "192.168.1.127", true},
                                         RangeCase{"192.168.1.0/25", "192.168.1.128", false},
                                         RangeCase{"203.0.113.7", "203.0.113.7", true},
                                         RangeCase{"203.0.113.7", "203.0.113.8", false},
                                         RangeCase{"0.0.0.0/0", "8.8.8.8", true},
                                         // A mapped address is the IPv4 one.
                                         RangeCase{"10.0.0.0/8", "::ffff:10.1.2.3", true},
                                         RangeCase{"2001:db8::/32", "2001:db8:1::5", true},
                                         RangeCase{"2001:db8::/32", "2001:db9::5", false},
                                         RangeCase{"::1/128", "::1", true},
                                         // An IPv4 range never holds an IPv6 address outside the mapped block.
                                         RangeCase{"0.0.0.0/0", "2001:db8::1", false},
                                         RangeCase{"10.0.0.0/8", "not an address", false}));

TEST(AddressRangeParse, RefusesWhatIsNotARange) {
  // 33 and 129 are one past the longest prefix of IPv4 and IPv6. The value 99999999999 does not
  // fit in 32 bits and must not wrap round to a valid length, and 8x must not be read as 8.
  for (const char* bad : {"", "10.0.0.0/33", "10.0.0.0/-1", "10.0.0.0/", "10.0.0.0/8x", "300.1.1.1/8", "::/129",
                          "example.com/8", "10.0.0.0/99999999999"})
    EXPECT_FALSE(backend::AddressRange::Parse(bad)) << bad;
}

}  // namespace
