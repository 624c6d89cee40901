#pragma once
// The shipped slot machine running headless for the pay-table report: the
// engine with a seeded generator and virtual time, the data tables, a fresh
// player past the scripted first ten spins, and the "SlotMachine" template
// with its controller, reels and lines. The reels deal their strips from the
// seed exactly as they do at a launch of the game.
//
// Spin() runs one whole spin of the real controller (outcome, reels,
// evaluation, decorations, crediting) frame by frame and reports the gold it
// published. Windows the spin would open stand in as closed; nothing is
// drawn. The player's record lives in a private folder removed afterwards.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class EEDataManager;
class SlotController;

namespace tool {

struct ParMachineOptions {
  std::filesystem::path assets;  // templates and art
  std::filesystem::path sheets;  // the data tables
  std::uint64_t seed = 0;
};

class ParMachine {
 public:
  // Null with `error` set when the data or the machine cannot be set up.
  static std::unique_ptr<ParMachine> Start(const ParMachineOptions& options, std::string& error);
  ~ParMachine();
  ParMachine(const ParMachine&) = delete;
  ParMachine& operator=(const ParMachine&) = delete;

  const EEDataManager& Tables() const;
  const SlotController& Controller() const;

  // One ordinary spin; the gold on lines and whether a line won, or nothing
  // when the spin did not settle.
  struct SpinResult {
    long long gold = 0;
    bool anyWin = false;
  };
  std::optional<SpinResult> Spin();

  // Each reel's strip as another launch would deal it (from the generator's
  // next draws); the machine keeps the strips it spins with.
  std::vector<std::vector<int>> DealAnotherLaunch();

 private:
  struct Impl;
  explicit ParMachine(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace tool
