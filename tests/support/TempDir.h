#pragma once
// A new empty folder under the system's temporary folder, its name the tag
// and a random number (a test removes it when it ends).

#include <filesystem>
#include <random>
#include <string>

namespace test_support {

inline std::filesystem::path FreshTempDir(const std::string& tag) {
  std::random_device rd;
  auto dir = std::filesystem::temp_directory_path() / ("slots-" + tag + "-" + std::to_string(rd()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace test_support
