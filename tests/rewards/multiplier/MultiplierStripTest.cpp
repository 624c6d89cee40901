// The multiplier strip's labels: what shows before the run, where the drawn
// rate stands, and that its neighbours never show it again.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "rewards/multiplier/MultiplierStrip.h"

namespace {

// Checks the 31 labels that MultiplierStrip::Labels lays out for a drawn rate. Labels 0 to 4 show
// before the run, 5 to 24 pass by, and 27 is where the rate comes to rest. The layout takes its
// randomness from a Pick that returns an index from 0 to count - 1. The seeded one here holds its
// generator in a shared_ptr, so copies of the function continue one sequence and a failing seed
// can be replayed.
MultiplierStrip::Pick SeededStripPick(unsigned seed) {
  auto generator = std::make_shared<std::mt19937>(seed);
  return [generator](int count) { return std::uniform_int_distribution<int>(0, count - 1)(*generator); };
}

TEST(MultiplierStripTest, BeforeTheRunThePlayerSeesTheFourMultipliersAroundAQuestionMark) {
  const auto labels = MultiplierStrip::Labels(3, {1, 2, 3, 4, 5}, SeededStripPick(1));
  ASSERT_EQ(labels.size(), 31u);
  // The lowest multiplier, 1, is left out, and the question mark takes the middle place.
  EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
            (std::vector<std::string>{"X2", "X3", "X?", "X4", "X5"}));
  EXPECT_EQ(labels[MultiplierStrip::STOP_LABEL], "X3");
}

TEST(MultiplierStripTest, TheStopsNeighboursNeverRepeatTheDrawnRateAndEachBagShowsEveryMultiplierOnce) {
  const std::vector<int> rates{1, 2, 3, 5, 10};
  for (unsigned seed = 0; seed < 300; ++seed) {
    for (int rate : rates) {
      SCOPED_TRACE(testing::Message() << "seed " << seed << " rate " << rate);
      const auto labels = MultiplierStrip::Labels(rate, rates, SeededStripPick(seed));
      const std::string drawn = MultiplierStrip::LabelText(rate);
      EXPECT_EQ(labels[27], drawn);
      // Two labels on each side of the stop share the five-label view with it, so a repeat there
      // would show the drawn rate twice.
      for (int i : {25, 26, 28, 29}) ASSERT_NE(labels[i], drawn) << "label " << i;
      // Labels 5 to 24 are four full bags: each shows the five multipliers once.
      for (int bag = 5; bag < 25; bag += 5) {
        std::vector<std::string> drawnBag(labels.begin() + bag, labels.begin() + bag + 5);
        std::sort(drawnBag.begin(), drawnBag.end());
        // In string order, where X10 comes before X2, to match the sorted bag.
        std::vector<std::string> all{"X1", "X10", "X2", "X3", "X5"};
        ASSERT_EQ(drawnBag, all) << "bag from label " << bag;
      }
    }
  }
}

TEST(MultiplierStripTest, ARateMissingFromTheListStillStandsAtTheStop) {
  const auto labels = MultiplierStrip::Labels(7, {1, 2, 3, 4, 5}, SeededStripPick(3));
  EXPECT_EQ(labels[27], "X7");
}

TEST(MultiplierStripTest, FewerThanFiveMultipliersCannotFillTheStrip) {
  EXPECT_FALSE(MultiplierStrip::CanFill({2, 3, 4, 5}));
  const auto labels = MultiplierStrip::Labels(2, {2, 3, 4, 5}, SeededStripPick(1));
  // The strip keeps its full length, and even the stop label hides the rate.
  EXPECT_EQ(labels, std::vector<std::string>(31, "X?"));
}

TEST(MultiplierStripTest, TheStripStopsWithLabel27WhereTheQuestionMarkStood) {
  // Moving left by 25 labels of 131 units brings label 27 to the place of label 2: 25 * 131 =
  // 3275.
  EXPECT_FLOAT_EQ(MultiplierStrip::STOP_X, -25 * 131.f);
  EXPECT_FLOAT_EQ(MultiplierStrip::STOP_X - MultiplierStrip::OVERSHOOT, -25 * 131.f - 20);
}

}  // namespace
