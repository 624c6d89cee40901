// Saving the preference store: the game saves on focus loss, pause and quit,
// and a save must not stall the frame it happens in.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"

namespace {

// 200 keys changed since the last save (a mix of the three types, strings
// the size of a cash-out account or a date), written in one transaction.
void BM_PrefsSave200ChangedKeys(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("prefs-bench-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  {
    engine::PreferenceStore store(dir / "prefs.sqlite");
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("bench_key_" + std::to_string(i));

    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++round;
      for (int i = 0; i < 200; ++i) {
        switch (i % 3) {
          case 0: store.SetInt(keys[i], round * 1000 + i); break;
          case 1: store.SetFloat(keys[i], static_cast<float>(round) + 0.25f * static_cast<float>(i)); break;
          default: store.SetString(keys[i], "05/01/2024 10:00:" + std::to_string(round % 60) + "#" + keys[i]); break;
        }
      }
      state.ResumeTiming();
      if (!store.Save()) state.SkipWithError("save failed");
    }
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsSave200ChangedKeys)->Unit(benchmark::kMillisecond);

}  // namespace
