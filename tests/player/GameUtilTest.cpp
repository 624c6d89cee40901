// Weighted draws and new player ids.

#include <gtest/gtest.h>

#include <cctype>
#include <set>

#include "player/GameUtil.h"
#include "PlayerFixture.h"

namespace {

using engine::DateTime;
using player_testing::PlayerTest;

class GameUtilTest : public PlayerTest {};

TEST_F(GameUtilTest, PickWeightedFollowsTheWeights) {
  const struct {
    std::vector<int> weights;
    std::set<int> possible;
  } cases[] = {
      {{0, 0, 0}, {2}},  // nothing to draw: the last index
      {{5}, {0}},       {{0, 7, 0}, {1}}, {{3, 0, 1}, {0, 2}}, {{1, 1, 1, 1}, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) seen.insert(GameUtil::PickWeighted(c.weights));
    EXPECT_EQ(seen, c.possible);
  }
}

TEST_F(GameUtilTest, PickWeightedDrawsInProportion) {
  int counts[3] = {};
  const int draws = 20000;
  for (int i = 0; i < draws; ++i) ++counts[GameUtil::PickWeighted({1, 2, 7})];
  EXPECT_NEAR(counts[0], draws * 0.1, draws * 0.02);
  EXPECT_NEAR(counts[1], draws * 0.2, draws * 0.02);
  EXPECT_NEAR(counts[2], draws * 0.7, draws * 0.02);
}

TEST_F(GameUtilTest, PickWeightedOfNothingIsReported) {
  engine::LogCapture log;
  EXPECT_EQ(GameUtil::PickWeighted({}), -1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no weights"));
}

TEST_F(GameUtilTest, NewUIDIsEightDigitsOrLettersAndFollowsTheClock) {
  std::set<std::string> ids;
  for (int ms = 0; ms < 100; ++ms) {
    Clock().Set(DateTime::FromParts(2026, 3, 14, 9, 30, 0, ms));
    const std::string uid = GameUtil::NewUID();
    ASSERT_EQ(uid.size(), 8u);
    for (char ch : uid) {
      EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch))) << uid;
      EXPECT_NE(ch, 'z') << uid;
    }
    EXPECT_EQ(GameUtil::NewUID(), uid);  // the same moment seeds the same id
    ids.insert(uid);
  }
  EXPECT_EQ(ids.size(), 100u);
}

}  // namespace
