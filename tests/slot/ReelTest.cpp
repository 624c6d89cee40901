// Reels: the strip, the tiles, the cells, the spin motion with its recycling
// of tiles, stop positions and decorations; and the shipped machine layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ReelFixture.h"
#include "data/GameplayRecords.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "slot/SlotComponents.h"

namespace {

using slot_testing::SlotTest;

// These tests turn single reels of a built machine and check them from the outside: the order of
// the strip, the heights of the tiles, the tiles that the cells name and the time at which the
// reel comes to rest. Time passes only when a test runs frames, so what SpinTo does at once can be
// checked before anything moves. Most tests build the machine and its tiles first, start a spin
// with a callback that sets a local flag, and run frames until the flag is set.
class ReelTest : public SlotTest {
 protected:
  // Spins one reel and runs frames until it rests; false if it never does.
  bool SpinAndRest(SlotGroupBehavior& reel, int stopIndex, float delay = 0) {
    bool rested = false;
    reel.SpinTo(stopIndex, delay, [&] { rested = true; });
    // The allowance of five seconds on top of the delay leaves room for the run and its settling,
    // which together take 3.15 seconds.
    return RunUntil([&] { return rested; }, delay + 5.f);
  }

  // This height falls while the reel spins, since the tiles travel down with their container. A
  // drop of 160 units is one tile, so a difference of two heights divided by 160 counts the tiles
  // scrolled.
  static float Height(const SlotGroupBehavior& reel) { return reel.Container()->localPosition().y; }

  static std::string ShownAddress(const SlotSymbol& tile) { return tile.GetIconImage()->spriteAddress(); }
};

TEST_F(ReelTest, ShippedMachineHasFiveReelsOfThreeCellsAndNinePayLines) {
  // Capturing starts before the machine is built, so errors raised while the template loads count
  // as well. The same capture is read again at the end of the test, after the symbol pictures have
  // been loaded.
  engine::LogCapture log;
  engine::GameObject& machine = BuildMachine(true);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u) << (log.Lines().empty() ? "" : log.Lines()[0].text);

  ASSERT_TRUE(machine.Find("Mask"));
  EXPECT_FALSE(machine.Find("Mask")->activeSelf()) << "the dimming layer shows only during the win show";
  EXPECT_TRUE(machine.Find("LightBg"));

  // The start value lies far left of the machine, so the first reel passes the comparison without
  // a special case. The row loop does the same with a height far above the cells.
  float previousX = -1e9f;
  for (int index = 1; index <= 5; ++index) {
    SlotGroupBehavior& reel = Reel(index);
    EXPECT_EQ(reel.Index, index);
    EXPECT_GT(reel.transform().position().x, previousX) << "reels run left to right";
    previousX = reel.transform().position().x;
    ASSERT_TRUE(reel.Container());
    float previousY = 1e9f;
    for (int row = 0; row < 3; ++row) {
      ASSERT_TRUE(reel.Cell(row)) << "reel " << index << " row " << row;
      EXPECT_EQ(reel.Cell(row)->Index, row);
      EXPECT_LT(reel.Cell(row)->transform().position().y, previousY) << "cells run top to bottom";
      previousY = reel.Cell(row)->transform().position().y;
    }
  }

  LinesController* lines = machine.Find("Lines")->GetComponent<LinesController>();
  ASSERT_TRUE(lines);
  const std::vector<LineBehavior*> all = lines->GetLines();
  ASSERT_GE(all.size(), 9u);
  // Each pay line is reduced to its five row numbers, from the leftmost reel to the rightmost; the
  // middle row is 1, 1, 1, 1, 1. Inserting a list that the set already holds reports false, which
  // exposes two lines of the same shape.
  std::set<std::vector<int>> shapes;
  for (size_t n = 0; n < all.size(); ++n) {
    std::vector<int> rows;
    for (int reel = 0; reel < 5; ++reel) {
      RayCaster* cell = all[n]->Cell(reel);
      ASSERT_TRUE(cell) << "line " << n + 1 << " reel " << reel + 1;
      // Climbing from the cell to the reel that owns it catches a line whose cells are wired to
      // the wrong reel, which the row number alone would not show.
      EXPECT_EQ(&cell->gameObject().GetComponentInParent<SlotGroupBehavior>()->gameObject(),
                &Reel(reel + 1).gameObject())
          << "line " << n + 1 << " passes reel " << reel + 1 << " in its place";
      rows.push_back(cell->Index);
    }
    EXPECT_TRUE(shapes.insert(rows).second) << "line " << n + 1 << " repeats another line";
  }
  for (int reel = 0; reel < 5; ++reel)
    EXPECT_EQ(all.front()->Cell(reel), Reel(reel + 1).Cell(1)) << "the first line is the middle row";

