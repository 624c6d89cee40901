#pragma once
// Reads RIFF/WAVE files: integer PCM (8/16/24/32 bits), IEEE float (32/64
// bits), plain or in the extensible header. Chunks other than "fmt " and
// "data" (LIST, fact, cue, ...) are skipped.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"

namespace engine {

class WavDecoder {
 public:
  // The clip, or null with `error` saying what is wrong with the file. A data
  // chunk cut short by the end of the file keeps the whole frames that are
  // there and reports it in `warning`, as players do with truncated files.
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name,
                                           std::string& error, std::string& warning);
  // The same, keeping the samples in the file's own buffer instead of copying them.
  static std::shared_ptr<AudioClip> Decode(std::vector<std::uint8_t>&& bytes, std::string name, std::string& error,
                                           std::string& warning);

 private:
  // The clip without its samples, which are `length` bytes at `offset`.
  static std::shared_ptr<AudioClip> Read(std::span<const std::uint8_t> bytes, std::string name, size_t& offset,
                                         size_t& length, std::string& error, std::string& warning);
};

}  // namespace engine
