// Peak memory of a long headless session: a player with 1,000 tokens spins
// 1,000 times in one run of the game's program, each spin given the time to
// stop and to close its win show. The peak resident set of that child is
// read from the kernel's resource accounting when it exits and reported as
// the counter "peak_rss_MB". Goal: under 150 MB.

#include <benchmark/benchmark.h>

#include "ChildProcess.h"
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>


namespace {

namespace fs = std::filesystem;
using bench::RunChild;
using bench::ChildResult;
using bench::SlotsProgram;

constexpr int kSpins = 1000;


// Gives the saved player of a first start enough tokens for the session.
bool GiveTokens(const fs::path& prefsFile, int tokens) {
  sqlite3* db = nullptr;
  if (sqlite3_open(prefsFile.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return false;
  }
  bool ok = false;
  sqlite3_stmt* read = nullptr;
  std::string record;
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'X028Data'", -1, &read, nullptr) == SQLITE_OK &&
      sqlite3_step(read) == SQLITE_ROW) {
    if (const unsigned char* text = sqlite3_column_text(read, 0)) record = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(read);
  nlohmann::ordered_json data = nlohmann::ordered_json::parse(record, nullptr, false);
  if (data.is_object()) {
    data["Token"] = tokens;
    const std::string updated = data.dump();
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(db, "UPDATE prefs SET value = ?1 WHERE key = 'X028Data'", -1, &write, nullptr) ==
        SQLITE_OK) {
      sqlite3_bind_text(write, 1, updated.c_str(), -1, SQLITE_TRANSIENT);
      ok = sqlite3_step(write) == SQLITE_DONE;
    }
    sqlite3_finalize(write);
  }
  sqlite3_close(db);
  return ok;
}

void BM_PeakMemoryOf1000SpinSession(benchmark::State& state) {
  const fs::path program = SlotsProgram();
  const fs::path dir = fs::temp_directory_path() / ("slots-memory-bench-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "first.txt") << "frames 2\nquit\n";
  {
    std::ofstream session(dir / "session.txt");
    session << "wait 16\n";
    // The interval leaves every spin time to stop and its win show time to close.
    for (int i = 0; i < kSpins; ++i) session << "tap UI_Menu/Bottom/SpinBtn\nwait 13\n";
    session << "dump player\n";
  }
  const std::vector<std::string> common = {program.string(), "--script", "-", "--seed", "7", "--now",
                                           "03/14/2026 09:30:00", "--data-dir", (dir / "data").string()};

  long peakKb = 0;
  int spins = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(dir / "data");
    const bool prepared = RunChild(common, dir / "first.txt", dir / "out.txt").exitCode == 0 &&
                          GiveTokens(dir / "data" / "prefs.sqlite", kSpins);
    state.ResumeTiming();
    if (!prepared) {
      state.SkipWithError("could not prepare a player with enough tokens");
      break;
    }
    const ChildResult session = RunChild(common, dir / "session.txt", dir / "out.txt");
    state.PauseTiming();
    std::ifstream out(dir / "out.txt");
    std::string line, last;
    while (std::getline(out, line))
      if (!line.empty() && line[0] == '{') last = line;
    const nlohmann::json player = nlohmann::json::parse(last, nullptr, false);
    spins = player.is_object() ? player.value("TotalSpinTimes", 0) : 0;
    state.ResumeTiming();
    if (session.exitCode != 0 || spins != kSpins) {
      state.SkipWithError("the session did not complete its spins");
      break;
    }
    peakKb = std::max(peakKb, session.peakKb);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["spins"] = spins;
  fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemoryOf1000SpinSession)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace
