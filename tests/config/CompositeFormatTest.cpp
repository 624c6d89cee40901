/*
 * Fills numbered places in a pattern from a list of texts or integers and compares the result with
 * the expected text. One table drives Format and also counts the warnings of each call, because a
 * place without a value is kept as written and reported instead of failing. The other tests cover
 * writing into an existing string, integer arguments and listing the places a pattern holds.
 */
#include "config/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/PlatformLog.h"

using engine::LogCapture;
using engine::LogSeverity;

namespace {

// A false warns demands that no warning is logged at all, so needless logging fails a case as
// well.
struct FormatCase {
  const char* name;
  const char* pattern;
  std::vector<std::string> values;
  const char* expected;
  bool warns;
};

TEST(CompositeFormatTest, FillsPlacesFromTheValues) {
  const FormatCase cases[] = {
      {"in order", "{0} just won {1}!", {"Ann", "$5.00"}, "Ann just won $5.00!", false},
      {"out of order", "{1} before {0}", {"a", "b"}, "b before a", false},
      {"repeated", "{0}-{0}", {"x"}, "x-x", false},
      {"two digits", "{0:00}:{1:00}:{2:00}", {"5", "12", "0"}, "05:12:00", false},
      {"two digits never cut", "{0:00}", {"123"}, "123", false},
      {"negative padded after the sign", "{0:00}", {"-5"}, "-05", false},
      {"three zeros", "{0:000}", {"7"}, "007", false},
      {"not a number under zeros", "{0:00}", {"ab"}, "ab", false},
      {"other format left alone", "{0:N2}", {"3"}, "3", false},
      {"escaped braces", "{{0}} is {0}", {"x"}, "{0} is x", false},
      {"no places", "plain", {"x"}, "plain", false},
      {"malformed braces kept", "{a} {0 } {", {"x"}, "{a} {0 } {", false},
      {"lone closing brace kept", "a}b", {"x"}, "a}b", false},
      {"list shorter than the places", "{0} and {1}", {"a"}, "a and {1}", true},
      {"formatted place missing", "{0:00}", {}, "{0:00}", true},
  };
  for (const FormatCase& c : cases) {
    // Created inside the loop so that a warning from one case is not counted in the next.
    LogCapture log;
    EXPECT_EQ(CompositeFormat::Format(c.pattern, c.values), c.expected) << c.name;
    EXPECT_EQ(log.Count(LogSeverity::Warning), c.warns ? 1u : 0u) << c.name;
  }
}

TEST(CompositeFormatTest, FormatIntoReplacesTheLineAndKeepsItsRoom) {
  std::string line = "an earlier, longer line that leaves its room behind";
  // Read before the call: an equal capacity afterwards shows that the shorter result neither
  // shrank nor grew the storage.
  const size_t room = line.capacity();
  CompositeFormat::FormatInto(line, "{1} before {0:00}", {"7", "b"});
  EXPECT_EQ(line, "b before 07");
  EXPECT_EQ(line.capacity(), room);

  LogCapture log;
  CompositeFormat::FormatInto(line, "{0} and {1}", {"a"});
  EXPECT_EQ(line, "a and {1}");
  EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
}

TEST(CompositeFormatTest, NumbersFillCountdownPatterns) {
  // A plain place prints 1 as it is, while :00 pads 0 to 00.
  EXPECT_EQ(CompositeFormat::FormatNumbers("{0}D {1:00}:{2:00}:{3:00}", {1, 0, 0, 0}), "1D 00:00:00");
  EXPECT_EQ(CompositeFormat::FormatNumbers("{0}d:{1:00}h:{2:00}m", {12, 3, 45}), "12d:03h:45m");
}

TEST(CompositeFormatTest, PlacesListsWellFormedPlacesAsWritten) {
  // Doubled braces are an escape and {x} has no number, so neither is listed; {1} comes first
  // because the pattern's order counts.
  EXPECT_EQ(CompositeFormat::Places("{1} of {0:00}, {{2}} and {x}"), (std::vector<std::string>{"{1}", "{0:00}"}));
  EXPECT_TRUE(CompositeFormat::Places("no places {").empty());
}

}  // namespace
