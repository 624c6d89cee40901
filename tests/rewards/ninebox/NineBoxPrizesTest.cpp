// The nine chests' prize rules on the shipped table: the gold schedule of a
// visit, black boxes against the schedule, limits, the first chest's cash and
// the rows each pack keeps.

#include <gtest/gtest.h>

#include <map>

#include "data/DrawRewardRecords.h"
#include "engine/random/Random.h"
#include "rewards/RewardTables.h"
#include "rewards/ninebox/NineBoxPrizes.h"

namespace {

constexpr const char* kChestRulesSheet = "DrawReward_DrawBox_Sheet";

bool ChestKindsAll(RewardType) { return true; }
bool ChestKindsPackA(RewardType type) { return type == RewardType::Gold || type == RewardType::Cash; }
int ChestNoBalance(RewardType) { return 0; }

// The prizes of one visit of nine chests; `firstChest` is the lifetime
// number of its first chest.
std::vector<const DrawBox_Record*> ChestVisit(const NineBoxPrizes& prizes, int firstChest, engine::Random& random,
                                         const PrizeDraw::Balance& balance = ChestNoBalance) {
  std::vector<const DrawBox_Record*> drawn;
  int gold = 0;
  for (int n = 0; n < 9; ++n) {
    const DrawBox_Record* row = prizes.Draw(n, gold, firstChest + n, balance, random);
    EXPECT_NE(row, nullptr);
    if (!row) break;
    if (row->Name() == "Gold") ++gold;
    drawn.push_back(row);
  }
  return drawn;
}

int ChestGoldIn(const std::vector<const DrawBox_Record*>& visit, size_t from, size_t to) {
  int gold = 0;
  for (size_t i = from; i < to && i < visit.size(); ++i) gold += visit[i]->Name() == "Gold";
  return gold;
}

TEST(NineBoxPrizesTest, ChestsOneToThreeHoldTwoGoldAndFourToSixOne) {
  RewardTables tables;
  const NineBoxPrizes prizes(tables.Rows<DrawBox_Record>(), &ChestKindsAll);
  engine::Random random(21);
  for (int visit = 0; visit < 300; ++visit) {
    // The player's very first visit (chest 1 is a black box) and later ones.
    const int firstChest = visit == 0 ? 1 : 2 + 9 * visit;
    const std::vector<const DrawBox_Record*> drawn = ChestVisit(prizes, firstChest, random);
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(ChestGoldIn(drawn, 0, 3), 2) << "visit " << visit;
    EXPECT_EQ(ChestGoldIn(drawn, 3, 6), 1) << "visit " << visit;
  }
}

TEST(NineBoxPrizesTest, ABlackBoxBeatsAScheduledGoldDrawButNotAForcedOne) {
  RewardTables tables;
  const NineBoxPrizes prizes(tables.Rows<DrawBox_Record>(), &ChestKindsAll);
  engine::Random random(3);
  // Chest 1 of a visit may be gold (a draw with gold): the cash row's black box wins it.
  EXPECT_EQ(prizes.Schedule(0, 0), NineBoxPrizes::Kind::WithGold);
  EXPECT_EQ(prizes.Draw(0, 0, 1, ChestNoBalance, random)->Id(), 4);
  // Chest 2 after a non-gold chest 1 must be gold: forced, black boxes play no part.
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell(kChestRulesSheet, "5", "BlackBox", "2");
  RewardTables edited(sheets);
  const NineBoxPrizes blackBoxed(edited.Rows<DrawBox_Record>(), &ChestKindsAll);
  EXPECT_EQ(blackBoxed.Schedule(1, 0), NineBoxPrizes::Kind::ForcedGold);
  EXPECT_EQ(blackBoxed.Draw(1, 0, 2, ChestNoBalance, random)->Name(), "Gold");
  // Once the goal is met the draw leaves gold out.
  EXPECT_EQ(blackBoxed.Schedule(2, 2), NineBoxPrizes::Kind::WithoutGold);
  for (int i = 0; i < 200; ++i) EXPECT_NE(blackBoxed.Draw(2, 2, 50, ChestNoBalance, random)->Name(), "Gold");
}

TEST(NineBoxPrizesTest, ForcedGoldSkipsALimitedGoldRowAndRandomDrawsSkipLimits) {
  RewardTables tables;
  const NineBoxPrizes prizes(tables.Rows<DrawBox_Record>(), &ChestKindsAll);
  // Gold Id 3 has Limit 200 000 and comes first when the others are limited too.
  SheetSet sheets = SheetSet::Shipped();
  sheets.SetCell(kChestRulesSheet, "1", "Limit", "1000");
  sheets.SetCell(kChestRulesSheet, "2", "Limit", "1000");
  RewardTables edited(sheets);
  const NineBoxPrizes limited(edited.Rows<DrawBox_Record>(), &ChestKindsAll);
  const auto rich = [](RewardType type) { return type == RewardType::Gold ? 5000 : 0; };
  const auto richer = [](RewardType type) { return type == RewardType::Gold ? 300000 : 0; };
  EXPECT_EQ(limited.ForcedGold(rich)->Id(), 3);
  EXPECT_EQ(limited.ForcedGold(richer)->Id(), 3) << "every gold row limited: the last one";
  EXPECT_EQ(prizes.ForcedGold(ChestNoBalance)->Id(), 1);

  // CashCard (Id 7, Limit 30) never comes while the player holds 30 of them.
  const auto cards = [](RewardType type) { return type == RewardType::CashCard ? 30 : 0; };
  engine::Random random(8);
  std::map<int, int> wins;
  for (int i = 0; i < 3000; ++i) ++wins[prizes.RandomDraw(true, 100, cards, random)->Id()];
  EXPECT_EQ(wins.count(7), 0u);
  EXPECT_GT(wins[1], 0);
  EXPECT_GT(wins[8], 0);
}

TEST(NineBoxPrizesTest, TheFirstChestEverPaysItsCashFromTheFirstChestRange) {
  RewardTables tables;
  const NineBoxPrizes prizes(tables.Rows<DrawBox_Record>(), &ChestKindsAll);
  const DrawBox_Record* cash = nullptr;
  const DrawBox_Record* fixedCash = nullptr;
  for (const DrawBox_Record* row : prizes.OtherRows()) {
    if (row->Id() == 4) cash = row;
    if (row->Id() == 8) fixedCash = row;
  }
  ASSERT_TRUE(cash && fixedCash);
  engine::Random random(2);
  for (int i = 0; i < 300; ++i) {
    const int first = NineBoxPrizes::Amount(*fixedCash, 1, random);
    EXPECT_GE(first, 2200);
    EXPECT_LE(first, 2600);
  }
  EXPECT_EQ(NineBoxPrizes::Amount(*fixedCash, 2, random), 300);
  EXPECT_GT(NineBoxPrizes::Amount(*cash, 2, random), 0) << "Num -1 is drawn by balance tier";
}

TEST(NineBoxPrizesTest, EachPackKeepsTheKindsItShows) {
  RewardTables tables;
  const NineBoxPrizes packA(tables.Rows<DrawBox_Record>(), &ChestKindsPackA);
  std::vector<int> ids;
  for (const DrawBox_Record* row : packA.Rows()) ids.push_back(row->Id());
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 8}));
  EXPECT_EQ(packA.GoldRows().size(), 3u);
  EXPECT_EQ(packA.OtherRows().size(), 2u);
  const NineBoxPrizes packB(tables.Rows<DrawBox_Record>(), &ChestKindsAll);
  EXPECT_EQ(packB.Rows().size(), 8u);
}

}  // namespace
