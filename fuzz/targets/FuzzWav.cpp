// Sound loading: a WAV file read both ways (copying the samples, and keeping
// them in the file's buffer). Both ways agree, and a clip holds whole frames
// of a format a player can play.

#include <cmath>

#include "FuzzSupport.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/WavDecoder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  using engine::WavDecoder;
  std::string error, warning;
  const auto copied = WavDecoder::Decode(std::span<const std::uint8_t>(data, size), "fuzzed", error, warning);
  std::string keptError, keptWarning;
  const auto kept =
      WavDecoder::Decode(std::vector<std::uint8_t>(data, data + size), "fuzzed", keptError, keptWarning);
  fuzz::Check(static_cast<bool>(copied) == static_cast<bool>(kept), "the two ways of reading disagree");
  if (!copied) {
    fuzz::Check(!error.empty(), "a refused file gives no reason");
    return 0;
  }
  fuzz::Check(copied->channels > 0 && copied->sampleRate > 0 && copied->bitsPerSample > 0,
              "a clip without channels, rate or sample size");
  fuzz::Check(copied->BytesPerFrame() > 0 && copied->pcm.size() % copied->BytesPerFrame() == 0,
              "a clip without whole frames");
  fuzz::Check(copied->frameCount() == kept->frameCount(), "the two ways of reading give different lengths");
  fuzz::Check(std::isfinite(copied->length()) && copied->length() >= 0, "a clip of no sensible length");
  return 0;
}