  // The machine's symbol pictures, ids 1 to 11 in order, are in the game's atlases.
  auto shipped = engine_.assets().LoadTemplate("SlotMachine");
  // BuildMachine takes the SlotController out of the machine it builds, so the list of pictures
  // has to come from the template's own data. The pointer leads into that data and is valid only
  // while the loaded template is held.
  const nlohmann::json* icons = nullptr;
  for (const auto& component : shipped->root["components"])
    if (component["type"] == "SlotController") icons = &component["slotIcons"];
  ASSERT_TRUE(icons);
  ASSERT_EQ(icons->size(), 11u);
  for (const auto& address : *icons)
    EXPECT_TRUE(engine_.assets().LoadSprite(address.get<std::string>())) << address;
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

// Both lists are sorted before they are compared, so the test checks that each item occurs as
// often as in the row, whatever the order. The two checks for a different order rest on the seeded
// generator, which gives the same deals on each run.
TEST_F(ReelTest, StripIsAFreshPermutationOfTheReelsRow) {
  BuildMachine();
  const auto* row = Tables().GetRecord<SlotGroups_Record>(1);
  ASSERT_TRUE(row);
  std::vector<int> items = row->Items();
  std::sort(items.begin(), items.end());

  SlotGroupBehavior& reel = Reel(1);
  std::vector<int> dealt = reel.symbOrder;
  EXPECT_NE(dealt, row->Items()) << "dealt in a random order, not the row's";
  std::sort(dealt.begin(), dealt.end());
  EXPECT_EQ(dealt, items) << "every item of the row exactly once";

  // A copy is needed here, because CreateStrip replaces the contents of the reel's own list.
  const std::vector<int> first = reel.symbOrder;
  reel.CreateStrip();
  EXPECT_EQ(reel.symbOrder.size(), items.size()) << "dealing again replaces the strip";
  EXPECT_NE(reel.symbOrder, first) << "every deal is a new order";
}

TEST_F(ReelTest, ReelWithoutItsRowHasAnEmptyStripAndSaysSo) {
  // The tables must be in place before the machine is built, because the reels deal their strips
  // when they wake. Only reel 1 gets a row here, so reel 2 wakes without one.
  UseTables(slot_testing::SlotGroupsSheet({slot_testing::FullStrip(1)}),
            slot_testing::SlotRewardSheet(slot_testing::DefaultRewardRows()));
  engine::LogCapture log;
  BuildMachine();
  EXPECT_TRUE(Reel(2).symbOrder.empty());
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Reel 2: no SlotGroups row"));
  EXPECT_EQ(Reel(2).GetStopIndex(1), -1);
}

// Tile i shows strip position i and sits 160 * i above the container's origin, so the strip reads
// from the bottom up while the cells are numbered from the top down. That is why the tile behind a
// cell is found as 2 - row: the top cell, row 0, has tile 2 and the bottom cell, row 2, has tile
// 0.
TEST_F(ReelTest, TilesDealTheStripUpwardFromTheBottomCell) {
  BuildMachineWithTiles();
  for (int index = 1; index <= 5; ++index) {
    SlotGroupBehavior& reel = Reel(index);
    ASSERT_EQ(reel.tileCount, 30);
    engine::GameObject& container = reel.Container()->gameObject();
    EXPECT_EQ(container.name(), "Reel(Reel" + std::to_string(index) + ")");
    ASSERT_EQ(container.ChildCount(), 30u);
    for (int i = 0; i < 30; ++i) {
      SlotSymbol* tile = reel.Tile(i);
      ASSERT_TRUE(tile);
      char name[32];
      std::snprintf(name, sizeof name, "SlotSymbol: %02d", i);
      EXPECT_EQ(tile->gameObject().name(), name);
      EXPECT_FLOAT_EQ(tile->transform().localPosition().y, 160.f * i);
      EXPECT_EQ(tile->IconID, reel.symbOrder[i]);
      EXPECT_EQ(ShownAddress(*tile), "Slot/" + std::to_string(tile->IconID));
      // The expected numbers come from the fixture's reward rows: id 9 has one gem, the wild 11
      // has two and the rest have none.
      EXPECT_EQ(tile->RewardGem, tile->IconID == 9 ? 1 : tile->IconID == 11 ? 2 : 0) << "GemNum of the symbol";
      EXPECT_EQ(tile->FirstRow, index == 1);
      EXPECT_EQ(tile->RewardType, RewardType::Empty);
    }
    // Before the first spin the cells are empty, and the container's start
    // puts tiles 0, 1 and 2 behind the bottom, middle and top cells.
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(reel.CellSymbol(row), nullptr);
      const engine::Vec3 cell = reel.Cell(row)->transform().position();
      const engine::Vec3 tile = reel.Tile(2 - row)->transform().position();
      EXPECT_NEAR(cell.x, tile.x, 0.01f);
      EXPECT_NEAR(cell.y, tile.y, 0.01f);
    }
  }
}

