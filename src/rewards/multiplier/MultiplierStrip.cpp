#include "rewards/multiplier/MultiplierStrip.h"

#include <algorithm>

std::vector<std::string> MultiplierStrip::Labels(int rate, const std::vector<int>& rates, const Pick& pick) {
  std::vector<std::string> labels(LABEL_COUNT, "X?");
  if (!CanFill(rates)) return labels;
  labels[0] = LabelText(rates[1]);
  labels[1] = LabelText(rates[2]);
  labels[3] = LabelText(rates[3]);
  labels[4] = LabelText(rates[4]);

  const std::vector<int> full(rates.begin(), rates.begin() + RATE_COUNT);
  std::vector<int> bag;
  for (int i = 5; i < LABEL_COUNT; ++i) {
    if (i == STOP_LABEL) {
      labels[i] = LabelText(rate);  // takes nothing from the bag
      continue;
    }
    if (bag.empty()) {
      bag = full;
      // Around the stop the drawn rate is left out, so it shows only once
      // there. A list of nothing but the drawn rate has nothing else to show.
      if (i >= CLEAR_FROM && i <= CLEAR_TO) {
        std::vector<int> others;
        std::copy_if(full.begin(), full.end(), std::back_inserter(others), [rate](int r) { return r != rate; });
        if (!others.empty()) bag = std::move(others);
      }
    }
    const int k = std::clamp(pick(static_cast<int>(bag.size())), 0, static_cast<int>(bag.size()) - 1);
    labels[i] = LabelText(bag[k]);
    bag.erase(bag.begin() + k);
  }
  return labels;
}
