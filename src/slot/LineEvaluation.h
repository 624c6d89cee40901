#pragma once
// The arithmetic of the win evaluation, on plain numbers: what every line of
// a spin wins, given the symbol and the tile in each of its five cells. The
// win controller feeds it the cells of the machine; benchmarks and reports
// can feed it symbols read from the strips. It allocates nothing once made.
//
// Rules (those of LineBehavior and WinController):
//   - an entry of the pay table asks for a symbol on some reels (-1: any);
//     the wild matches every symbol on every reel; a line matches an entry
//     when every reel the entry asks for shows its symbol or the wild;
//   - a line keeps the highest-paying entry it matches, the first in table
//     order among equals; an entry shorter than five reels, or a line with
//     a cell missing, never matches;
//   - of two wins that start on the very same tile and run through the same
//     tiles over the shorter one's length, only the longer stays (of two
//     equal ones, the later line's). Tiles compare by identity.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "slot/PayLine.h"

// The pay table sorted for matching: for every symbol on the first reel,
// the entries that can match a line starting with it, best pay first.
class PayTableIndex {
 public:
  static constexpr int REELS = PayLine::maxLength;
  // A cell without a tile: it matches only where the entry asks for any symbol.
  static constexpr int NO_TILE = -2;

  PayTableIndex() = default;
  PayTableIndex(const std::vector<PayLine>& payTable, int wildId);

  // The entry (index into the table it was made from) this line of symbols
  // wins with, or -1.
  int BestEntry(const std::array<int, REELS>& symbols) const;

  // What entry `entry` asks for on reel `reel` (-1: any symbol).
  int Wanted(int entry, int reel) const { return entries_[static_cast<size_t>(entry)].wanted[reel]; }
  int Pay(int entry) const { return entries_[static_cast<size_t>(entry)].pay; }
  size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::array<int, REELS> wanted{};
    // The reels the entry asks for a symbol on, and their symbols.
    std::array<std::uint8_t, REELS> askedReels{};
    std::array<int, REELS> askedSymbols{};
    int asked = 0;
    // Per reel the bit of the symbol asked for (0: any), when every asked
    // symbol is below 32: the match is then a few bit operations.
    std::array<std::uint32_t, REELS> wantedBits{};
    bool byBits = false;
    int pay = 0;
    bool complete = false;  // five reels long
  };
  // Per reel and shown symbol, the ranks (places in best-pay-first order)
  // of the complete entries that reel satisfies: a line's best entry is then
  // the lowest rank all five reels leave. Used when every complete entry
  // matches by bits and there are at most 64 of them.
  using RankMask = std::uint64_t;
  static constexpr int OTHER_SYMBOL = 32;  // a shown symbol no bit stands for (or no tile)
  void BuildRankMasks(const std::vector<std::uint16_t>& order);
  int BestEntryByRank(const std::array<int, REELS>& symbols) const;

  bool Matches(const Entry& entry, const std::array<int, REELS>& symbols) const;
  // Per reel the bits of the symbols the shown one stands for (the wild: all).
  std::array<std::uint32_t, REELS> ShownBits(const std::array<int, REELS>& symbols) const;
  std::span<const std::uint16_t> Candidates(int firstSymbol) const;

  std::vector<Entry> entries_;
  // The entries that can match a line whose first symbol is s, best pay
  // first: those asking for s or for any symbol on the first reel (the
  // wild's list holds every entry). All lists in one array; list s is
  // candidates_[listStart_[s], listStart_[s + 1]), and the last list is for
  // a first symbol no entry names (or no tile).
  std::vector<std::uint16_t> candidates_;
  std::vector<std::uint32_t> listStart_;
  int wildId_ = -1;
  bool byRank_ = false;
  std::array<std::array<RankMask, OTHER_SYMBOL + 1>, REELS> satisfiedRanks_{};
  RankMask everyRank_ = 0;
  std::vector<std::uint16_t> entryOfRank_;
};

// One pay line of a spin: the symbol and the tile (by identity) in each of
// its cells, reel 1 first. A line with a cell missing is incomplete.
struct LineCells {
  std::array<int, PayTableIndex::REELS> symbols{};
  std::array<const void*, PayTableIndex::REELS> tiles{};
  bool complete = true;
};

// The winning entry of every line (-1 for none), repeated wins removed.
// `wins` has one slot per line.
void EvaluateLines(const PayTableIndex& index, std::span<const LineCells> lines, std::span<int> wins);
