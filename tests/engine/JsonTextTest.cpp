// Stored texts may hold any bytes; a dump of them must still print.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonText.h"

namespace engine {
namespace {

TEST(JsonTextTest, BytesThatAreNotUtf8AreShownEscapedAndTheRestKept) {
  using namespace std::string_literals;
  const struct {
    std::string text;
    std::string expected;
  } cases[] = {
      {"plain", "plain"},
      {"КРУТИТЬ ✓ 🎰", "КРУТИТЬ ✓ 🎰"},          // two, three and four byte sequences stay
      {"a\xFF" "b", "a\\xFFb"},                  // a byte no sequence starts with
      {"\xC3", "\\xC3"},                        // a sequence cut short at the end
      {"\xC3(", "\\xC3("},                      // ... or by a byte that cannot follow
      {"\xC0\xAF", "\\xC0\\xAF"},               // an overlong '/'
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},      // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // beyond U+10FFFF
      {"\x80\xE2\x9C\x93", "\\x80✓"},           // a stray continuation byte before a good sequence
      {"nul\0inside"s, "nul\0inside"s},         // NUL is valid UTF-8 (JSON escapes it)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeInvalidUtf8(c.text), c.expected) << c.expected;
    EXPECT_EQ(IsValidUtf8(c.text), c.text == c.expected) << c.expected;
  }
}

TEST(JsonTextTest, ADumpWithBadBytesInKeysAndStringsPrintsInsteadOfThrowing) {
  nlohmann::ordered_json value = nlohmann::ordered_json::object();
  value["X028Data"] = "{\"UID\":\"ab\xFF\"}";
  value["k\xFE"] = nlohmann::ordered_json::array({1, "\xC3"});
  EXPECT_THROW((void)value.dump(), nlohmann::json::type_error);  // what the escaping is for

  EXPECT_EQ(DumpJsonLine(value), R"({"X028Data":"{\"UID\":\"ab\\xFF\"}","k\\xFE":[1,"\\xC3"]})");
  const nlohmann::json plain = {{"Gold", 900}};
  EXPECT_EQ(DumpJsonLine(plain), plain.dump());
}

}  // namespace
}  // namespace engine
