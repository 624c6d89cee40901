#pragma once
// A decoded sound: interleaved PCM samples as they stood in the WAV file
// (little-endian), with what a player needs to play it and to know when it
// ends. The audio service plays it; headless, it lets a player stop after
// `length` seconds.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class SampleFormat {
  UnsignedInt,  // 8-bit samples, silence at 128
  SignedInt,    // 16, 24 or 32-bit samples
  Float,        // 32 or 64-bit IEEE samples
};

struct AudioClip {
  std::string name;  // the address it was loaded from ("button")
  int channels = 0;
  int sampleRate = 0;  // frames per second
  int bitsPerSample = 0;
  SampleFormat format = SampleFormat::SignedInt;
  std::vector<std::uint8_t> pcm;  // frameCount * channels * bitsPerSample / 8 bytes

  int BytesPerFrame() const { return channels * (bitsPerSample / 8); }
  std::size_t frameCount() const { return BytesPerFrame() > 0 ? pcm.size() / BytesPerFrame() : 0; }
  // Seconds of playing time at the clip's own rate.
  double length() const { return sampleRate > 0 ? static_cast<double>(frameCount()) / sampleRate : 0.0; }
};

}  // namespace engine
