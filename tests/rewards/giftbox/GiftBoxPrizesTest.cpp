// The four-box prize draw: amounts scaled and rounded up, the balance limit,
// positions left out without candidates, and the first visit's large cash
// prize in pack B.

#include <gtest/gtest.h>

#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "rewards/giftbox/GiftBoxPrizes.h"

namespace {

TEST(GiftBoxPrizesTest, AmountsAreScaledAndRoundedUp) {
  struct Case {
    int amount;
    float rate;
    int expected;
  };
  for (const Case c : {Case{15, 1.5f, 23}, Case{10, 1.1f, 11}, Case{5, 1.f, 5}, Case{3, 1.5f, 5}, Case{7, 0.5f, 4},
                       Case{0, 2.f, 0}}) {
    SCOPED_TRACE(std::to_string(c.amount) + " x " + std::to_string(c.rate));
    EXPECT_EQ(GiftBoxPrizes::ScaledAmount(c.amount, c.rate), c.expected);
  }
}

// A sheet of our own: three positions, the second with a limited row only.
class GiftBoxSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    tables_ = std::make_unique<EEDataManager>([](const std::string& sheet) -> std::optional<std::string> {
      if (sheet == "DrawReward_GiftBox_Sheet")
        return "Id\tName\tLimit\tIndex\tNum\tWeight\tRate\n"
               "int\tstring\tint\tint\tint\tint\tfloat\n"
               "1\tGold\t0\t1\t15\t100\t1.5\n"
               "2\tKey\t3\t2\t1\t100\t1\n"
               "3\tCash\t0\t3\t50\t100\t1\n";
      return std::nullopt;
    });
    tables_->Load();
    rows_ = tables_->GetRecordList<GiftBox_Record>().value_or(std::vector<const GiftBox_Record*>{});
    ASSERT_EQ(rows_.size(), 3u);
  }
  GiftBoxPrizes::Player PlayerWithKeys(int keys, bool packB = false, int visits = 2) {
    GiftBoxPrizes::Player p;
    p.balance = [keys](RewardType t) { return t == RewardType::Key ? keys : 0; };
    p.packB = packB;
    p.giftTimes = visits;
    return p;
  }
  std::unique_ptr<EEDataManager> tables_;
  std::vector<const GiftBox_Record*> rows_;
};

TEST_F(GiftBoxSheetTest, ALimitedPositionIsLeftOutOnceTheBalanceReachesItsLimit) {
  for (const int keys : {0, 2, 3, 5}) {
    SCOPED_TRACE(keys);
    const auto prizes = GiftBoxPrizes::FillChest(1, rows_, PlayerWithKeys(keys));
    ASSERT_EQ(prizes.size(), keys < 3 ? 3u : 2u);
    EXPECT_EQ(prizes[0].Type(), RewardType::Gold);
    EXPECT_EQ(prizes[0].Num, 23);  // 15 x 1.5
    EXPECT_EQ(prizes.back().Type(), RewardType::Cash);
    // The chest's face shows its cash prize, not the first one.
    ASSERT_NE(GiftBoxPrizes::Headline(prizes), nullptr);
    EXPECT_EQ(GiftBoxPrizes::Headline(prizes)->Type(), RewardType::Cash);
  }
}

TEST_F(GiftBoxSheetTest, TheFirstVisitInPackBGivesChestZeroTheSecondRowAsLargeCash) {
  for (int round = 0; round < 20; ++round) {
    const auto first = GiftBoxPrizes::FillChest(0, rows_, PlayerWithKeys(0, true, 1));
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[1].Record, rows_[1]);
    EXPECT_GE(first[1].Num, 9000);
    EXPECT_LE(first[1].Num, 11000);
  }
  // Another chest, a later visit or pack A keep the table's own amount.
  struct Case {
    int chest;
    bool packB;
    int visits;
  };
  for (const Case c : {Case{1, true, 1}, Case{0, true, 2}, Case{0, false, 1}}) {
    SCOPED_TRACE(std::to_string(c.chest) + (c.packB ? " B " : " A ") + std::to_string(c.visits));
    const auto prizes = GiftBoxPrizes::FillChest(c.chest, rows_, PlayerWithKeys(0, c.packB, c.visits));
    ASSERT_EQ(prizes.size(), 3u);
    EXPECT_EQ(prizes[1].Num, 1);
  }
}

}  // namespace
