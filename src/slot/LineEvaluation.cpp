/*
 * Sorts a pay table once and then finds what each line of a spin wins. The constructor turns
 * entries into asked reels and symbol bits, orders them by pay, and builds candidate lists per
 * first symbol and, where the table permits, rank masks. BestEntry answers from the masks when
 * byRank_ is set and otherwise walks one candidate list to its first match. EvaluateLines asks it
 * for each complete line, then compares the wins in pairs and clears those that repeat another
 * win's tiles.
 */
#include "slot/LineEvaluation.h"

#include <algorithm>
#include <bit>
#include <numeric>

PayTableIndex::PayTableIndex(const std::vector<PayLine>& payTable, int wildId) : wildId_(wildId) {
  entries_.reserve(payTable.size());
  int highest = 0;
  for (const PayLine& line : payTable) {
    Entry entry;
    entry.pay = line.pay;
    entry.complete = static_cast<int>(line.line.size()) >= REELS;
    for (int reel = 0; reel < REELS; ++reel) {
      entry.wanted[reel] = reel < static_cast<int>(line.line.size()) ? line.line[reel] : PayLine::ANY_SYMBOL;
      if (entry.wanted[reel] == PayLine::ANY_SYMBOL) continue;
      entry.askedReels[entry.asked] = static_cast<std::uint8_t>(reel);
      entry.askedSymbols[entry.asked] = entry.wanted[reel];
      ++entry.asked;
    }
    // Without a wild id in 0..31 no entry matches by bits, and BestEntry falls back to Matches.
    entry.byBits = wildId >= 0 && wildId < 32;
    for (int reel = 0; reel < REELS; ++reel) {
      const int wanted = entry.wanted[reel];
      if (wanted == PayLine::ANY_SYMBOL) continue;
      if (wanted < 0 || wanted >= 32) entry.byBits = false;
      else entry.wantedBits[reel] = 1u << wanted;
    }
    highest = std::max(highest, entry.wanted[0]);
    entries_.push_back(entry);
  }
  highest = std::max(highest, wildId);

  // Best pay first; a stable sort keeps table order among equal pays.
  std::vector<std::uint16_t> order(entries_.size());
  std::iota(order.begin(), order.end(), std::uint16_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [this](std::uint16_t a, std::uint16_t b) { return entries_[a].pay > entries_[b].pay; });

  // Lists 0..highest by first symbol, then the list for any other first symbol.
  const int lists = highest + 2;
  // With 7 as the highest id there are nine lists: 0 to 7, and list 8 for the rest.
  std::vector<std::vector<std::uint16_t>> byFirst(static_cast<size_t>(lists));
  for (std::uint16_t e : order) {
    if (!entries_[e].complete) continue;
    const int first = entries_[e].wanted[0];
    if (first == PayLine::ANY_SYMBOL) {
      for (auto& list : byFirst) list.push_back(e);
      continue;
    }
    if (first >= 0) byFirst[static_cast<size_t>(first)].push_back(e);
    // A wild on the first reel stands for the asked symbol, so its list takes this entry too; the
    // inequality prevents a second copy when the entry asks for the wild itself.
    if (wildId >= 0 && first != wildId) byFirst[static_cast<size_t>(wildId)].push_back(e);
  }
  listStart_.reserve(static_cast<size_t>(lists) + 1);
  for (const auto& list : byFirst) {
    listStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
    candidates_.insert(candidates_.end(), list.begin(), list.end());
  }
  listStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
  BuildRankMasks(order);
}

void PayTableIndex::BuildRankMasks(const std::vector<std::uint16_t>& order) {
  for (std::uint16_t e : order) {
    const Entry& entry = entries_[e];
    if (!entry.complete) continue;
    // One unsuitable entry or a 65th complete one drops the whole scheme: byRank_ stays false, so
    // BestEntry does not read the partly filled masks.
    if (!entry.byBits || entryOfRank_.size() == sizeof(RankMask) * 8) {
      entryOfRank_.clear();
      return;
    }
    const RankMask bit = RankMask{1} << entryOfRank_.size();
    entryOfRank_.push_back(e);
    everyRank_ |= bit;
    for (int reel = 0; reel < REELS; ++reel) {
      auto& satisfied = satisfiedRanks_[static_cast<size_t>(reel)];
      if (entry.wanted[reel] == PayLine::ANY_SYMBOL) {
        // Every column is marked, OTHER_SYMBOL included, since an unasked reel accepts even a cell
        // without a tile.
        for (RankMask& mask : satisfied) mask |= bit;
      } else {
        satisfied[static_cast<size_t>(entry.wanted[reel])] |= bit;
      }
    }
  }
  // The wild satisfies every entry on every reel.
  for (auto& satisfied : satisfiedRanks_) satisfied[static_cast<size_t>(wildId_)] = everyRank_;
  byRank_ = true;
}

