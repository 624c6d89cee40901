#pragma once
// What every fuzz target shares: a quiet log (a faulty input is expected to
// be reported, and printing each report would slow the fuzzer to a crawl),
// a check that stops the run on a broken promise, and an engine for the
// readers that need one.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "engine/time/DateTime.h"

namespace fuzz {

inline void SilenceLog() {
  engine::PlatformLog::SetSink([](const engine::LogLine&) {});
}

// A broken promise of the code under test: print it and abort, which the
// fuzzer records as a crash with the input that caused it.
[[noreturn]] inline void Broken(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

inline void Check(bool ok, std::string_view what) {
  if (!ok) Broken(what);
}

inline std::string_view AsText(const std::uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A private folder of this fuzzing process, under SLOTS_FUZZ_SCRATCH when
// set (scripts/fuzz.sh gives one in memory, as the preference store syncs
// every save to its disk, and removes it afterwards).
inline std::filesystem::path ScratchDir(std::string_view tag) {
  const char* scratch = std::getenv("SLOTS_FUZZ_SCRATCH");
  const std::filesystem::path base =
      scratch && *scratch ? std::filesystem::path(scratch) : std::filesystem::temp_directory_path();
  auto dir = base / ("slots-fuzz-" + std::string(tag) + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

// A headless engine with no display, a virtual clock and a scratch save folder.
inline std::unique_ptr<engine::Engine> MakeEngine(std::string_view tag) {
  engine::EngineOptions options;
  if (const char* assets = std::getenv("SLOTS_FUZZ_ASSETS")) options.assetsDir = assets;
  options.dataDir = ScratchDir(tag);
  options.renderer = engine::RendererKind::Null;
  options.drawEveryFrame = false;
  options.seed = 1;
  options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
  return std::make_unique<engine::Engine>(options);
}

}  // namespace fuzz
