// The toast tips: sharing within 0.4 s, the pop and rise timing, and reuse
// of tips that have finished, on the game's own "TipsCanvas" template.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/TipsManager.h"

namespace {

using engine::CanvasGroup;
using engine::GameObject;

// Tips live in one shared manager, which is reset around each test. Time is counted in whole
// frames through RunUntil, so the moments named in the tests are measured from the first RunUntil
// call and not from the latest ask.
class TipsManagerTest : public engine::testing::EngineTest {
 protected:
  TipsManagerTest() { TipsManager::ResetForTests(); }
  void TearDown() override {
    TipsManager::ResetForTests();
    EngineTest::TearDown();
  }

  TipsManager& Tips() { return TipsManager::Instance(); }
  // Runs frames at 60 per second until `seconds` have passed since the test's mark.
  void RunUntil(double seconds) {
    // `seconds` is a total, not a step: RunUntil(0.2) runs 12 frames and a following RunUntil(0.3)
    // runs 6 more. The 1e-9 absorbs rounding in the summed 1/60 steps, which could otherwise leave
    // the sum just under the target and cost an extra frame.
    while (elapsed_ + 1e-9 < seconds) {
      Frames(1);
      elapsed_ += 1.0 / 60;
    }
  }
  // The text sits on the tip's first child, not on the tip itself.
  static std::string TextOf(const GameObject& tip) { return tip.Child(0)->GetComponent<engine::Text>()->text(); }
  static float Y(const GameObject& tip) { return tip.transform().localPosition().y; }
  int ActiveTips() const {
    int n = 0;
    // Adds each flag as 0 or 1. It needs a built root, so Init must have succeeded.
    for (const auto& tip : TipsManager::Instance().Root()->Children()) n += tip->activeSelf();
    return n;
  }

  double elapsed_ = 0;
};

TEST_F(TipsManagerTest, InitBuildsOneHiddenIdleTipInAKeptObject) {
  Tips().Init();
  Tips().Init();
  GameObject* root = Tips().Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "TipsManager");
  EXPECT_TRUE(scene().IsKeptAcrossLoads(*root));
  ASSERT_NE(Tips().TipTemplate(), nullptr);
  // The template is itself the first tip under the root and waits in the idle list, so a single
  // tip needs no copy.
  EXPECT_EQ(&Tips().TipTemplate()->gameObject(), root->Child(0));
  EXPECT_FALSE(root->Child(0)->activeSelf());
  EXPECT_EQ(Tips().IdleCount(), 1u);
  EXPECT_EQ(Tips().WaitingCount(), 0u);
  EXPECT_NE(root->Child(0)->Child(0)->GetComponent<engine::Text>(), nullptr);
}

TEST_F(TipsManagerTest, TipsAskedWithinTheWaitShareOneTipShowingTheLastText) {
  Tips().Init();
  Tips().ShowTip("gold_not_enough", 1);
  RunUntil(0.2);
  Tips().ShowTip("token_full_tips", 1);
  RunUntil(0.3);
  Tips().ShowTip("ad_not_ready_tips", 1);

  GameObject& tip = Tips().TipTemplate()->gameObject();
  EXPECT_EQ(Tips().Root()->ChildCount(), 1u);  // no copy was needed
  EXPECT_EQ(ActiveTips(), 1);
  // Three asks, one waiting tip: the later ones changed its text instead of joining a line.
  EXPECT_EQ(Tips().WaitingCount(), 1u);
  EXPECT_EQ(TextOf(tip), "ad_not_ready_tips");
  // The last ask replays the pop from a flat tip.
  EXPECT_FLOAT_EQ(tip.transform().localScale().y, 0.f);
  // The third ask came at 0.3 s and a pop takes 0.04 s. RunUntil(0.36) stops after 22 frames,
  // about 0.367 s, when the replayed pop is over.
  RunUntil(0.36);
  EXPECT_FLOAT_EQ(tip.transform().localScale().y, 1.f);

  // One rise for all three, timed from the first ask.
  RunUntil(0.45);
  // The wait is 0.4 s from the first ask, so it is over at 0.45 s. Had the ask at 0.3 s restarted
  // it, the tip would still be waiting until 0.7 s.
  EXPECT_EQ(Tips().WaitingCount(), 0u);
  RunUntil(3.0);
  EXPECT_FALSE(tip.activeSelf());
  EXPECT_EQ(Tips().IdleCount(), 1u);
}

