// Crediting the rested reels: which decorations pay at once, when cash is
// credited, and the gift-box gems of early and later spins.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/EEDataManager.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/IRewardFlight.h"
#include "player/PlayerDataManager.h"
#include "slot/DecorationCredit.h"
#include "slot/SlotSymbol.h"

namespace {

// The tests lay out a five-by-three grid of tiles by hand, decorate some of them and run
// DecorationCredit::Credit for a chosen spin number. Its outcome is read in three places: the
// returned SpinCredit, the player data, and the cash flights that CountingFlight records in place
// of the real animation. The fixture wires the sheet tables, the player data and the flight into
// process-wide singletons, so it has to undo that wiring after each test.
class CountingFlight : public IRewardFlight {
 public:
  void FlyReward(RewardType reward, int count, engine::Vec3) override {
    if (reward == RewardType::Cash) cashFlights.push_back(count);
  }
  std::vector<int> cashFlights;
};

class DecorationCreditTest : public engine::testing::EngineTest {
 protected:
  DecorationCreditTest()
      : mTables(SheetDirectoryLoader(std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets")) {
    {
      // The capture lives only for this block, so it swallows the loader's messages and logging is
      // back to normal for the test itself.
      engine::LogCapture quiet;
      mTables.Load();
    }
    GameUtil::SetDataManager(&mTables);
    PlayerDataManager::ResetForTests();
    PlayerDataManager::Instance().LoadData();
    PlayerDataManager::Instance().SetRewardFlight(&mFlight);
    mGrid.resize(5);
    for (int reel = 0; reel < 5; ++reel)
      for (int row = 0; row < 3; ++row) mGrid[reel][row] = &scene().CreateObject("Tile").AddComponent<SlotSymbol>();
  }
  // This body runs before the members are destroyed, so the singletons let go of mFlight and
  // mTables while both still exist.
  ~DecorationCreditTest() override {
    PlayerDataManager::Instance().SetRewardFlight(nullptr);
    PlayerDataManager::ResetForTests();
    GameUtil::SetDataManager(nullptr);
  }

  GameData& Data() { return *PlayerDataManager::Instance().Data(); }
  void Decorate(int reel, int row, RewardType type) { mGrid[reel][row]->RewardType = type; }

  EEDataManager mTables;
  CountingFlight mFlight;
  // Indexed [reel][row]; the pointers are borrowed from components that the scene's objects own.
  CellGrid mGrid;
};

TEST_F(DecorationCreditTest, CashIsCreditedOnlyFromASingleCashTile) {
  for (int tiles = 1; tiles <= 5; ++tiles) {
    SCOPED_TRACE(std::to_string(tiles) + " cash tiles");
    mFlight.cashFlights.clear();
    for (auto& reel : mGrid)
      for (SlotSymbol* tile : reel) tile->RewardType = RewardType::Empty;
    for (int reel = 0; reel < tiles; ++reel) Decorate(reel, 0, RewardType::Cash);
    const int cashBefore = Data().Cash;
    const SpinCredit credit = DecorationCredit::Credit(25, Data(), mGrid);
    EXPECT_EQ(credit.cashTiles, tiles);
    // The amount is reported for every tile count, even when nothing reaches the balance: with two
    // to five tiles it is positive while Data().Cash stays put.
    EXPECT_GT(credit.cash, 0);
    if (tiles == 1) {
      EXPECT_EQ(mFlight.cashFlights, std::vector<int>{credit.cash});
      EXPECT_EQ(Data().Cash, cashBefore + credit.cash);
    } else {
      EXPECT_TRUE(mFlight.cashFlights.empty());
      EXPECT_EQ(Data().Cash, cashBefore);
    }
  }
}

TEST_F(DecorationCreditTest, ScriptedSpinsCarryTheirBigWinCashAndCountNoTile) {
  struct Case {
    int spin;
    int low;
    int high;
  };
  for (const Case& c : {Case{1, 39000, 41000}, Case{5, 7000, 9000}, Case{10, 7000, 9000}, Case{3, 2200, 2600}}) {
    SCOPED_TRACE("spin " + std::to_string(c.spin));
    mFlight.cashFlights.clear();
    for (int reel = 1; reel < 4; ++reel) Decorate(reel, 1, RewardType::Cash);
    const SpinCredit credit = DecorationCredit::Credit(c.spin, Data(), mGrid);
    EXPECT_GE(credit.cash, c.low);
    EXPECT_LE(credit.cash, c.high);
    // Three cash tiles lie on the grid in every case, yet spins 1, 5 and 10 report none of them;
    // spin 3 counts all three.
    EXPECT_EQ(credit.cashTiles, c.spin == 3 ? 3 : 0);
    EXPECT_TRUE(mFlight.cashFlights.empty());
  }
}

TEST_F(DecorationCreditTest, OtherDecorationsPayAtOnce) {
  Decorate(0, 0, RewardType::Diamond);
  Decorate(1, 0, RewardType::Diamond);
  Decorate(2, 2, RewardType::Amazon);
  Decorate(3, 1, RewardType::Key);
  const int amazonBefore = Data().Amazon;
  const int keysBefore = Data().Key;
  const SpinCredit credit = DecorationCredit::Credit(25, Data(), mGrid);
  EXPECT_EQ(Data().WheelDiamond, 2) << "one diamond a tile";
  EXPECT_GT(credit.amazon, 0);
  EXPECT_EQ(Data().Amazon, amazonBefore + credit.amazon);
  EXPECT_EQ(Data().Key, keysBefore + 1);
  EXPECT_EQ(credit.cash, 0);
}

TEST_F(DecorationCreditTest, GemsOfEarlySpinsFillTheGaugeAndLaterTilesPayTheirOwn) {
  mGrid[0][0]->RewardGem = 1;
  mGrid[2][1]->RewardGem = 2;
  mGrid[4][2]->RewardGem = 1;
  mGrid[4][1]->RewardGem = 2;
  Decorate(4, 1, RewardType::Diamond);  // a decorated tile pays its decoration, not its gems
  Data().GiftBoxGem = 20;
  // The divisor stays 3 while the gauge grows from tile to tile, so the shares shrink and the
  // total stops at 33, short of 40.
  DecorationCredit::Credit(4, Data(), mGrid);
  // Spin 4 wants 40: (40-20)/3 = 6, then (40-26)/3 = 4, then (40-30)/3 = 3.
  EXPECT_EQ(Data().GiftBoxGem, 33);

  Data().GiftBoxGem = 50;
  DecorationCredit::Credit(12, Data(), mGrid);
  // 50 + 1 + 2 + 1 = 54; the decorated tile's 2 gems would have made it 56.
  EXPECT_EQ(Data().GiftBoxGem, 54) << "each tile's own gems from spin 11 on";
}

}  // namespace