inline int PayTableIndex::BestEntryByRank(const std::array<int, REELS>& symbols) const {
  RankMask left = everyRank_;
  for (int reel = 0; reel < REELS; ++reel) {
    // A negative symbol (no tile) wraps past the bits and reads as any other.
    const auto shown = static_cast<unsigned>(symbols[reel]);
    left &= satisfiedRanks_[static_cast<size_t>(reel)][shown < OTHER_SYMBOL ? shown : OTHER_SYMBOL];
  }
  // Bit 0 is the best-paying rank, so the lowest set bit wins: 0b110 left gives rank 1. Zero is
  // handled apart because countr_zero would return 64, which is no rank.
  return left == 0 ? -1 : entryOfRank_[static_cast<size_t>(std::countr_zero(left))];
}

inline std::span<const std::uint16_t> PayTableIndex::Candidates(int firstSymbol) const {
  if (listStart_.size() < 2) return {};
  const int lists = static_cast<int>(listStart_.size()) - 1;
  const int list = firstSymbol >= 0 && firstSymbol < lists - 1 ? firstSymbol : lists - 1;
  return std::span<const std::uint16_t>(candidates_).subspan(listStart_[static_cast<size_t>(list)],
                                                              listStart_[static_cast<size_t>(list) + 1] -
                                                                  listStart_[static_cast<size_t>(list)]);
}

bool PayTableIndex::Matches(const Entry& entry, const std::array<int, REELS>& symbols) const {
  for (int k = 0; k < entry.asked; ++k) {
    const int shown = symbols[entry.askedReels[k]];
    // NO_TILE is excluded from the wild test so that an empty cell cannot pass as the wild even if
    // wildId_ equals it.
    if (shown != entry.askedSymbols[k] && (shown != wildId_ || shown == NO_TILE)) return false;
  }
  return true;
}

std::array<std::uint32_t, PayTableIndex::REELS> PayTableIndex::ShownBits(const std::array<int, REELS>& symbols) const {
  std::array<std::uint32_t, REELS> bits{};
  for (int reel = 0; reel < REELS; ++reel) {
    const int shown = symbols[reel];
    if (shown == wildId_ && shown != NO_TILE)
      bits[reel] = ~0u;
    else if (shown >= 0 && shown < 32)
      bits[reel] = 1u << shown;
  }
  return bits;
}

int PayTableIndex::BestEntry(const std::array<int, REELS>& symbols) const {
  if (byRank_) return BestEntryByRank(symbols);
  const std::array<std::uint32_t, REELS> shown = ShownBits(symbols);
  for (std::uint16_t e : Candidates(symbols[0])) {
    const Entry& entry = entries_[e];
    if (entry.byBits) {
      // An asked symbol the reel does not stand for leaves a bit: no match.
      static_assert(REELS == 5, "the match below is written out for five reels");
      // Asking for symbol 3 sets the value 8; a reel showing symbol 5 has 32, so 8 remains and the
      // entry fails. A wild shows all ones and clears it, and an unasked reel contributes 0.
      const std::uint32_t missing = (entry.wantedBits[0] & ~shown[0]) | (entry.wantedBits[1] & ~shown[1]) |
                                    (entry.wantedBits[2] & ~shown[2]) | (entry.wantedBits[3] & ~shown[3]) |
                                    (entry.wantedBits[4] & ~shown[4]);
      if (missing == 0) return e;
    } else if (Matches(entry, symbols)) {
      return e;
    }
  }
  return -1;
}

namespace {

// The k-th tile the win runs through (only the reels its entry asks for).
struct MatchedTiles {
  std::array<const void*, PayTableIndex::REELS> tiles{};
  int count = 0;
};

// Positions count asked reels, not reels: an entry asking for reels 0 and 2 yields two tiles at
// positions 0 and 1.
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
  // With spans of unequal length only the shared part is evaluated; surplus slots in wins keep
  // their values.
  const size_t n = std::min(lines.size(), wins.size());
  for (size_t i = 0; i < n; ++i) wins[i] = lines[i].complete ? index.BestEntry(lines[i].symbols) : -1;

  for (size_t i = 0; i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      // Checked for each pair, because an earlier pair may have cleared either win.
      if (wins[i] < 0 || wins[j] < 0) continue;
      const MatchedTiles a = TilesOf(index, wins[i], lines[i]);
      const MatchedTiles b = TilesOf(index, wins[j], lines[j]);
      // This also passes over wins without asked reels, whose empty tile list would otherwise
      // count as a repeat.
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