TEST_F(TipsManagerTest, ATipPopsRisesAndFadesOnAFixedTimeline) {
  Tips().Init();
  Tips().ShowTip("Hello", 5);  // the duration does not change the timing
  GameObject& tip = Tips().TipTemplate()->gameObject();
  CanvasGroup& group = *Tips().TipTemplate();
  EXPECT_TRUE(tip.activeSelf());
  EXPECT_EQ(TextOf(tip), "Hello");
  EXPECT_FLOAT_EQ(group.alpha(), 1.f);
  EXPECT_FLOAT_EQ(Y(tip), TipsManager::SHOW_Y);
  EXPECT_FLOAT_EQ(tip.transform().localScale().y, 0.f);

  // Ranges rather than exact values, because a moment is reached at the next whole frame and the
  // curve of the movement is left open. At 1.40 s the rise from 159 to 430 is half done, and any
  // height from 170 to 420 passes. At 2.38 s the fade is about 60% through, and any alpha from
  // 0.05 to 0.95 passes.
  struct Moment {
    double at;
    float minY, maxY;
    float minAlpha, maxAlpha;
  };
  // Pop by 0.04 s; rise from 0.4 + 0.5 = 0.9 s to 1.9 s; fade from 2.2 s to 2.5 s.
  const Moment moments[] = {
      {0.10, 159.f, 159.f, 1.f, 1.f},   {0.80, 159.f, 159.f, 1.f, 1.f},   {1.40, 170.f, 420.f, 1.f, 1.f},
      {2.00, 429.f, 430.f, 1.f, 1.f},   {2.15, 430.f, 430.f, 1.f, 1.f},   {2.38, 430.f, 430.f, 0.05f, 0.95f},
  };
  for (const Moment& m : moments) {
    // The moments must be listed in rising order, since RunUntil cannot go back.
    RunUntil(m.at);
    SCOPED_TRACE("at " + std::to_string(m.at) + " s");
    EXPECT_TRUE(tip.activeSelf());
    EXPECT_FLOAT_EQ(tip.transform().localScale().y, 1.f);
    EXPECT_GE(Y(tip), m.minY - 0.01f);
    EXPECT_LE(Y(tip), m.maxY + 0.01f);
    EXPECT_GE(group.alpha(), m.minAlpha - 1e-4f);
    EXPECT_LE(group.alpha(), m.maxAlpha + 1e-4f);
  }

  RunUntil(2.6);
  EXPECT_FALSE(tip.activeSelf());
  EXPECT_FLOAT_EQ(group.alpha(), 0.f);
  EXPECT_EQ(Tips().IdleCount(), 1u);
  EXPECT_EQ(Tips().WaitingCount(), 0u);
}

TEST_F(TipsManagerTest, AFinishedTipIsReusedFromTheIdleList) {
  Tips().Init();
  Tips().ShowTip("first", 1);
  RunUntil(3.0);
  ASSERT_EQ(Tips().IdleCount(), 1u);

  Tips().ShowTip("second", 1);
  GameObject& tip = Tips().TipTemplate()->gameObject();
  EXPECT_EQ(Tips().Root()->ChildCount(), 1u);
  // The tip left the idle list when it was taken, so a further ask could not pick it while it
  // shows.
  EXPECT_EQ(Tips().IdleCount(), 0u);
  EXPECT_TRUE(tip.activeSelf());
  EXPECT_EQ(TextOf(tip), "second");
  // The fade left alpha at 0; without being set back, a reused tip would be active but invisible.
  EXPECT_FLOAT_EQ(Tips().TipTemplate()->alpha(), 1.f);
  EXPECT_FLOAT_EQ(Y(tip), TipsManager::SHOW_Y);  // back from where the last rise left it
}

TEST_F(TipsManagerTest, ATipAskedWhileAnotherRisesGetsACopyBesideIt) {
  Tips().Init();
  Tips().ShowTip("first", 1);
  // 1.2 s is past the 0.4 s in which asks share a tip and inside the rise from 0.9 to 1.9 s. The
  // first tip is then neither waiting nor idle, which forces a copy.
  RunUntil(1.2);  // the first is on its way up
  Tips().ShowTip("second", 1);

  GameObject* root = Tips().Root();
  ASSERT_EQ(root->ChildCount(), 2u);
  GameObject& first = *root->Child(0);
  GameObject& second = *root->Child(1);
  EXPECT_EQ(TextOf(first), "first");
  EXPECT_EQ(TextOf(second), "second");
  EXPECT_TRUE(first.activeSelf());
  EXPECT_TRUE(second.activeSelf());
  EXPECT_GT(Y(first), TipsManager::SHOW_Y);
  EXPECT_FLOAT_EQ(Y(second), TipsManager::SHOW_Y);
  EXPECT_FLOAT_EQ(second.GetComponent<CanvasGroup>()->alpha(), 1.f);

  // The second tip was asked at 1.2 s and takes 2.5 s, so it ends at about 3.7 s.
  RunUntil(4.0);
  EXPECT_EQ(ActiveTips(), 0);
  EXPECT_EQ(Tips().IdleCount(), 2u);
  // The earliest idle tip serves next.
  Tips().ShowTip("third", 1);
  // The first tip finished at about 2.5 s and the second at 3.7 s; the one that has been idle
  // longest is taken.
  EXPECT_EQ(TextOf(first), "third");
  EXPECT_EQ(root->ChildCount(), 2u);
}

TEST_F(TipsManagerTest, WithoutItsTemplateTipsAreLoggedAndShowNothing) {
  engine::EngineOptions options = Options(dataDir_ / "bare");
  options.assetsDir = dataDir_ / "no-assets";
  // The directory exists but is empty, so what fails is the template lookup and not the opening of
  // the assets folder.
  std::filesystem::create_directories(options.assetsDir);
  engine::Engine bare(options);
  engine::LogCapture log;
  Tips().Init();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "没有加载到预制体,TipsCanvas"));
  EXPECT_EQ(Tips().Root(), nullptr);
  log.Clear();
  // An ask after a failed Init must come back with one logged error, although there is no root to
  // show anything under.
  Tips().ShowTip("lost", 1);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
  // Done while `bare` still exists; the reset in TearDown would come after it is destroyed.
  TipsManager::ResetForTests();
}

}  // namespace
