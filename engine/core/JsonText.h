#pragma once
// JSON text that is always printable. nlohmann refuses to write a string
// that is not valid UTF-8 (stored texts may hold any bytes); these helpers
// show each stray byte as the four characters \xNN instead, so a dump or a
// saved record never fails on them.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// The text unchanged when it is valid UTF-8; otherwise every byte that is not
// part of a well-formed sequence (overlong forms, surrogates and code points
// beyond U+10FFFF included) replaced by "\xNN" in capitals.
std::string EscapeInvalidUtf8(std::string_view text);
bool IsValidUtf8(std::string_view text);

// The value as one compact line, keys and strings passed through
// EscapeInvalidUtf8. Never throws.
std::string DumpJsonLine(const nlohmann::json& value);
std::string DumpJsonLine(const nlohmann::ordered_json& value);

}  // namespace engine
