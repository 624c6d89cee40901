// Loading every data sheet at start-up; the goal is well under 20 ms.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "config/LanguageData.h"
#include "data/EEDataManager.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"

namespace {

std::filesystem::path SheetFolder() { return std::filesystem::path(SLOTS_DEFAULT_ASSETS) / "sheets"; }

// Parsing and indexing alone: the sheet texts are read into memory first.
void BM_LoadAllSheetsFromMemory(benchmark::State& state) {
  std::map<std::string, std::string> texts;
  for (const auto& entry : std::filesystem::directory_iterator(SheetFolder())) {
    std::ifstream in(entry.path(), std::ios::binary);
    texts[entry.path().stem().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  EEDataManager data([&texts](const std::string& name) -> std::optional<std::string> {
    auto it = texts.find(name);
    if (it == texts.end()) return std::nullopt;
    return it->second;
  });
  engine::LogCapture quiet;
  for (auto _ : state) {
    data.Load();
    benchmark::DoNotOptimize(data.TableCount());
  }
  if (data.TableCount() != 27) state.SkipWithError("not every sheet loaded");
}
BENCHMARK(BM_LoadAllSheetsFromMemory)->Unit(benchmark::kMillisecond);

// What start-up pays: reading the files as well.
void BM_LoadAllSheetsFromFolder(benchmark::State& state) {
  EEDataManager data(SheetDirectoryLoader(SheetFolder()));
  engine::LogCapture quiet;
  for (auto _ : state) {
    data.Load();
    benchmark::DoNotOptimize(data.TableCount());
  }
  if (data.TableCount() != 27) state.SkipWithError("not every sheet loaded");
}
BENCHMARK(BM_LoadAllSheetsFromFolder)->Unit(benchmark::kMillisecond);

// Reading the shipped texts of every language (the first language choice
// at start-up does it), from memory.
void BM_ParseLanguageData(benchmark::State& state) {
  std::ifstream in(std::filesystem::path(SLOTS_DEFAULT_ASSETS) / "LanguageData.json", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::size_t blocks = 0;
  for (auto _ : state) {
    std::vector<std::string> problems;
    const std::optional<LanguageData> data = LanguageData::Parse(text, problems);
    blocks = data ? data->language.size() : 0;
    benchmark::DoNotOptimize(blocks);
  }
  if (blocks == 0) state.SkipWithError("the shipped texts did not read");
}
BENCHMARK(BM_ParseLanguageData)->Unit(benchmark::kMillisecond);

}  // namespace