// With twelve items for thirty tiles the strip is dealt two and a half times: tile 12 shows
// position 0 again and tile 29 shows position 5. The reel's next counter is not wrapped with it
// and ends at 30, the number of tiles dealt.
TEST_F(ReelTest, ShortStripRepeatsFromItsStart) {
  std::vector<std::string> strips{"1\t1|2|3|4|5|6|7|8|9|10|11|1"};
  for (int reel = 2; reel <= 5; ++reel) strips.push_back(slot_testing::FullStrip(reel));
  UseTables(slot_testing::SlotGroupsSheet(strips), slot_testing::SlotRewardSheet(slot_testing::DefaultRewardRows()));
  BuildMachineWithTiles();
  SlotGroupBehavior& reel = Reel(1);
  ASSERT_EQ(reel.symbOrder.size(), 12u);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(reel.Tile(i)->IconID, reel.symbOrder[i % 12]) << "tile " << i;
  EXPECT_EQ(reel.next, 30);
}

TEST_F(ReelTest, StopPositionIsUniformAmongThePositionsOfTheSymbol) {
  BuildMachine();
  SlotGroupBehavior& reel = Reel(3);
  std::map<int, int> hits;
  // Four positions share 4000 draws, so about 1000 fall on each. The standard deviation of such a
  // count is about 27, which makes the tolerance of 150 wide enough for chance but too narrow for
  // a draw that favours one position.
  for (int draw = 0; draw < 4000; ++draw) {
    const int p = reel.GetStopIndex(1);
    ASSERT_GE(p, 0);
    ASSERT_EQ(reel.symbOrder[p], 1);
    ++hits[p];
  }
  ASSERT_EQ(hits.size(), 4u) << "symbol 1 sits on four positions of the strip; every one is drawn";
  for (const auto& [position, count] : hits) EXPECT_NEAR(count, 1000, 150) << "position " << position;

  engine::LogCapture log;
  EXPECT_EQ(reel.GetStopIndex(12), -1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "has no symbol 12"));
}

