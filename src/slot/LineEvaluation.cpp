#include "slot/LineEvaluation.h"

#include <algorithm>
#include <numeric>

PayTableIndex::PayTableIndex(const std::vector<PayLine>& payTable, int wildId) : wildId_(wildId) {
  entries_.reserve(payTable.size());
  int highest = 0;
  for (const PayLine& line : payTable) {
    Entry entry;
    entry.pay = line.pay;
    entry.complete = static_cast<int>(line.line.size()) >= REELS;
    for (int reel = 0; reel < REELS; ++reel)
      entry.wanted[reel] = reel < static_cast<int>(line.line.size()) ? line.line[reel] : PayLine::ANY_SYMBOL;
    highest = std::max(highest, entry.wanted[0]);
    entries_.push_back(entry);
  }
  highest = std::max(highest, wildId);

  // Best pay first; a stable sort keeps table order among equal pays.
  std::vector<std::uint16_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::uint16_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::uint16_t a, std::uint16_t b) { return entries_[a].pay > entries_[b].pay; });

  byFirst_.assign(static_cast<size_t>(highest) + 1, {});
  for (std::uint16_t e : order) {
    if (!entries_[e].complete) continue;
    const int first = entries_[e].wanted[0];
    if (first == PayLine::ANY_SYMBOL) {
      anyFirst_.push_back(e);
      for (auto& list : byFirst_) list.push_back(e);
    } else {
      if (first >= 0) byFirst_[static_cast<size_t>(first)].push_back(e);
      if (wildId >= 0 && first != wildId) byFirst_[static_cast<size_t>(wildId)].push_back(e);
    }
  }
}

const std::vector<std::uint16_t>& PayTableIndex::Candidates(int firstSymbol) const {
  if (firstSymbol >= 0 && firstSymbol < static_cast<int>(byFirst_.size()))
    return byFirst_[static_cast<size_t>(firstSymbol)];
  return anyFirst_;
}

bool PayTableIndex::Matches(const Entry& entry, const std::array<int, REELS>& symbols) const {
  for (int reel = 0; reel < REELS; ++reel) {
    const int wanted = entry.wanted[reel];
    if (wanted == PayLine::ANY_SYMBOL) continue;
    const int shown = symbols[reel];
    if (shown != wanted && (shown != wildId_ || shown == NO_TILE)) return false;
  }
  return true;
}

int PayTableIndex::BestEntry(const std::array<int, REELS>& symbols) const {
  for (std::uint16_t e : Candidates(symbols[0]))
    if (Matches(entries_[e], symbols)) return e;
  return -1;
}

namespace {

// The k-th tile the win runs through (only the reels its entry asks for).
struct MatchedTiles {
  std::array<const void*, PayTableIndex::REELS> tiles{};
  int count = 0;
};

MatchedTiles TilesOf(const PayTableIndex& index, int entry, const LineCells& line) {
  MatchedTiles matched;
  for (int reel = 0; reel < PayTableIndex::REELS; ++reel)
    if (index.Wanted(entry, reel) != PayLine::ANY_SYMBOL) matched.tiles[matched.count++] = line.tiles[reel];
  return matched;
}

bool SameTileAt(const MatchedTiles& a, const MatchedTiles& b, int k) {
  return k < a.count && k < b.count && a.tiles[k] && a.tiles[k] == b.tiles[k];
}

}  // namespace

void EvaluateLines(const PayTableIndex& index, std::span<const LineCells> lines, std::span<int> wins) {
  const size_t n = std::min(lines.size(), wins.size());
  for (size_t i = 0; i < n; ++i) wins[i] = lines[i].complete ? index.BestEntry(lines[i].symbols) : -1;

  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (wins[i] < 0 || wins[j] < 0) continue;
      const MatchedTiles a = TilesOf(index, wins[i], lines[i]);
      const MatchedTiles b = TilesOf(index, wins[j], lines[j]);
      if (!SameTileAt(a, b, 0)) continue;
      const bool bShorter = b.count < a.count;
      const MatchedTiles& shorter = bShorter ? b : a;
      const MatchedTiles& longer = bShorter ? a : b;
      bool repeats = true;
      for (int k = 0; k < shorter.count && repeats; ++k) repeats = SameTileAt(shorter, longer, k);
      if (!repeats) continue;
      (bShorter ? wins[j] : wins[i]) = -1;
    }
  }
}
