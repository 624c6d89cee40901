// The win show loop: each winning line alone for 3 s under the mask, then
// all winning lines together for 2 s without it, repeating until the next
// spin stops it; the winning-symbol overlays that pulse on the tiles.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ReelFixture.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "slot/SlotLineRenderer.h"
#include "slot/SlotSymbolAnim.h"
#include "slot/SolidLineRenderer.h"
#include "slot/WinOverlayPool.h"
#include "slot/WinShowComponents.h"
#include "ui/SpriteLoader.h"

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
  // Overlays on screen: kept ones wait hidden, destroyed ones are on their way out.
  int Overlays() {
    std::vector<SlotSymbolAnim*> found;
    mMachine->GetComponentsInChildren(found, true);
    int shown = 0;
    for (auto* anim : found)
      shown += anim->gameObject().activeInHierarchy() && !anim->gameObject().IsDestroyPending() ? 1 : 0;
    return shown;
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

// The light shows, frame by frame, the sprite the sprite loader answers for
// that frame's name, also once its atlas was released and loaded afresh.
TEST_F(WinShowTest, LightShowsWhatTheLoaderHoldsForEachFrame) {
  auto overlay = engine_.assets().LoadTemplate("SlotWinSymbol");
  ASSERT_TRUE(overlay);
  SlotSymbol* tile = Reel(3).Tile(1);
  using Frames = std::map<int, std::shared_ptr<const engine::Sprite>>;
  // One whole light cycle: the sprite shown for every frame number.
  auto show = [&](bool found) {
    Frames shown;
    tile->StartWinOverlay(overlay.get(), mMachine);
    SlotSymbolAnim* anim = tile->wsb.Get();
    EXPECT_NE(anim, nullptr);
    if (!anim) return shown;
    for (int step = 0; step < SlotSymbolAnim::LIGHT_FRAMES; ++step) {
      if (found) {
        EXPECT_EQ(anim->mWinLight->spriteAddress(), "Menu/win_light" + std::to_string(anim->LightFrame()));
      }
      shown[anim->LightFrame()] = anim->mWinLight->sprite();
      Seconds(0.1f);
    }
    tile->StopWinOverlay();
    return shown;
  };
  auto loaderAnswers = [] {
    Frames answers;
    for (int frame = 1; frame <= SlotSymbolAnim::LIGHT_FRAMES; ++frame)
      answers[frame] = SpriteLoader::GetSprite("Menu", "win_light" + std::to_string(frame));
    return answers;
  };
  const Frames first = show(true);
  ASSERT_EQ(first.size(), static_cast<size_t>(SlotSymbolAnim::LIGHT_FRAMES));
  EXPECT_EQ(first, loaderAnswers());
  {
    engine::LogCapture log;  // the released entries are reported as they are met
    SpriteLoader::ReleaseAsset("Menu");
    show(false);
    show(false);  // met released once more, then loaded afresh
  }
  const Frames reloaded = show(true);
  EXPECT_EQ(reloaded, loaderAnswers());
  for (const auto& [frame, sprite] : reloaded) {
    EXPECT_NE(sprite, nullptr) << frame;
    EXPECT_NE(sprite, first.at(frame)) << "frame " << frame << " still shows the released sprite";
  }
}

// What a player sees of an overlay, and where it sits among the machine's children.
struct OverlayLook {
  std::string name;
  bool shown = false;
  bool lastChild = false;
  float x = 0, y = 0;
  std::string picture;
  const engine::Sprite* pictureSprite = nullptr;
  float pictureScale = 0;
  bool pictureShown = false;
  std::string light;
  int lightFrame = 0;
  bool lightShown = false;

  bool operator==(const OverlayLook&) const = default;
};

std::ostream& operator<<(std::ostream& out, const OverlayLook& l) {
  return out << l.name << (l.shown ? " shown" : " hidden") << (l.lastChild ? " last" : " not-last") << " at (" << l.x
             << ", " << l.y << ") " << l.picture << " x" << l.pictureScale << " light " << l.light << " #"
             << l.lightFrame;
}

OverlayLook LookOf(const SlotSymbolAnim& anim) {
  const engine::GameObject& object = anim.gameObject();
  const auto& siblings = object.parent()->Children();
  const engine::Vec3 at = object.transform().position();
  return {object.name(),
          object.activeInHierarchy(),
          siblings.back().get() == &object,
          at.x,
          at.y,
          anim.mIcon->spriteAddress(),
          anim.mIcon->sprite().get(),
          anim.mIcon->gameObject().transform().localScale().x,
          anim.mIcon->gameObject().activeInHierarchy(),
          anim.mWinLight->spriteAddress(),
          anim.LightFrame(),
          anim.mWinLight->gameObject().activeInHierarchy()};
}

// A kept overlay taken again looks, moves and plays exactly as a fresh copy
// of the template would, on its second and later uses, on other tiles and
// after the machine got more children; once given back it is hidden and idle.
TEST_F(WinShowTest, KeptOverlayPlaysExactlyAsAFreshCopy) {
  auto overlay = engine_.assets().LoadTemplate("SlotWinSymbol");
  ASSERT_TRUE(overlay);
  auto pool = std::make_shared<WinOverlayPool>(overlay, mMachine);
  struct Use {
    int reel;
    int tile;
    RewardType decoration;
  };
  const Use uses[] = {{2, 1, RewardType::Empty}, {4, 0, RewardType::Key}, {1, 2, RewardType::Empty},
                      {5, 1, RewardType::Cash}};
  const float moments[] = {0, 0.15f, 0.35f, 1.05f};  // into the pulse and the light cycle

  // The look of a use over time, and the overlay that showed it.
  auto play = [&](const Use& use, bool pooled, std::vector<OverlayLook>& looks) {
    SlotSymbol* tile = Reel(use.reel).Tile(use.tile);
    tile->RewardType = use.decoration;
    tile->ShowDecoration();
    if (pooled)
      tile->StartWinOverlay(*pool);
    else
      tile->StartWinOverlay(overlay.get(), mMachine);
    SlotSymbolAnim* anim = tile->wsb.Get();
    EXPECT_NE(anim, nullptr);
    if (!anim) return anim;
    float now = 0;
    for (float at : moments) {
      Seconds(at - now);
      now = at;
      looks.push_back(LookOf(*anim));
    }
    tile->StopWinOverlay();
    EXPECT_EQ(tile->wsb.Get(), nullptr);
    Seconds(0.1f);  // the destroyed fresh copy is gone after its frame
    tile->RewardType = RewardType::Empty;
    tile->ShowDecoration();
    return anim;
  };

  const SlotSymbolAnim* kept = nullptr;
  for (size_t i = 0; i < std::size(uses); ++i) {
    SCOPED_TRACE(i);
    std::vector<OverlayLook> fresh, pooled;
    play(uses[i], false, fresh);
    const SlotSymbolAnim* anim = play(uses[i], true, pooled);
    EXPECT_EQ(pooled, fresh);
    if (i == 0) kept = anim;
    EXPECT_EQ(anim, kept) << "the pool builds one overlay and uses it again";
    ASSERT_NE(anim, nullptr);
    // given back: hidden, idle, waiting
    EXPECT_FALSE(anim->gameObject().activeInHierarchy());
    EXPECT_EQ(anim->LightFrame(), 0);
    EXPECT_EQ(pool->KeptCount(), 1u);
    EXPECT_EQ(Overlays(), 0);
    const float scale = anim->mIcon->gameObject().transform().localScale().x;
    Seconds(0.5f);
    EXPECT_EQ(anim->LightFrame(), 0) << "the light stopped";
    EXPECT_EQ(anim->mIcon->gameObject().transform().localScale().x, scale) << "the pulse stopped";
    mMachine->AddChild("Later");  // a kept overlay must still come out on top
  }

  // Two tiles at once take two overlays; both come back.
  Reel(1).Tile(0)->StartWinOverlay(*pool);
  Reel(2).Tile(0)->StartWinOverlay(*pool);
  EXPECT_EQ(pool->KeptCount(), 0u);
  EXPECT_EQ(Overlays(), 2);
  EXPECT_NE(Reel(1).Tile(0)->wsb.Get(), Reel(2).Tile(0)->wsb.Get());
  Reel(1).Tile(0)->StopWinOverlay();
  Reel(2).Tile(0)->StopWinOverlay();
  EXPECT_EQ(pool->KeptCount(), 2u);
  EXPECT_EQ(Overlays(), 0);

  // Without its pool an overlay is destroyed instead of kept.
  Reel(3).Tile(0)->StartWinOverlay(*pool);
  SlotSymbolAnim* orphan = Reel(3).Tile(0)->wsb.Get();
  ASSERT_NE(orphan, nullptr);
  pool.reset();
  Reel(3).Tile(0)->StopWinOverlay();
  EXPECT_TRUE(orphan->gameObject().IsDestroyPending());
}

// Every pass of the show uses the same overlays again, and stopping the show
// leaves them hidden and idle.
TEST_F(WinShowTest, ShowPassesReuseTheirOverlays) {
  Win(1);
  wins_->RunWinShow({});
  auto children = [&] { return mMachine->Children().size(); };
  Seconds(1);
  ASSERT_EQ(Overlays(), 5);
  const size_t during = children();
  std::vector<const SlotSymbolAnim*> first;
  for (int reel = 1; reel <= 5; ++reel) first.push_back(Reel(reel).Tile(1)->wsb.Get());
  Seconds(5);  // the next pass
  ASSERT_EQ(Overlays(), 5);
  EXPECT_EQ(children(), during);
  std::vector<const SlotSymbolAnim*> second;
  for (int reel = 1; reel <= 5; ++reel) second.push_back(Reel(reel).Tile(1)->wsb.Get());
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), second.begin()));
  wins_->StopShows();
  Seconds(0.1f);
  EXPECT_EQ(Overlays(), 0);
  for (const SlotSymbolAnim* anim : first) {
    EXPECT_FALSE(anim->gameObject().activeInHierarchy());
    EXPECT_EQ(anim->LightFrame(), 0);
  }
}

}  // namespace