// Where a spin ends and how far it runs: three whole turns plus the way from
// the resting tile to the new one, 1 to 30 tiles, never none.
TEST_F(ReelTest, SpinToScrollsThreeTurnsPlusTheWayToTheStop) {
  struct Case {
    int restingTile;  // the bottom tile before the spin
    int stopIndex;
    int bottomTile;
    int tilesScrolled;
    const char* why;
  };
  // A stop names the strip position of the middle cell, so the bottom tile is the stop less one,
  // wrapped to 0 to 29. The way is the bottom tile less the resting tile, wrapped likewise, with 0
  // counted as 30, and three turns add 90. From tile 12 to stop 30 the bottom tile is 29, the way
  // is 17 and the sum is 107.
  const Case cases[] = {
      {0, 5, 4, 94, "a plain stop: four tiles on"},
      {0, 1, 0, 120, "the resting tile again costs a whole extra turn"},
      {0, 0, 29, 119, "stop 0 brings the last tile to the bottom row"},
      {0, -1, 28, 118, "stop -1 brings the last but one"},
      {29, 0, 29, 120, "the resting last tile again, asked through stop 0: still a whole extra turn"},
      {29, -1, 28, 119, "one tile short of a whole turn from the last tile"},
      {12, 30, 29, 107, "a stop past the end of the strip wraps round"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A new machine for each case puts tile 0 back at the bottom; otherwise the resting tile would
    // depend on the case before.
    scene().Clear();
    BuildMachineWithTiles();
    SlotGroupBehavior& reel = Reel(2);
    if (c.restingTile != 0) {
      // Stop n leaves tile n - 1 at the bottom, hence the added one. Resting tile 0 needs no spin,
      // as a newly built reel already stands there.
      ASSERT_TRUE(SpinAndRest(reel, c.restingTile + 1));
    }
    ASSERT_EQ(reel.mSelectIndex, c.restingTile);

    const float before = Height(reel);
    bool rested = false;
    reel.SpinTo(c.stopIndex, 0, [&] { rested = true; });
    // The cells hold the final tiles at once, before anything moves.
    EXPECT_EQ(reel.CellSymbol(2), reel.Tile(c.bottomTile));
    // The ring closes here: with tile 29 at the bottom, the middle cell holds tile 0 and the top
    // cell tile 1.
    EXPECT_EQ(reel.CellSymbol(1), reel.Tile((c.bottomTile + 1) % 30));
    EXPECT_EQ(reel.CellSymbol(0), reel.Tile((c.bottomTile + 2) % 30));
    EXPECT_FLOAT_EQ(Height(reel), before);

    ASSERT_TRUE(RunUntil([&] { return rested; }, 5.f));
    EXPECT_EQ(reel.mSelectIndex, c.bottomTile);
    EXPECT_FLOAT_EQ((before - Height(reel)) / 160.f, static_cast<float>(c.tilesScrolled));
    EXPECT_EQ(reel.CellSymbol(2), reel.Tile(c.bottomTile));
    // The tiles the cells name are the ones the player sees behind them.
    for (int row = 0; row < 3; ++row) {
      // World positions are compared because the cell and the tile hang under different parents,
      // and only the tile's parent has moved.
      const engine::Vec3 cell = reel.Cell(row)->transform().position();
      const engine::Vec3 tile = reel.CellSymbol(row)->transform().position();
      EXPECT_NEAR(cell.y, tile.y, 0.01f) << "row " << row;
    }
    EXPECT_EQ(reel.Container()->gameObject().ChildCount(), 30u) << "no tile made or lost";
  }
}

TEST_F(ReelTest, RecyclingKeepsTheRingInOrderAndNeverFarBelowTheCells) {
  BuildMachineWithTiles();
  SlotGroupBehavior& reel = Reel(4);
  for (int spin = 0; spin < 3; ++spin) {
    bool rested = false;
    // The three spins stop at 3, 14 and 25 on the same reel, so the later ones start from a ring
    // that has already been recycled and no longer begins at tile 0.
    reel.SpinTo(spin * 11 + 3, 0, [&] { rested = true; });
    float lowestSeen = 0;
    for (int frame = 0; frame < 400 && !rested; ++frame) {
      engine_.RunFrame(kFrame);
      const float y = Height(reel);
      // A tile's own position changes only when it is recycled; adding the container's height
      // gives the place where it appears on the reel.
      for (int i = 0; i < 30; ++i)
        lowestSeen = std::min(lowestSeen, reel.Tile(i)->transform().localPosition().y + y);
    }
    ASSERT_TRUE(rested);
    EXPECT_GE(lowestSeen, -5 * 160.f) << "a tile more than five heights below the origin goes to the top";
    // The ring in order from its lowest tile, one tile height apart.
    const float lowest = reel.Tile(reel.mCurCheckIndex)->transform().localPosition().y;
    // mCurCheckIndex is the tile now lowest in the ring, so counting on from it with a wrap at 30
    // must climb by exactly 160 a step. The thirtieth step up, lowest + 4800, is the free place
    // that mCurPosY has to name.
    for (int j = 0; j < 30; ++j) {
      const SlotSymbol* tile = reel.Tile((reel.mCurCheckIndex + j) % 30);
      EXPECT_FLOAT_EQ(tile->transform().localPosition().y, lowest + 160.f * j) << "spin " << spin << " step " << j;
    }
    EXPECT_FLOAT_EQ(reel.mCurPosY, lowest + 160.f * 30) << "the next recycled tile goes on top of the ring";
  }
}

// The spin moves its container through a faster path than SetPosition; a
// twin reel moved frame by frame through SetPosition to the same heights
// must end every frame with exactly the same container and tiles, for
// containers placed off the reel's centre too.
TEST_F(ReelTest, SpinMovesContainerAndTilesExactlyAsSetPosition) {
  // Neither 0.1 nor -37.3 has an exact binary form, so a path that rounds differently from
  // SetPosition shows up in the exact comparisons below.
  const float sides[] = {0.f, 0.1f, -37.3f};
  for (float side : sides) {
    SCOPED_TRACE(side);
    scene().Clear();
    BuildMachineWithTiles();
    SlotGroupBehavior& spun = Reel(2);
    SlotGroupBehavior& twin = Reel(3);
    // Both reels get the same sideways offset and keep their own start height. Their strips
    // differ, but only positions are compared, so that does not matter.
    for (SlotGroupBehavior* reel : {&spun, &twin}) {
      engine::RectTransform& box = *reel->Container();
      box.SetLocalPosition({side, box.localPosition().y, 0});
    }
    auto same = [&](const char* when) {
      SCOPED_TRACE(when);
      const engine::Vec2 a = spun.Container()->anchoredPosition(), b = twin.Container()->anchoredPosition();
      ASSERT_EQ(a.x, b.x);
      ASSERT_EQ(a.y, b.y);
      ASSERT_EQ(spun.mCurCheckIndex, twin.mCurCheckIndex);
      ASSERT_EQ(spun.mCurPosY, twin.mCurPosY);
      for (int i = 0; i < 30; ++i) {
        const engine::Vec2 p = spun.Tile(i)->transform().anchoredPosition();
        const engine::Vec2 q = twin.Tile(i)->transform().anchoredPosition();
        ASSERT_EQ(p.x, q.x) << "tile " << i;
        ASSERT_EQ(p.y, q.y) << "tile " << i;
      }
    };
    for (int spin = 0; spin < 2; ++spin) {
      bool rested = false;
      spun.SpinTo(spin * 13 + 7, 0.1f, [&] { rested = true; });
      for (int frame = 0; frame < 400 && !rested; ++frame) {
        engine_.RunFrame(kFrame);
        // The twin has no spin of its own. It is moved after the frame, when the spinning reel has
        // its new height, so both have reached the same point before they are compared.
        twin.SetPosition(Height(spun));
        same("while spinning");
      }
      ASSERT_TRUE(rested);
      same("at rest");
    }
  }
}

// IsSpinning follows the spin from SpinTo until the tween service lets it
// go: its end, a kill of every tween, or a next spin started from the rest
// callback (the old spin's end must not end the new one).
TEST_F(ReelTest, IsSpinningFromSpinToUntilTheSpinIsGone) {
  BuildMachineWithTiles();
  SlotGroupBehavior& reel = Reel(1);
  EXPECT_FALSE(reel.IsSpinning());

  bool rested = false;
  reel.SpinTo(9, 0.2f, [&] {
    EXPECT_TRUE(reel.IsSpinning()) << "still spinning while it tells it rested";
    rested = true;
  });
  EXPECT_TRUE(reel.IsSpinning()) << "spinning from the call, delay included";
  ASSERT_TRUE(RunUntil([&] { return rested; }, 5.f));
  EXPECT_FALSE(reel.IsSpinning());

  reel.SpinTo(4, 0, {});
  engine_.RunFrame(kFrame);
  ASSERT_TRUE(reel.IsSpinning());
  engine_.tweens().KillAll();
  EXPECT_FALSE(reel.IsSpinning()) << "a killed spin is over";

  // The second spin starts inside the first one's rest callback, while the first still counts as
  // running. When the first is then let go, it must clear only its own state.
  int rests = 0;
  reel.SpinTo(12, 0, [&] {
    ++rests;
    reel.SpinTo(20, 0, [&] { ++rests; });
  });
  ASSERT_TRUE(RunUntil([&] { return rests == 1; }, 5.f));
  // The extra frame gives the finished spin time to go, so the check that follows sees the second
  // spin alone.
  engine_.RunFrame(kFrame);
  EXPECT_TRUE(reel.IsSpinning()) << "the second spin runs on";
  ASSERT_TRUE(RunUntil([&] { return rests == 2; }, 5.f));
  engine_.RunFrame(kFrame);
  EXPECT_FALSE(reel.IsSpinning());
}

TEST_F(ReelTest, FiveReelsStartedATenthApartRestAfter355Seconds) {
  BuildMachineWithTiles();
  std::vector<double> restedAt(5, -1);
  std::vector<float> targets(5), lowest(5, 1e9f);
  const double start = engine_.time().time();
  for (int i = 0; i < 5; ++i) {
    SlotGroupBehavior& reel = Reel(i + 1);
    const int a = 7 + i;  // tiles past the resting one
    // The first reel goes 7 tiles past its resting one and the fifth goes 11. With three turns
    // added that is 97 and 101 tiles, or 15520 and 16160 units down. The stop passed to SpinTo is
    // one higher than the tile that ends at the bottom.
    targets[i] = Height(reel) - 160.f * (a + 90);
    // The index is captured by value, since the callback runs long after the loop has moved on.
    reel.SpinTo(a + 1, 0.1f * i, [&, i] { restedAt[i] = engine_.time().time() - start; });
  }
  ASSERT_TRUE(RunUntil(
      [&] {
        // RunUntil asks its condition once before each frame, which makes it the place to sample
        // the heights. The last reel to start is also the last to rest, so its time ends the wait.
        for (int i = 0; i < 5; ++i) lowest[i] = std::min(lowest[i], Height(Reel(i + 1)));
        return restedAt[4] >= 0;
      },
      5.f));
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("reel " + std::to_string(i + 1));
    // A callback can only fire on a frame, so the time may be off by about a frame from the exact
    // sum; for the fifth reel that sum is 0.4 + 3.15 = 3.55.
    EXPECT_NEAR(restedAt[i], 0.1 * i + 3.15, 1.5 * kFrame) << "start delay, 3 s run, 0.15 s settle";
    EXPECT_FLOAT_EQ(Height(Reel(i + 1)), targets[i]);
    EXPECT_LT(lowest[i], targets[i] - 1.f) << "the reel runs past its stop and settles back";
    EXPECT_GE(lowest[i], targets[i] - 30.01f) << "by 30 units at most";
  }
  EXPECT_NEAR(restedAt[4], 3.55, 1.5 * kFrame) << "the last reel rests 3.55 s after the first started";
}

