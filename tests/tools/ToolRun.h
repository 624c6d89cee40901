#pragma once
// Runs the built slots-tool as the build and CI run it, and the small file
// helpers the tool tests share.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/CommandOutput.h"
#include "support/Prerequisites.h"

namespace tooltest {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string output;  // standard output and error together
};

inline fs::path ToolPath() { return fs::path(SLOTS_TEST_BINARY_DIR) / "tools" / "slots-tool"; }
inline fs::path SourceDir() { return fs::path(SLOTS_TEST_SOURCE_DIR); }
inline fs::path BuiltAssets() { return fs::path(SLOTS_TEST_BINARY_DIR) / "assets"; }
inline fs::path Fixture(const std::string& name) { return SourceDir() / "tests" / "tools" / "fixtures" / name; }

inline std::string Quote(const fs::path& p) { return "'" + p.string() + "'"; }

inline ToolRun RunTool(const std::string& arguments) {
  CommandOutput out = RunCommand(Quote(ToolPath()) + " " + arguments + " 2>&1");
  return {out.exitCode, std::move(out.text)};
}

inline fs::path FreshDir(const std::string& tag) {
  std::random_device rd;
  const fs::path dir = fs::temp_directory_path() / ("slots-" + tag + "-" + std::to_string(getpid()) + "-" + std::to_string(rd()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

inline std::vector<char> ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string ReadText(const fs::path& file) {
  const std::vector<char> bytes = ReadAll(file);
  return std::string(bytes.begin(), bytes.end());
}

inline void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Every file under `root`, relative, sorted.
inline std::vector<fs::path> FilesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  std::sort(files.begin(), files.end());
  return files;
}

// Skips the test when the tool has not been built (a partial build); fails it in CI.
#define SKIP_WITHOUT_TOOL()                                                   \
  do {                                                                         \
    if (!std::filesystem::exists(tooltest::ToolPath())) SKIP_OR_FAIL_IN_CI("slots-tool is not built"); \
  } while (0)

}  // namespace tooltest
