// The win show loop: each winning line alone for 3 s under the mask, then
// all winning lines together for 2 s without it, repeating until the next
// spin stops it; the winning-symbol overlays that pulse on the tiles.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReelFixture.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "slot/SlotLineRenderer.h"
#include "slot/SlotSymbolAnim.h"
#include "slot/SolidLineRenderer.h"
#include "slot/WinShowComponents.h"

namespace {

using slot_testing::SlotTest;

class WinShowTest : public SlotTest {
 protected:
  WinShowTest() {
    TimerManager::ResetForTests();
    RegisterWinShowComponents();
    SlotLineRenderer::ResetSortingOrderForTests();
    BuildMachineWithTiles();
    engine_.RunFrame(kFrame);  // the lines get their renderers at their start
    wins_ = mMachine->GetComponent<WinController>();
    // every cell holds a tile, as after a spin
    for (int reel = 1; reel <= 5; ++reel) {
      const char* rows[] = {"Top", "Middle", "Bottom"};
      for (int row = 0; row < 3; ++row) {
        auto* cell = mMachine->Find("Reels/Reel" + std::to_string(reel) + "/Cells/" + rows[row])->GetComponent<RayCaster>();
        cell->SetSymbol(Reel(reel).Tile(row));
      }
    }
  }
  ~WinShowTest() override { TimerManager::ResetForTests(); }

  LineBehavior& Line(int number) {
    return *mMachine->Find("Lines/Line" + std::to_string(number))->GetComponent<LineBehavior>();
  }
  void Win(int number, int reels = 5) { Line(number).win = LineWin(Line(number).CellTiles(reels), 100); }

  // Frames of game time, with the game's timers ticked as the controller does.
  void Seconds(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
      engine_.RunFrame(kFrame);
      TimerManager::Instance().Tick(kFrame);
    }
  }
  bool Drawn(int number) {
    auto* renderer = dynamic_cast<SolidLineRenderer*>(Line(number).Renderer());
    return renderer && renderer->Polyline() && renderer->Polyline()->enabled();
  }
  bool MaskShown() { return mMachine->Find("Mask")->activeSelf(); }
  int Overlays() {
    std::vector<SlotSymbolAnim*> found;
    mMachine->GetComponentsInChildren(found, true);
    int live = 0;
    for (auto* anim : found) live += anim->gameObject().IsDestroyPending() ? 0 : 1;
    return live;
  }

  WinController* wins_ = nullptr;
};