TEST_F(ReelTest, StartDelayHoldsTheReelStillAndTheRunEasesIn) {
  BuildMachineWithTiles();
  SlotGroupBehavior& reel = Reel(1);
  const float start = Height(reel);
  const float target = start - 160.f * (5 + 90);
  reel.SpinTo(6, 0.5f, nullptr);
  // A condition that never holds turns RunUntil into a plain wait. It may run a frame more than
  // asked, about 0.47 seconds here, which still lies within the delay of 0.5.
  RunUntil([] { return false; }, 0.45f);
  EXPECT_FLOAT_EQ(Height(reel), start) << "nothing moves during the start delay";
  RunUntil([] { return false; }, 1.55f);  // half-way through the run
  // The run aims 30 units past the stop before the reel settles back, so the share is taken of
  // that longer way: 95 * 160 + 30 = 15230 units. Ease-in sine gives 1 - cos(45°), about 0.29, at
  // half time.
  const float share = (start - Height(reel)) / (start - (target - 30));
  EXPECT_GT(share, 0.2f);
  EXPECT_LT(share, 0.4f) << "ease-in sine: about 29 % of the way after half the time";
}

TEST_F(ReelTest, DecorationsShowOneAndAHalfRealSecondsAfterTheStartDelay) {
  BuildMachineWithTiles();
  engine_.time().SetTimeScale(0.5f);  // the decoration keeps to real time, the reel does not
  SlotGroupBehavior& reel = Reel(3);
  bool rested = false;
  reel.SpinTo(10, 0.2f, [&] { rested = true; });
  // The cells name their final tiles only once SpinTo has been called, so the decoration is set
  // after the call. It still comes in time, as the pictures change later.
  SlotSymbol* middle = reel.CellSymbol(1);
  middle->RewardType = RewardType::Cash;
  const std::string own = ShownAddress(*middle);

  // The two waits fall on either side of 1.7 real seconds. At half speed the reel has then lived
  // through less than one of its own seconds, far from the 3.35 it needs to rest.
  RunUntil([] { return false; }, 1.65f);
  EXPECT_EQ(ShownAddress(*middle), own) << "not before 0.2 + 1.5 real seconds";
  RunUntil([] { return false; }, 0.1f);
  EXPECT_EQ(ShownAddress(*middle), "Menu/slot_Cash_A");
  EXPECT_EQ(ShownAddress(*reel.CellSymbol(0)), "Slot/" + std::to_string(reel.CellSymbol(0)->IconID))
      << "an undecorated cell shows its own symbol";
  EXPECT_FALSE(rested) << "the reel is still running when its decorations appear";
  engine_.time().SetTimeScale(1);
}

