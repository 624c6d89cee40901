/*
 * Turns settings text into Base64 of AES-encrypted bytes and back, using OpenSSL. Encrypt pads and
 * encrypts, then encodes; Decrypt undoes this in reverse order and stops at the first step that
 * fails. Both check the key's length before RunCipher reads it, and report failure as an empty
 * optional, with a reason for callers that pass a Failure.
 */
#include "config/GameConfigCipher.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using Base64Context = std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)>;

// T is named by the caller because nothing in the arguments tells which optional to return.
template <class T>
std::optional<T> Fail(GameConfigCipher::Failure* failure, std::string reason) {
  if (failure) failure->reason = std::move(reason);
  return std::nullopt;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whole Base64 text to bytes; nothing when a character is not Base64 or the
// text ends inside a group of four.
std::optional<std::vector<unsigned char>> DecodeBase64(std::string_view text) {
  while (!text.empty() && IsBase64Space(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBase64Space(text.back())) text.remove_suffix(1);
  Base64Context context(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
  if (!context) return std::nullopt;
  // Room for three bytes per group of four, plus one spare group for the rounded-down division: 8
  // characters reserve 9 bytes and decode to at most 6.
  std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
  EVP_DecodeInit(context.get());
  int written = 0;
  // A negative result alone means a bad character; 0 reports the end of the data and is no error.
  if (EVP_DecodeUpdate(context.get(), bytes.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                       static_cast<int>(text.size())) < 0)
    return std::nullopt;
  int tail = 0;
  if (EVP_DecodeFinal(context.get(), bytes.data() + written, &tail) != 1) return std::nullopt;
  // The decoder keeps an unfinished group of four to itself; a text that
  // stops inside one has been cut.
  std::size_t significant = 0;
  // Line breaks inside the text are skipped by the decoder and so must not count: 8 characters
  // split by one newline still make two whole groups.
  for (char c : text)
    if (!IsBase64Space(c)) ++significant;
  if (significant % 4 != 0) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(written + tail));
  return bytes;
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
  // Four characters for each started group of three bytes, plus the terminating zero that
  // EVP_EncodeBlock writes: 16 bytes need 4 * 6 + 1 = 25. The returned length, 24, leaves the zero
  // out, and the resize drops it.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// AES-128-ECB with PKCS#7 padding, one way or the other.
std::optional<std::vector<unsigned char>> RunCipher(const unsigned char* input, std::size_t size,
                                                    std::string_view key, bool encrypt) {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) return std::nullopt;
  // OpenSSL takes the key as a bare pointer and reads 16 bytes from it, so callers must have
  // checked its size. ECB uses no initial vector, hence the null.
  if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                        nullptr, encrypt ? 1 : 0) != 1)
    return std::nullopt;
  EVP_CIPHER_CTX_set_padding(context.get(), 1);
  // Padding adds between 1 and 16 bytes, so 16 bytes of input encrypt to 32; the spare room covers
  // that.
  std::vector<unsigned char> output(size + 2 * EVP_MAX_BLOCK_LENGTH);
  int written = 0;
  if (EVP_CipherUpdate(context.get(), output.data(), &written, input, static_cast<int>(size)) != 1) return std::nullopt;
  int tail = 0;
  // When decrypting, the last block is held back until this call, which checks and strips its
  // padding.
  if (EVP_CipherFinal_ex(context.get(), output.data() + written, &tail) != 1) return std::nullopt;
  output.resize(static_cast<std::size_t>(written + tail));
  return output;
}

}  // namespace

std::optional<std::string> GameConfigCipher::Encrypt(std::string_view plainText, std::string_view key,
                                                     Failure* failure) {
  if (key.size() != KEY_LENGTH) return Fail<std::string>(failure, "the key is not 16 bytes long");
  auto cipher = RunCipher(reinterpret_cast<const unsigned char*>(plainText.data()), plainText.size(), key, true);
  if (!cipher) return Fail<std::string>(failure, "the cipher could not run");
  return EncodeBase64(*cipher);
}

std::optional<std::string> GameConfigCipher::Decrypt(std::string_view base64Text, std::string_view key,
                                                     Failure* failure) {
  if (key.size() != KEY_LENGTH) return Fail<std::string>(failure, "the key is not 16 bytes long");
  const auto bytes = DecodeBase64(base64Text);
  if (!bytes) return Fail<std::string>(failure, "the text is not whole Base64");
  // Padding makes even an empty text a full block, so genuine output of Encrypt is not empty and
  // divides by 16.
  if (bytes->empty() || bytes->size() % 16 != 0)
    return Fail<std::string>(failure, "the encrypted bytes are not whole cipher blocks");
  const auto plain = RunCipher(bytes->data(), bytes->size(), key, false);
  if (!plain) return Fail<std::string>(failure, "the padding is wrong (a different key, or damaged bytes)");
  // The bytes are returned without a look at their meaning; GameConfig::ReadLocal tests whether
  // they are JSON.
  return std::string(plain->begin(), plain->end());
}
