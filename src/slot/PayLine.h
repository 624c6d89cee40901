#pragma once
// One entry of the pay table: the symbol wanted on each reel (reel 1 first,
// -1 for any symbol), the gold it pays, and its weight in the draw of a
// forced outcome. Entries built from the SlotReward table ask for one symbol
// on the first n reels and for nothing on the rest.

#include <functional>
#include <vector>

class PayLine {
 public:
  // Longest line: one entry per reel.
  static constexpr int maxLength = 5;
  static constexpr int ANY_SYMBOL = -1;

  PayLine() : line(maxLength, ANY_SYMBOL) {}
  PayLine(std::vector<int> symbols, int pay, int weight) : line(std::move(symbols)), pay(pay), weight(weight) {}
  // A copy's line is normalised to maxLength entries (missing ones -1).
  PayLine(const PayLine& other);
  PayLine& operator=(const PayLine& other);
  PayLine(PayLine&&) = default;
  PayLine& operator=(PayLine&&) = default;

  // `line` made exactly maxLength long: padded with -1 or cut.
  void Normalise();

  std::vector<int> line;
  int pay = 0;
  int weight = 0;
  int payMult = 1;
  // Raised when a line wins with this entry; entries from the table have none.
  std::function<void()> LineEvent;
};
