/*
 * Parses a WAVE file held in memory into an AudioClip. Both Decode overloads call Read, which
 * walks the chunks, validates the format and returns a clip without samples plus the byte range
 * where they lie; the overloads differ in whether that range is copied or carved out of the
 * caller's buffer. The format chunk has to come before the data chunk, because the walk stops at
 * the data.
 */
#include "engine/assets/WavDecoder.h"

#include <cstring>
#include <limits>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Builds the number from little-endian bytes whatever the host's byte order or the pointer's
// alignment: 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened before shifting, since a top byte of 0x80 or more shifted by 24 would not
// fit a signed int.
std::uint32_t U32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
  std::uint16_t tag = 0;
  std::uint16_t channels = 0;
  std::uint32_t sampleRate = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// Checks the chunk's size but not the file's end; Read has already made sure the chunk fits. The
// 16 bytes required cover the last plain field, at offsets 14 and 15.
bool ReadFormat(const std::uint8_t* p, std::uint32_t size, Format& f, std::string& error) {
  if (size < 16) {
    error = "the fmt chunk is too short";
    return false;
  }
  f.tag = U16(p);
  f.channels = U16(p + 2);
  f.sampleRate = U32(p + 4);
  f.blockAlign = U16(p + 12);
  f.bits = U16(p + 14);
  if (f.tag == kFormatExtensible) {
    // The real format is the first two bytes of the sub-format GUID.
    if (size < 40) {
      error = "the extensible fmt chunk is too short";
      return false;
    }
    f.tag = U16(p + 24);
  }
  return true;
}

// Sets sampleFormat from the encoding and sample size; 8-bit PCM is unsigned in WAVE files, the
// wider sizes signed.
bool CheckFormat(const Format& f, SampleFormat& sampleFormat, std::string& error) {
  if (f.tag == kFormatPcm) {
    if (f.bits != 8 && f.bits != 16 && f.bits != 24 && f.bits != 32) {
      error = "unsupported PCM sample size of " + std::to_string(f.bits) + " bits";
      return false;
    }
    sampleFormat = f.bits == 8 ? SampleFormat::UnsignedInt : SampleFormat::SignedInt;
  } else if (f.tag == kFormatFloat) {
    if (f.bits != 32 && f.bits != 64) {
      error = "unsupported float sample size of " + std::to_string(f.bits) + " bits";
      return false;
    }
    sampleFormat = SampleFormat::Float;
  } else {
    error = "unsupported sample encoding " + std::to_string(f.tag) + " (only PCM and float)";
    return false;
  }
  if (f.channels == 0) {
    error = "no channels";
    return false;
  }
  if (f.sampleRate == 0) {
    error = "a sample rate of 0";
    return false;
  }
  // The clip keeps its rate as an int; a larger header value would read as
  // a negative rate.
  if (f.sampleRate > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
    error = "a sample rate of " + std::to_string(f.sampleRate) + " frames a second";
    return false;
  }
  // Two channels of 16 bits must give a block of 4 bytes. With the checks above this also means
  // blockAlign is not zero, which Read needs when it divides by it.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    error = "block size " + std::to_string(f.blockAlign) + " does not match " + std::to_string(f.channels) +
            " channels of " + std::to_string(f.bits) + " bits";
    return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> WavDecoder::Decode(std::span<const std::uint8_t> bytes, std::string name,
                                              std::string& error, std::string& warning) {
  size_t offset = 0, length = 0;
  std::shared_ptr<AudioClip> clip = Read(bytes, std::move(name), offset, length, error, warning);
  if (clip) clip->pcm.assign(bytes.data() + offset, bytes.data() + offset + length);
  return clip;
}

// On failure the caller's buffer is left as it was.
std::shared_ptr<AudioClip> WavDecoder::Decode(std::vector<std::uint8_t>&& bytes, std::string name, std::string& error,
                                              std::string& warning) {
  size_t offset = 0, length = 0;
  std::shared_ptr<AudioClip> clip = Read(bytes, std::move(name), offset, length, error, warning);
  if (!clip) return nullptr;
  // The samples stay in the file's buffer: the headers before them go.
  bytes.erase(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  // Comes after the erase, because length counts from the first sample; this drops whatever
  // follows the last whole frame.
  bytes.resize(length);
  clip->pcm = std::move(bytes);
  return clip;
}

// offset and length are set only on success, and they index into `bytes`.
std::shared_ptr<AudioClip> WavDecoder::Read(std::span<const std::uint8_t> bytes, std::string name, size_t& offset,
                                            size_t& length, std::string& error, std::string& warning) {
  const std::uint8_t* data = bytes.data();
  const size_t size = bytes.size();
  // The size test comes first because the tags are read from the first 12 bytes.
  if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
    error = "not a RIFF/WAVE file";
    return nullptr;
  }

  Format format;
  bool haveFormat = false;
  const std::uint8_t* pcm = nullptr;
  size_t pcmSize = 0;
  size_t pos = 12;
  // Each chunk needs an 8-byte header, so a shorter tail ends the walk. A chunk of size 5 at 12
  // has its body at 20, and the next chunk starts at 20 + 5 + 1 = 26.
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = data + pos;
    const std::uint32_t chunkSize = U32(chunk + 4);
    const size_t body = pos + 8;
    const size_t available = size - body;
    if (Tag(chunk, "fmt ")) {
      if (chunkSize > available) {
        error = "the fmt chunk runs past the end of the file";
        return nullptr;
      }
      if (!ReadFormat(data + body, chunkSize, format, error)) return nullptr;
      haveFormat = true;
    } else if (Tag(chunk, "data")) {
      pcm = data + body;
      pcmSize = chunkSize;
      // Unlike a cut fmt chunk, cut data is still usable, so it gives a warning and the size is
      // lowered to what the file holds.
      if (chunkSize > available) {
        warning = "the data chunk is cut short (" + std::to_string(available) + " of " +
                  std::to_string(chunkSize) + " bytes)";
        pcmSize = available;
      }
      break;
    }
    // Chunks are padded to an even size.
    pos = body + static_cast<size_t>(chunkSize) + (chunkSize & 1u);
  }
  if (!haveFormat) {
    error = "no fmt chunk before the data";
    return nullptr;
  }
  if (!pcm) {
    error = "no data chunk";
    return nullptr;
  }

  SampleFormat sampleFormat;
  if (!CheckFormat(format, sampleFormat, error)) return nullptr;

  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = format.channels;
  clip->sampleRate = static_cast<int>(format.sampleRate);
  clip->bitsPerSample = format.bits;
  clip->format = sampleFormat;
  // Only whole frames: a trailing partial frame cannot be played.
  offset = static_cast<size_t>(pcm - data);
  // With 1003 bytes and a block of 4, the remainder of 3 is dropped and length is 1000.
  length = pcmSize - pcmSize % format.blockAlign;
  return clip;
}

}  // namespace engine
