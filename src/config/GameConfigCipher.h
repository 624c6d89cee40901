#pragma once
// The shipped configuration's wrapping: the UTF-8 JSON text encrypted with
// AES-128 in ECB mode with PKCS#7 padding, the key being the 16 bytes of a
// 16-character key text, and the cipher bytes written as Base64 on one line.
// The game unwraps it at start; slots-tool wraps it at build time.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class GameConfigCipher {
 public:
  static constexpr std::size_t KEY_LENGTH = 16;

  // Why an unwrap failed, in words for a log line (never the key or the text).
  struct Failure {
    std::string reason;
  };

  // The Base64 text of the encrypted plain text, or nothing (with the reason)
  // when the key is not 16 bytes.
  static std::optional<std::string> Encrypt(std::string_view plainText, std::string_view key,
                                            Failure* failure = nullptr);
  // The plain text, or nothing (with the reason) when the text is not Base64,
  // the cipher bytes are not whole blocks, the padding is wrong (the usual
  // sign of a wrong key) or the key is not 16 bytes. White space around and
  // inside the Base64 text (line breaks) is allowed.
  static std::optional<std::string> Decrypt(std::string_view base64Text, std::string_view key,
                                            Failure* failure = nullptr);
};
