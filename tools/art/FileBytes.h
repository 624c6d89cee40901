#pragma once
// A whole file read into memory, for the art tools' pictures and sounds.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace tool::art {

// False when the file cannot be opened; `bytes` then keeps what it held.
inline bool ReadFileBytes(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

}  // namespace tool::art