TEST_F(ReelTest, DecorationPictureFollowsTheKindAndTheEdition) {
  BuildMachineWithTiles();
  struct Case {
    RewardType kind;
    bool packB;
    const char* picture;
  };
  const Case cases[] = {
      {RewardType::Cash, false, "Menu/slot_Cash_A"}, {RewardType::Cash, true, "Menu/slot_Cash"},
      {RewardType::Amazon, true, "Menu/slot_Amazon"}, {RewardType::Key, false, "Menu/slot_Key"},
      {RewardType::Diamond, true, "Menu/slot_Diamond"},
  };
  SlotSymbol& tile = *Reel(1).Tile(4);
  const std::string own = ShownAddress(tile);
  for (const Case& c : cases) {
    // Cash is shown in both editions on the same tile, so the edition has to be looked up when the
    // decoration is shown and not when the tile is built.
    SetPackB(c.packB);
    tile.RewardType = c.kind;
    tile.ShowDecoration();
    EXPECT_EQ(ShownAddress(tile), c.picture);
  }
  tile.RewardType = RewardType::Empty;
  tile.ShowDecoration();
  EXPECT_EQ(ShownAddress(tile), own);
}

TEST_F(ReelTest, NextSpinTakesTheDecorationKindButLeavesThePicture) {
  BuildMachineWithTiles();
  SlotGroupBehavior& reel = Reel(5);
  bool rested = false;
  reel.SpinTo(10, 0, [&] { rested = true; });
  SlotSymbol* decorated = reel.CellSymbol(1);
  decorated->RewardType = RewardType::Key;
  ASSERT_TRUE(RunUntil([&] { return rested; }, 5.f));
  ASSERT_EQ(ShownAddress(*decorated), "Menu/slot_Key");

  // Stop 10 had put tile 10 in the middle cell; stop 20 fills the cells with tiles 19 to 21, so
  // the decorated tile is no longer among them.
  reel.SpinTo(20, 0, nullptr);
  EXPECT_EQ(decorated->RewardType, RewardType::Empty) << "the tile left the cells: its kind is cleared at once";
  EXPECT_EQ(ShownAddress(*decorated), "Menu/slot_Key") << "its picture is reset only when it is shown again";
}

TEST_F(ReelTest, ShippedTileTemplateCarriesItsPicture) {
  engine::LogCapture log;
  auto tile = engine_.assets().LoadTemplate("SlotTile");
  ASSERT_TRUE(tile);
  engine::GameObject* built = engine_.assets().Instantiate(*tile, nullptr);
  ASSERT_TRUE(built);
  SlotSymbol* symbol = built->GetComponent<SlotSymbol>();
  ASSERT_TRUE(symbol);
  ASSERT_TRUE(symbol->GetIconImage());
  EXPECT_EQ(&symbol->GetIconImage()->gameObject(), built->Find("Icon"));
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

}  // namespace
