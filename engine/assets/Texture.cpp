/*
 * Delays decoding until pixels are needed and shares the result between copies of a texture
 * through one Pending block. Pixels, MutablePixels and Prepare all go through Pending::Decode,
 * which runs the decoder under a once flag, while IsDecoded and DecodeFailed just look at the done
 * flag and do not wait.
 */
#include "engine/assets/Texture.h"

#include <atomic>
#include <mutex>

#include "engine/log/PlatformLog.h"

namespace engine {

struct Texture::Pending {
  Decoder decode;
  std::string failure;
  int width = 0;
  int height = 0;
  std::once_flag once;
  std::atomic<bool> done{false};
  std::atomic<bool> reported{false};
  // Written once under `once`, read only after it.
  std::vector<std::uint8_t> rgba;
  bool failed = false;
  std::string error;

  void Decode() {
    std::call_once(once, [&] {
      std::vector<std::uint8_t> pixels;
      std::string why;
      // The cast comes first so the product is computed in size_t; a 2x3 image must give 24 bytes.
      const size_t expected = static_cast<size_t>(width) * height * 4;
      if (!decode(pixels, why)) {
        failed = true;
        error = why.empty() ? "unknown decoding error" : why;
      } else if (pixels.size() != expected) {
        failed = true;
        error = "decoded to " + std::to_string(pixels.size()) + " bytes where its " + std::to_string(width) + "x" +
                std::to_string(height) + " header promises " + std::to_string(expected);
      } else {
        rgba = std::move(pixels);
      }
      decode = nullptr;  // lets the encoded bytes go
      // Must stay after the writes above: the release pairs with the acquire loads in IsDecoded
      // and DecodeFailed, so a thread that sees true also sees `failed`.
      done.store(true, std::memory_order_release);
    });
  }
};

std::shared_ptr<Texture> Texture::Deferred(std::string name, int width, int height, Decoder decode,
                                           std::string failure) {
  auto texture = std::make_shared<Texture>();
  texture->name = std::move(name);
  texture->width = width;
  texture->height = height;
  texture->pending_ = std::make_shared<Pending>();
  texture->pending_->decode = std::move(decode);
  texture->pending_->failure = std::move(failure);
  texture->pending_->width = width;
  texture->pending_->height = height;
  return texture;
}

const std::vector<std::uint8_t>& Texture::Pixels() const {
  if (!pending_) return rgba_;
  pending_->Decode();
  // exchange returns false to a single caller, so copies and threads sharing this block log the
  // failure once between them.
  if (pending_->failed && !pending_->reported.exchange(true))
    PlatformLog::Write(LogSeverity::Error, pending_->failure + pending_->error);
  return pending_->rgba;
}

// Takes the pixels over when no other copy shares them and duplicates them otherwise. References
// obtained earlier from Pixels() must not be used after this call, as their buffer may be gone.
std::vector<std::uint8_t>& Texture::MutablePixels() {
  if (pending_) {
    (void)Pixels();
    // From here on the pixels are this texture's own.
    rgba_ = pending_.use_count() == 1 ? std::move(pending_->rgba) : pending_->rgba;
    pending_.reset();
  }
  return rgba_;
}

void Texture::Prepare() const {
  if (pending_) pending_->Decode();
}

bool Texture::IsDecoded() const { return !pending_ || pending_->done.load(std::memory_order_acquire); }

bool Texture::DecodeFailed() const {
  return pending_ && pending_->done.load(std::memory_order_acquire) && pending_->failed;
}

}  // namespace engine