TEST_F(WinShowTest, OneLineAloneThreeSecondsWithMaskThenTwoWithoutAndAgain) {
  Win(1);
  int passes = 0;
  wins_->ShowMask(true);  // the spin shows the mask as the show starts
  wins_->RunWinShow([&] { ++passes; });

  struct Sample {
    float at;  // seconds since the start
    bool mask;
    int overlays;
    int passes;
  };
  const Sample samples[] = {
      {0.5f, true, 5, 0},   // the line alone, its five tiles pulsing
      {2.9f, true, 5, 0},
      {3.2f, false, 0, 0},  // all lines together, no mask, no overlays
      {4.9f, false, 0, 0},
      {5.2f, true, 5, 1},   // the pass ended; the cycle starts over
      {8.2f, false, 0, 1},
      {10.2f, true, 5, 2},
  };
  float now = 0;
  for (const Sample& s : samples) {
    Seconds(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(MaskShown(), s.mask);
    EXPECT_EQ(Overlays(), s.overlays);
    EXPECT_EQ(passes, s.passes);
    EXPECT_TRUE(Drawn(1));
    EXPECT_FALSE(Drawn(2));
  }
}

TEST_F(WinShowTest, TwoLinesTakeTurnsThenShowTogether) {
  Win(1);
  Win(2, 3);
  wins_->RunWinShow({});
  struct Sample {
    float at;
    bool line1;
    bool line2;
    int overlays;
  };
  const Sample samples[] = {{1, true, false, 5}, {4, false, true, 3}, {7, true, true, 0}, {9, true, false, 5}};
  float now = 0;
  for (const Sample& s : samples) {
    Seconds(s.at - now);
    now = s.at;
    SCOPED_TRACE(s.at);
    EXPECT_EQ(Drawn(1), s.line1);
    EXPECT_EQ(Drawn(2), s.line2);
    EXPECT_EQ(Overlays(), s.overlays);
  }
}

TEST_F(WinShowTest, StoppingMidShowClearsEverythingAndNothingComesBack) {
  Win(1);
  int passes = 0;
  wins_->RunWinShow([&] { ++passes; });
  Seconds(1);
  ASSERT_EQ(Overlays(), 5);
  wins_->StopShows();
  EXPECT_FALSE(Drawn(1));
  for (int reel = 1; reel <= 5; ++reel) EXPECT_EQ(Reel(reel).Tile(1)->wsb.Get(), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(Overlays(), 0);

  // the next spin's show is not disturbed by the old line's tween running out
  Win(1);
  wins_->RunWinShow({});
  Seconds(2.5f);  // past the moment the stopped show's 3 s would have ended
  EXPECT_TRUE(Drawn(1));
  EXPECT_EQ(Overlays(), 5);
  wins_->StopShows();
  Seconds(12);
  EXPECT_EQ(passes, 0);
  EXPECT_EQ(Overlays(), 0);
  EXPECT_FALSE(Drawn(1));
}

TEST_F(WinShowTest, PlayWinWithoutWinAnswersAtOnceAndWithWinAfterItsTime) {
  int calls = 0;
  const LineWin* answered = reinterpret_cast<const LineWin*>(1);
  Line(3).PlayWin("", 3, [&](const LineWin* w) {
    ++calls;
    answered = w;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(answered, nullptr);

  Win(3);
  Line(3).PlayWin("", 1, [&](const LineWin* w) {
    ++calls;
    answered = w;
  });
  EXPECT_FALSE(Line(3).IsWinTweenComplete);
  Seconds(0.9f);
  EXPECT_EQ(calls, 1);
  Seconds(0.2f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(answered, &*Line(3).win);
  EXPECT_TRUE(Line(3).IsWinTweenComplete);
}

TEST_F(WinShowTest, OverlayShowsTheTilesPictureAndCyclesTheLight) {
  SlotSymbol* tile = Reel(2).Tile(1);
  tile->RewardType = RewardType::Key;
  tile->ShowDecoration();
  auto overlay = engine_.assets().LoadTemplate("SlotWinSymbol");
  ASSERT_TRUE(overlay);
  tile->StartWinOverlay(overlay.get(), mMachine);
  SlotSymbolAnim* anim = tile->wsb.Get();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->mIcon->spriteAddress(), "Menu/slot_Key");
  EXPECT_EQ(anim->gameObject().parent(), mMachine);
  const engine::Vec3 at = anim->gameObject().transform().position();
  const engine::Vec3 want = tile->gameObject().transform().position();
  EXPECT_NEAR(at.x, want.x, 1e-3);
  EXPECT_NEAR(at.y, want.y, 1e-3);

  std::vector<int> frames{anim->LightFrame()};
  for (int i = 0; i < 11; ++i) {
    Seconds(0.1f);
    frames.push_back(anim->LightFrame());
  }
  EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2}));
  EXPECT_EQ(anim->mWinLight->spriteAddress(), "Menu/win_light2");
  const float scale = anim->mIcon->gameObject().transform().localScale().x;
  EXPECT_GE(scale, 1.f);
  EXPECT_LE(scale, 1.1f + 1e-4f);

  tile->StopWinOverlay();
  EXPECT_EQ(tile->wsb.Get(), nullptr);
  Seconds(0.1f);
  EXPECT_EQ(Overlays(), 0);
}

}  // namespace
