/*
 * Decodes image bytes to tightly packed RGBA, and inspects PNG files without decoding them. Decode
 * wraps DecodeRgba, which takes its surface from ImageCodec and copies the rows out. The
 * inspecting functions read only signature, header and chunk framing: CheckLayout begins with
 * ReadSize, which begins with IsPng, and each relies on the bounds the earlier one has checked.
 * Chunk CRCs are not verified, so passing these checks doesn't promise that decoding will succeed.
 */
#include "engine/assets/PngDecoder.h"

#include <SDL.h>

#include <cstring>

#include "engine/assets/ImageCodec.h"

namespace engine {
namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// An end chunk: no data, type IEND, and the CRC of its type.
constexpr std::uint8_t kEndChunk[PngDecoder::kEndSize] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
// Larger than any texture a GPU takes; a header beyond it is damaged.
constexpr std::uint32_t kMaxSide = 1u << 15;

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool PngDecoder::DecodeRgba(std::span<const std::uint8_t> bytes, int& width, int& height,
                            std::vector<std::uint8_t>& rgba, std::string& error) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) {
    error = SDL_GetError();
    return false;
  }
  // Load closes the stream whether or not it succeeds, so it must not be closed again here.
  SDL_Surface* loaded = ImageCodec::Load(rw, error);
  if (!loaded) return false;
  // RGBA32 is R, G, B, A in byte order whatever the machine's endianness.
  SDL_Surface* surface = loaded;
  if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
    surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The conversion makes a separate surface, so the loaded one is freed before the result is
    // tested; that way the failure path leaks nothing.
    SDL_FreeSurface(loaded);
    if (!surface) {
      error = SDL_GetError();
      return false;
    }
  }
  width = surface->w;
  height = surface->h;
  const size_t row = static_cast<size_t>(surface->w) * 4;
  rgba.resize(row * surface->h);
  SDL_LockSurface(surface);
  const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
  // SDL may pad rows, making pitch larger than width * 4; then each row is copied by itself to
  // leave the padding out.
  if (static_cast<size_t>(surface->pitch) == row)
    std::memcpy(rgba.data(), source, rgba.size());
  else
    for (int y = 0; y < surface->h; ++y) std::memcpy(rgba.data() + y * row, source + y * surface->pitch, row);
  SDL_UnlockSurface(surface);
  SDL_FreeSurface(surface);
  return true;
}

std::shared_ptr<Texture> PngDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                            std::string& error) {
  auto texture = std::make_shared<Texture>();
  // On failure the half-filled texture is simply dropped with its last shared pointer.
  if (!DecodeRgba(bytes, texture->width, texture->height, texture->MutablePixels(), error)) return nullptr;
  texture->name = std::move(name);
  return texture;
}

bool PngDecoder::IsPng(std::span<const std::uint8_t> head) {
  return head.size() >= sizeof kSignature && std::memcmp(head.data(), kSignature, sizeof kSignature) == 0;
}

bool PngDecoder::ReadSize(std::span<const std::uint8_t> head, int& width, int& height, std::string& error) {
  if (!IsPng(head)) {
    error = "not a PNG file";
    return false;
  }
  // The first chunk: length 13, type IHDR, then width and height.
  if (head.size() < kHeadSize || BigEndian32(&head[8]) != 13 || std::memcmp(&head[12], "IHDR", 4) != 0) {
    error = "the PNG header chunk is missing";
    return false;
  }
  // Width and height follow the 8 signature bytes, 4 length bytes and 4 type bytes, hence offsets
  // 16 and 20. They are compared while still unsigned, so a huge value can't turn negative and
  // slip under the limit.
  const std::uint32_t w = BigEndian32(&head[16]), h = BigEndian32(&head[20]);
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) {
    error = "the PNG header gives an unusable size of " + std::to_string(w) + "x" + std::to_string(h);
    return false;
  }
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool PngDecoder::EndsWithEndChunk(std::span<const std::uint8_t> tail) {
  return tail.size() >= kEndSize && std::memcmp(tail.data() + tail.size() - kEndSize, kEndChunk, kEndSize) == 0;
}

bool PngDecoder::CheckLayout(std::span<const std::uint8_t> bytes, std::string& error) {
  int width = 0, height = 0;
  if (!ReadSize(bytes, width, height, error)) return false;
  // Chunks: length (4), type (4), data (length), CRC (4).
  bool sawData = false;
  for (size_t at = sizeof kSignature;;) {
    // The subtraction can't wrap: ReadSize has ensured at least kHeadSize bytes, and the length
    // check below keeps `at` within the file. A chunk takes at least 12 bytes, even with no data.
    if (bytes.size() - at < 12) {
      error = "the file is cut short (no end chunk)";
      return false;
    }
    const std::uint32_t length = BigEndian32(&bytes[at]);
    if (length > bytes.size() - at - 12) {
      error = "the file is cut short (a chunk runs past its end)";
      return false;
    }
    const std::uint8_t* type = &bytes[at + 4];
    if (std::memcmp(type, "IDAT", 4) == 0) sawData = true;
    if (std::memcmp(type, "IEND", 4) == 0) {
      if (sawData) return true;
      error = "the PNG holds no image data";
      return false;
    }
    // The 12 bytes are length, type and CRC: the header chunk at 8 with 13 data bytes puts the
    // next chunk at 33.
    at += 12 + static_cast<size_t>(length);
  }
}

}  // namespace engine
