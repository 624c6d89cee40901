/*
 * Checks tweens by playing a TweenService in short frames and comparing property values, callback
 * counts and handle states at chosen moments with figures worked out by hand. The TweenTest
 * fixture holds the service and a clock: a test makes tweens on game objects or plain variables,
 * moves the clock with Play or PlayTo, then reads the results. Many tests set Ease::Linear so that
 * the expected value is a simple fraction of the way, since the service's own default ease is
 * OutQuad. The final test works without the fixture: it plays one ReuseScene on new records and
 * one on used records, and the two logs must be equal.
 */
#include "engine/tween/TweenService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"

using engine::Color;
using engine::Ease;
using engine::GameObject;
using engine::LogCapture;
using engine::LoopType;
using engine::RectTransform;
using engine::Tween;
using engine::TweenService;
using engine::Vec2;
using engine::Vec3;

namespace {

// The smallest concrete graphic: it supplies the two overrides and draws nothing, so tests can add
// a component that has a colour and an alpha.
class TestGraphic : public engine::Graphic {
 public:
  std::string_view TypeName() const override { return "TestGraphic"; }
  void Draw(engine::DrawContext&) const override {}
};

// Something with an alpha that is not a graphic, like a canvas group.
class AlphaHolder : public engine::Object {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a; }

 private:
  // Starts fully opaque, which the expected numbers rely on: a linear fade to 0.3 is at 1 - 0.7 /
  // 2 = 0.65 halfway.
  float alpha_ = 1;
};

// Googletest builds a new fixture for each test, so the service holds no tweens and the clock
// stands at 0 when a test body begins.
class TweenTest : public ::testing::Test {
 protected:
  // Plays frames of at most 1/64 s up to the given time, landing on it.
  // `now` is the time at the end of the frame being played.
  void PlayTo(double until, float timeScale = 1) {
    // The margin absorbs rounding in the summed clock; without it a leftover of a few billionths
    // of a second could add one more tiny frame. A time already reached plays no frame.
    while (now < until - 1e-9) {
      // The last frame is shortened to land on the requested time. From 0 to 0.3 that makes 19
      // frames of 1/64 s (0.296875 s) and one of 0.003125 s.
      const double step = std::min(1.0 / 64, until - now);
      now += step;
      // The first argument is scaled time and the second is real time. A timeScale of 0 therefore
      // holds scaled tweens still while unscaled ones move on.
      tweens.Update(static_cast<float>(step) * timeScale, static_cast<float>(step));
    }
  }
  // Relative to the clock, so calls in a row add up: Play(0.5) twice ends one second later.
  void Play(double seconds) { PlayTo(now + seconds); }

  std::unique_ptr<GameObject> Make(const char* name) { return std::make_unique<GameObject>(name); }

  TweenService tweens;
  double now = 0;
};

TEST_F(TweenTest, TheDefaultEaseIsEaseOut) {
  auto go = Make("A");
  // No ease is set here, so the service's default applies: 1 - (1 - 0.5)^2 = 0.75 of the way to
  // 100.
  tweens.LocalMoveX(go->transform(), 100, 1);
  PlayTo(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 75, 0.01);  // OutQuad at half time
  EXPECT_EQ(tweens.defaultEase(), Ease::OutQuad);

  // Only B is made after this change. It stands at 50 at half time, where OutQuad would have put
  // it at 75.
  tweens.SetDefaultEase(Ease::Linear);
  auto other = Make("B");
  tweens.LocalMoveX(other->transform(), 100, 1);
  Play(0.5);
  EXPECT_NEAR(other->transform().localPosition().x, 50, 0.01);
}

// Every kind of tween reaches the property it names, halfway and at the end.
TEST_F(TweenTest, EachTweenKindDrivesItsProperty) {
  struct Case {
    const char* name;
    // Makes the tween under test, always one second long, so that the two half-second plays below
    // hit its middle and its end.
    std::function<Tween(TweenService&, GameObject&, TestGraphic&, AlphaHolder&)> make;
    std::function<float(GameObject&, TestGraphic&, AlphaHolder&)> read;
    float half, end;
  };
  using G = GameObject;
  using Gr = TestGraphic;
  using Al = AlphaHolder;
  // With a linear ease each half value is the midpoint of start and end. Move starts at the
  // parent's world x of 500 and heads for 600, hence 550; the scales and alphas start at 1, hence
  // 1.5 on the way to 2 and 0.5 on the way to 0.
  const Case cases[] = {
      {"Move (world; the parent sits at x 500, scale 2)",
       [](TweenService& s, G& g, Gr&, Al&) { return s.Move(g.transform(), {600, 40, 0}, 1); },
       [](G& g, Gr&, Al&) { return g.transform().position().x; }, 550, 600},
      {"MoveY", [](TweenService& s, G& g, Gr&, Al&) { return s.MoveY(g.transform(), 40, 1); },
       [](G& g, Gr&, Al&) { return g.transform().position().y; }, 20, 40},
      {"LocalMove", [](TweenService& s, G& g, Gr&, Al&) { return s.LocalMove(g.transform(), {0, 80, 0}, 1); },
       [](G& g, Gr&, Al&) { return g.transform().localPosition().y; }, 40, 80},
      {"LocalMoveY", [](TweenService& s, G& g, Gr&, Al&) { return s.LocalMoveY(g.transform(), 430, 1); },
       [](G& g, Gr&, Al&) { return g.transform().localPosition().y; }, 215, 430},
      {"AnchorPos", [](TweenService& s, G& g, Gr&, Al&) { return s.AnchorPos(g.transform(), {-200, 0}, 1); },
       [](G& g, Gr&, Al&) { return g.transform().anchoredPosition().x; }, -100, -200},
      {"AnchorPosX", [](TweenService& s, G& g, Gr&, Al&) { return s.AnchorPosX(g.transform(), -3295, 1); },
       [](G& g, Gr&, Al&) { return g.transform().anchoredPosition().x; }, -1647.5f, -3295},
      {"Scale", [](TweenService& s, G& g, Gr&, Al&) { return s.Scale(g.transform(), 2.f, 1); },
       [](G& g, Gr&, Al&) { return g.transform().localScale().z; }, 1.5f, 2},
      {"ScaleY", [](TweenService& s, G& g, Gr&, Al&) { return s.ScaleY(g.transform(), 0, 1); },
       [](G& g, Gr&, Al&) { return g.transform().localScale().y; }, 0.5f, 0},
      {"LocalRotate", [](TweenService& s, G& g, Gr&, Al&) { return s.LocalRotate(g.transform(), -15, 1); },
       [](G& g, Gr&, Al&) { return g.transform().localEulerAngles().z; }, -7.5f, -15},
      {"ColorTo", [](TweenService& s, G&, Gr& gr, Al&) { return s.ColorTo(gr, Color{0, 0, 0, 1}, 1); },
       [](G&, Gr& gr, Al&) { return gr.color().g; }, 0.5f, 0},
      {"Fade of a graphic", [](TweenService& s, G&, Gr& gr, Al&) { return s.Fade(gr, 0.f, 1); },
       [](G&, Gr& gr, Al&) { return gr.alpha(); }, 0.5f, 0},
      {"Fade of anything with an alpha", [](TweenService& s, G&, Gr&, Al& al) { return s.Fade(al, 0.3f, 1); },
       [](G&, Gr&, Al& al) { return al.alpha(); }, 0.65f, 0.3f},
      {"Fade of an alpha group",
       [](TweenService& s, G& g, Gr&, Al&) { return s.Fade(g.AddComponent<engine::CanvasGroup>(), 0.f, 1); },
       [](G& g, Gr&, Al&) { return g.GetComponent<engine::CanvasGroup>()->alpha(); }, 0.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New objects for each case, so no position, scale or alpha left by one case becomes the start
    // value of the next.
    auto parent = Make("Parent");
    parent->transform().SetAnchoredPosition({500, 0});
    // The offset and scale keep world and local space apart. Writing 600 straight into the child's
    // local x would put it at world x 500 + 2 * 600 = 1700, so the Move case would fail.
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject& go = parent->AddChild("Child");
    auto& graphic = go.AddComponent<TestGraphic>();
    AlphaHolder holder;
    // Set here for the whole table; the default OutQuad would be three quarters of the way at half
    // time.
    Tween t = c.make(tweens, go, graphic, holder).SetEase(Ease::Linear);
    Play(0.5);
    EXPECT_NEAR(c.read(go, graphic, holder), c.half, 1e-3f);
    Play(0.5);
    EXPECT_FLOAT_EQ(c.read(go, graphic, holder), c.end);
    // A finished tween is killed by default, so its handle turns inactive in the frame that
    // reaches the end.
    EXPECT_FALSE(t.IsActive());
  }
}

TEST_F(TweenTest, PlainValuesTweenThroughGetterAndSetter) {
  AlphaHolder owner;
  float f = 0;
  Vec2 v2{0, 0};
  Color color = Color::White();
  std::vector<int> counts;
  int count = 50;
  tweens.To(&owner, [&] { return f; }, [&](float x) { f = x; }, 1.f, 1).SetEase(Ease::Linear);
  tweens.To(&owner, [&] { return v2; }, [&](Vec2 x) { v2 = x; }, Vec2{10, -10}, 1).SetEase(Ease::Linear);
  // With nullptr the tween has no target object, and it still has to play like the others.
  tweens.To(nullptr, [&] { return color; }, [&](Color c) { color = c; }, Color::Clear(), 1).SetEase(Ease::Linear);
  // Rounding and a different length are the point here: the count goes from 50 to 100 in 0.3 s, so
  // it is done before the checks at 0.5 s.
  tweens.To(&owner, [&] { return count; }, [&](int x) { count = x; counts.push_back(x); }, 100, 0.3f);
  Play(0.5);
  EXPECT_NEAR(f, 0.5f, 1e-3f);
  EXPECT_NEAR(v2.y, -5, 1e-2f);
  EXPECT_NEAR(color.a, 0.5f, 1e-3f);
  // The count-up wrote whole numbers, never going back, and ended on the target.
  ASSERT_FALSE(counts.empty());
  // Sorted allows repeats, which happen when neighbouring frames round to the same whole number.
  EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
  EXPECT_EQ(counts.back(), 100);
  EXPECT_GE(counts.front(), 50);
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenWhenTheTweenStarts) {
  auto go = Make("Tip");
  int starts = 0;
  // The delay comes before the one second of movement, so the tween runs from 0.5 to 1.5 on the
  // clock.
  tweens.LocalMoveY(go->transform(), 430, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnStart([&] { ++starts; });
  PlayTo(0.25);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(go->transform().localPosition().y, 0);
  // Moved by someone else during the delay: the tween starts from there.
  go->transform().SetLocalPosition({0, 159, 0});
  PlayTo(1.0);
  EXPECT_EQ(starts, 1);
  // At 1.0 the tween is half a second into its move: 159 + 271 * 0.5 = 294.5. Had it read its
  // start value when it was made, it would be at 215.
  EXPECT_NEAR(go->transform().localPosition().y, 159 + (430 - 159) * 0.5f, 0.1f);
  PlayTo(1.5);
  EXPECT_FLOAT_EQ(go->transform().localPosition().y, 430);
}

TEST_F(TweenTest, LoopsRepeatByTheirType) {
  struct Sample {
    double at;
    float value;
  };
  struct Case {
    const char* name;
    int loops;
    LoopType type;
    Ease ease;
    std::vector<Sample> samples;  // value 0 -> 10, one cycle a second
    // The end of the last loop counts as a step too, so three loops give 3 and an endless tween
    // sampled at 10.25 s gives 10.
    int stepCompletes;            // after the last sample
    bool completed;
  };
  // Yoyo runs odd-numbered cycles (counting from 0) backwards: at 9.25 s it is a quarter into
  // cycle 9, so 10 - 2.5 = 7.5. Incremental starts each cycle where the last one ended: at 2.5 s
  // it is at 20 + 5 = 25. The mirrored case at 1.25 s shows the way out at 0.75, 10 * (1 - 0.25^2)
  // = 9.375; easing afresh from 10 down to 0 would give 5.625.
  const Case cases[] = {
      {"restart x3", 3, LoopType::Restart, Ease::Linear, {{0.5, 5}, {1.5, 5}, {2.75, 7.5}, {3.5, 10}}, 3, true},
      {"yoyo x2 comes back to the start", 2, LoopType::Yoyo, Ease::Linear, {{0.75, 7.5}, {1.25, 7.5}, {2.5, 0}}, 2,
       true},
      {"yoyo x3 ends on the end value", 3, LoopType::Yoyo, Ease::Linear, {{1.5, 5}, {2.5, 5}, {4, 10}}, 3, true},
      // The way back mirrors the way out: OutQuad at 0.75 seen from the end.
      {"yoyo eases mirrored", 2, LoopType::Yoyo, Ease::OutQuad, {{1.25, 9.375f}}, 1, false},
      {"incremental x3", 3, LoopType::Incremental, Ease::Linear, {{1.5, 15}, {2.5, 25}, {4, 30}}, 3, true},
      {"endless restart", -1, LoopType::Restart, Ease::Linear, {{10.5, 5}}, 10, false},
      {"endless yoyo", -1, LoopType::Yoyo, Ease::Linear, {{9.25, 7.5}, {10.25, 2.5}}, 10, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AlphaHolder owner;
    float value = 0;
    int steps = 0, completes = 0;
    Tween t = tweens.To(&owner, [&] { return value; }, [&](float x) { value = x; }, 10.f, 1)
                  .SetEase(c.ease)
                  .SetLoops(c.loops, c.type)
                  .OnStepComplete([&] { ++steps; })
                  .OnComplete([&] { ++completes; });
    // The clock runs on from case to case, so sample times are counted from here.
    const double begin = now;
    for (const Sample& s : c.samples) {
      PlayTo(begin + s.at);
      EXPECT_NEAR(value, s.value, 0.02f) << "at " << s.at;
    }
    EXPECT_EQ(steps, c.stepCompletes);
    EXPECT_EQ(completes, c.completed ? 1 : 0);
    EXPECT_EQ(t.IsActive(), !c.completed);
    // Needed for the cases that are still running: their setter and callbacks hold references to
    // this iteration's locals, and the next case's frames would call them after those are gone.
    t.Kill();
  }
}

TEST_F(TweenTest, RelativeFromAndSpeedBased) {
  auto go = Make("A");
  go->transform().SetLocalPosition({10, 0, 0});
  // Relative turns the 50 into a distance from the start value, so the end is 10 + 50 = 60.
  tweens.LocalMoveX(go->transform(), 50, 1).SetRelative().SetEase(Ease::Linear);
  Play(1);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 60);

  // From: jumps to the given value at once and returns to where it was.
  auto label = Make("Label");
  label->transform().SetLocalScale({1, 1, 1});
  // From swaps the ends: the given 0 becomes the start and the current scale of 1 becomes the end.
  // The check below runs before any Update, so the jump has to happen inside the From call.
  tweens.ScaleY(label->transform(), 0, 0.5f).From().SetEase(Ease::Linear);
  EXPECT_EQ(label->transform().localScale().y, 0);
  Play(0.25);
  EXPECT_NEAR(label->transform().localScale().y, 0.5f, 1e-3f);
  Play(0.25);
  EXPECT_FLOAT_EQ(label->transform().localScale().y, 1);

  // Speed-based: 100 units at 50 a second take two seconds.
  auto strip = Make("Strip");
  // The third argument is a speed here, not a number of seconds.
  Tween t = tweens.AnchorPosX(strip->transform(), 100, 50).SetSpeedBased().SetEase(Ease::Linear);
  Play(1);
  EXPECT_NEAR(strip->transform().anchoredPosition().x, 50, 0.01f);
  // The length depends on the distance, 100 / 50 = 2 s, and so on the start value; it is read
  // after the tween has started.
  EXPECT_NEAR(t.Duration(), 2, 1e-5f);
  Play(1);
  EXPECT_FLOAT_EQ(strip->transform().anchoredPosition().x, 100);
}

TEST_F(TweenTest, CallbacksRunInOrder) {
  AlphaHolder owner;
  float value = 0;
  std::vector<std::string> calls;
  tweens.To(&owner, [&] { return value; }, [&](float x) { value = x; }, 1.f, 0.25f)
      .SetLoops(2)
      .OnStart([&] { calls.push_back("start"); })
      .OnUpdate([&] {
        // Updates in a row are noted once. A loop of 0.25 s takes 16 frames, and the expected list
        // should not depend on that number.
        if (calls.empty() || calls.back() != "update") calls.push_back("update");
      })
      .OnStepComplete([&] { calls.push_back("step"); })
      .OnComplete([&] { calls.push_back("complete"); })
      .OnKill([&] { calls.push_back("kill"); });
  Play(1);
  // In the frame that ends a loop, the value is updated before the step is reported. The last loop
  // reports its own step first, then the completion, then the kill.
  const std::vector<std::string> expected = {"start", "update", "step", "update", "step", "complete", "kill"};
  EXPECT_EQ(calls, expected);
}

TEST_F(TweenTest, KillDoesNotCompleteUnlessAsked) {
  auto go = Make("Amount");
  int completes = 0, kills = 0;
  Tween first = tweens.LocalMoveX(go->transform(), 100, 1).SetEase(Ease::Linear);
  first.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Play(0.5);
  // A plain Kill runs OnKill but not OnComplete, and it writes no further value.
  first.Kill();
  EXPECT_FALSE(first.IsActive());
  Play(1);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);  // stopped where it stood
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(kills, 1);

  // Asked to complete: jumps to the end, even from its delay.
  int starts = 0;
  // Only 0.1 s of the 5 s delay is played before the kill, so the tween has not started by then.
  // Completing it still has to run OnStart once, followed by OnComplete and OnKill.
  Tween second = tweens.LocalMoveX(go->transform(), 300, 1).SetDelay(5);
  second.OnStart([&] { ++starts; }).OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Play(0.1);
  second.Kill(true);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 300);
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(kills, 2);

  // An endless tween asked to complete ends the loop it is in.
  Tween endless = tweens.LocalMoveX(go->transform(), 400, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    ++completes;
  });
  Play(1.5);  // on the way back
  // It is in its second loop, which leads from 400 back to 300. Ending that loop puts x at 300,
  // not at the 400 the tween was given.
  endless.Kill(true);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 300);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenTest, CompleteAndRestartFromTheHandle) {
  auto go = Make("A");
  int completes = 0;
  // Without auto-kill the finished tween stays in the service, which is what lets Restart play it
  // again.
  Tween t = tweens.LocalMoveX(go->transform(), 100, 1).SetAutoKill(false).SetEase(Ease::Linear).OnComplete([&] {
    ++completes;
  });
  Play(0.25);
  t.Complete();
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 100);
  EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  // Restart writes the start value back at once; the next check runs before another frame has been
  // played.
  t.Restart();
  EXPECT_EQ(go->transform().localPosition().x, 0);
  Play(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);
  Play(0.5);
  // One completion comes from the Complete call and one from playing the restarted tween to its
  // end.
  EXPECT_EQ(completes, 2);
  EXPECT_TRUE(t.IsActive());
  // With auto-kill off, an explicit Kill is what ends the tween.
  t.Kill();
  EXPECT_FALSE(t.IsActive());
}

// An endless tween asked to complete keeps the loops it ended with: replayed,
// it plays exactly those and stops where it stopped before.
TEST_F(TweenTest, AnEndlessTweenCompletedByHandReplaysTheLoopsItEndedWith) {
  auto go = Make("A");
  int completes = 0;
  Tween t = tweens.LocalMoveX(go->transform(), 100, 1)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Yoyo)
                .SetAutoKill(false)
                .OnComplete([&] { ++completes; });
  Play(1.5);  // on the way back
  // At 1.5 s the second loop is under way, so the tween ends with two loops, back at its start
  // value of 0.
  t.Complete();
  EXPECT_EQ(go->transform().localPosition().x, 0);
  EXPECT_EQ(t.CompletedLoops(), 2);

  // The replay now lasts two seconds in all: 50 on the way out at 0.5 s, 50 on the way back at 1.5
  // s, and 0 at the end.
  t.Restart();
  Play(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);
  Play(1.0);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);  // on the way back again
  EXPECT_TRUE(t.IsPlaying());
  Play(0.5);
  EXPECT_EQ(go->transform().localPosition().x, 0);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_EQ(completes, 2);
  // Time past the end must not begin a third loop: value, loop count and completion count all stay
  // as they were.
  Play(1.0);
  EXPECT_EQ(go->transform().localPosition().x, 0);
  EXPECT_EQ(t.CompletedLoops(), 2);
  EXPECT_EQ(completes, 2);
}

// The length of all its loops that a started tween keeps for its frames
// always equals the length its handle reports (worked out afresh there):
// once started, for every kind of tween, and after an endless one has been
// told how many loops it ends with.
TEST_F(TweenTest, TheKeptLengthOfAllLoopsMatchesTheReportedOne) {
  // Reads the record behind a handle, as the service sees it.
  struct Peek : Tween {
    // Copies the handle, so the Peek refers to the same record as the tween it was made from.
    explicit Peek(const Tween& t) : Tween(t) {}
    // Reads through Node() without checking it, so the handle must be active; expectKept asserts
    // that first.
    double Kept() const { return Node()->playLength; }
  };
  auto expectKept = [](const Tween& t, const char* what) {
    // A failed ASSERT returns from this lambda only, so the remaining tweens are still checked.
    ASSERT_TRUE(t.IsActive()) << what;
    const double kept = Peek(t).Kept();
    // A negative Duration() is how the handle reports an endless tween, while the record keeps
    // infinity. For finite ones the double is cut to float so both sides have the same precision.
    if (t.Duration() < 0)
      EXPECT_EQ(kept, std::numeric_limits<double>::infinity()) << what;
    else
      EXPECT_EQ(static_cast<float>(kept), t.Duration()) << what;
  };
  auto go = Make("A");
  auto other = Make("B");
  float v = 0;
  // Auto-kill is off on the tweens read below because expectKept needs live handles, even after a
  // tween has finished.
  Tween plain = tweens.LocalMoveX(go->transform(), 100, 0.7f).SetLoops(3, LoopType::Yoyo).SetAutoKill(false);
  Tween speed = tweens.LocalMoveY(other->transform(), 300, 200).SetSpeedBased().SetAutoKill(false);
  Tween endless = tweens.To(nullptr, [&] { return v; }, [&](float x) { v = x; }, 5.f, 0.3f).SetLoops(-1).SetAutoKill(false);
  // A length of 0 finishes in the first frame, so the kept length is also checked on a tween that
  // is already complete.
  Tween instant = tweens.ScaleX(go->transform(), 2, 0).SetAutoKill(false);
  engine::Sequence outer = tweens.CreateSequence();
  engine::Sequence inner = tweens.CreateSequence();
  // One pass of inner is 2 * 0.2 + 0.1 = 0.5 s, so its two loops take 1 s. One pass of outer is
  // then 0.4 + 1 = 1.4 s, and its two loops take 2.8 s.
  inner.Append(tweens.ScaleY(other->transform(), 2, 0.2f).SetLoops(2)).AppendInterval(0.1f).SetLoops(2);
  outer.Append(tweens.LocalRotate(go->transform(), 90, 0.4f)).Append(inner).SetLoops(2).SetAutoKill(false);
  // One frame starts every tween; the speed-based one needs its start value before its length, 300
  // / 200 = 1.5 s, is known.
  Play(1.0 / 64);
  // Spelling out std::pair on the first entry fixes the element type; the other entries convert to
  // it, the sequence becoming a plain Tween handle.
  for (const auto& [tween, what] : {std::pair{plain, "yoyo loops"}, {speed, "speed-based"}, {endless, "endless"},
                                    {instant, "no length"}, {outer, "sequence"}})
    expectKept(tween, what);

  Play(0.5);
  // Just over 0.5 s have been played, which is in the second loop of 0.3 s, so the tween now ends
  // with two loops and a finite length of 0.6 s.
  endless.Complete();  // ends the loop it is in
  EXPECT_GT(endless.Duration(), 0);
  // Checked with no frame in between, so the kept length has to be right straight after Restart.
  plain.Restart();
  for (const auto& [tween, what] : {std::pair{plain, "restarted"}, {endless, "completed endless"}})
    expectKept(tween, what);
}

TEST_F(TweenTest, PauseHoldsThePlaceAndPlayGoesOn) {
  auto go = Make("A");
  Tween t = tweens.LocalMoveX(go->transform(), 100, 1).SetEase(Ease::Linear);
  Play(0.25);
  // The second played while paused does not count: after 1.5 s on the clock the tween has used 0.5
  // s and stands at 50.
  t.Pause();
  EXPECT_TRUE(t.IsPaused());
  Play(1);
  EXPECT_NEAR(go->transform().localPosition().x, 25, 0.01f);
  t.Play();
  Play(0.25);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndRunAfterTheScaledOnes) {
  auto a = Make("A");
  auto b = Make("B");
  std::vector<char> order;
  // Made first, but unscaled: it updates after the scaled one.
  tweens.LocalMoveX(a->transform(), 100, 1).SetEase(Ease::Linear).SetUpdate(true).OnUpdate([&] {
    order.push_back('u');
  });
  tweens.LocalMoveX(b->transform(), 100, 1).SetEase(Ease::Linear).OnUpdate([&] { order.push_back('s'); });
  // A single direct call, so each OnUpdate adds exactly one entry to the order. It does not move
  // the fixture's clock, which is why the next PlayTo counts from now.
  tweens.Update(0.25f, 0.25f);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], 's');
  EXPECT_EQ(order[1], 'u');

  // Real time still adds 0.5 s, taking a from 25 to 75, while b stays at 25.
  PlayTo(now + 0.5, /*timeScale=*/0);  // the game is paused by its time scale
  EXPECT_NEAR(a->transform().localPosition().x, 75, 0.01f);
  EXPECT_NEAR(b->transform().localPosition().x, 25, 0.01f);
}

TEST_F(TweenTest, KillTargetKillsThatTargetsTweensOnly) {
  auto icon = Make("Icon");
  auto other = Make("Other");
  auto& image = icon->AddComponent<TestGraphic>();
  int kills = 0, completes = 0;
  tweens.LocalRotate(icon->transform(), -15, 1).OnKill([&] { ++kills; });
  tweens.Fade(image, 0.f, 1).OnKill([&] { ++kills; });
  Tween keeps = tweens.LocalRotate(other->transform(), 15, 1);
  Play(0.5);
  EXPECT_TRUE(tweens.IsTweening(icon.get()));
  EXPECT_TRUE(tweens.IsTweening(&image));

  // A component as target: only that component's tweens.
  EXPECT_EQ(tweens.KillTarget(&icon->transform()), 1);
  EXPECT_TRUE(tweens.IsTweening(icon.get()));
  // The game object: everything on it.
  EXPECT_EQ(tweens.KillTarget(icon.get()), 1);
  EXPECT_FALSE(tweens.IsTweening(icon.get()));
  EXPECT_EQ(kills, 2);
  EXPECT_TRUE(keeps.IsActive());
  // Killing a target without tweens is allowed and reports 0.
  EXPECT_EQ(tweens.KillTarget(icon.get()), 0);

  // With completion each tween lands on its end.
  tweens.Scale(icon->transform(), 1.2f, 1).OnComplete([&] { ++completes; });
  tweens.Fade(image, 0.5f, 1).OnComplete([&] { ++completes; });
  Play(0.1);
  EXPECT_EQ(tweens.KillTarget(icon.get(), true), 2);
  EXPECT_FLOAT_EQ(icon->transform().localScale().x, 1.2f);
  EXPECT_FLOAT_EQ(image.alpha(), 0.5f);
  EXPECT_EQ(completes, 2);
  EXPECT_FALSE(tweens.IsTweening(icon.get()));
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDroppedSilently) {
  auto go = Make("Flying");
  auto& image = go->AddComponent<TestGraphic>();
  int sets = 0, completes = 0, kills = 0;
  TestGraphic* raw = &image;
  // The getter and setter use a raw pointer, so only the target given as the first argument can
  // tell the service that the graphic is gone.
  Tween value = tweens.To(&image, [raw] { return raw->alpha(); },
                          [raw, &sets](float a) {
                            raw->SetAlpha(a);
                            ++sets;
                          },
                          0.f, 1);
  value.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
  Tween move = tweens.LocalMoveX(go->transform(), 100, 1).OnComplete([&] { ++completes; });
  Play(0.25);
  const int setsBefore = sets;
  go.reset();  // the object and its components are gone
  Play(1);
  EXPECT_EQ(sets, setsBefore);  // the setter never ran on freed memory
  EXPECT_EQ(completes, 0);
  // Dropping differs from Kill: not even OnKill runs, because a callback might use the destroyed
  // object.
  EXPECT_EQ(kills, 0);
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenTest, DeactivatingTheTargetDoesNotStopItsTweens) {
  auto go = Make("Hidden");
  tweens.LocalMoveX(go->transform(), 100, 1).SetEase(Ease::Linear);
  // What ends a tween is the destruction of its target; the active flag plays no part.
  go->SetActive(false);
  Play(0.5);
  EXPECT_NEAR(go->transform().localPosition().x, 50, 0.01f);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenEnds) {
  auto go = Make("A");
  Tween old = tweens.LocalMoveX(go->transform(), 10, 0.25f);
  Play(0.5);
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(static_cast<bool>(old));

  // A new tween takes the pooled record; the old handle does not reach it.
  Tween fresh = tweens.LocalMoveX(go->transform(), 100, 1);
  // These calls go through a handle whose tween has ended. If they reached the record's new user,
  // the Kill would make fresh inactive and the Pause would fail the IsPlaying check below.
  old.Kill();
  old.Pause();
  old.SetEase(Ease::Linear).OnComplete([] { FAIL() << "old handle reached a new tween"; });
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(old == fresh);
  Play(0.5);
  EXPECT_TRUE(fresh.IsPlaying());

  // A handle made by default refers to no tween; asking it and killing it must both do nothing.
  Tween never;
  EXPECT_FALSE(never.IsActive());
  never.Kill(true);

  // After the service itself is gone.
  Tween orphan;
  {
    // The inner scope destroys the service while the handle lives on, so the later calls on orphan
    // have no service behind them.
    TweenService local;
    orphan = local.LocalMoveX(go->transform(), 5, 1);
    EXPECT_TRUE(orphan.IsActive());
  }
  EXPECT_FALSE(orphan.IsActive());
  orphan.Kill(true);
  orphan.SetDelay(1);
}

TEST_F(TweenTest, SettingsThatOnlyApplyBeforeTheStartAreRefusedAfterIt) {
  auto go = Make("A");
  Tween t = tweens.LocalMoveX(go->transform(), 100, 1).SetEase(Ease::Linear);
  Play(0.25);
  // Made after the tween has started, so it records what the refused settings log.
  LogCapture log;
  t.SetDelay(3).SetLoops(5);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "SetDelay ignored"));
  // This brings the total to exactly one second. A delay of 3 s or five loops would leave the
  // tween active.
  Play(0.75);
  EXPECT_FALSE(t.IsActive());  // ran its single loop without a new delay
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextUpdate) {
  auto go = Make("A");
  Tween chained;
  tweens.LocalMoveX(go->transform(), 100, 0.25f).SetEase(Ease::Linear).OnComplete([&] {
    chained = tweens.LocalMoveY(go->transform(), 100, 0.25f).SetEase(Ease::Linear);
  });
  PlayTo(0.25);
  ASSERT_TRUE(chained.IsActive());
  // The frame that made the new tween does not play it. If it did, the check below would find it
  // one 1/64 s frame ahead, at 56.25 instead of 50.
  EXPECT_EQ(go->transform().localPosition().y, 0);
  Play(0.125);
  EXPECT_NEAR(go->transform().localPosition().y, 50, 0.01f);
}

TEST_F(TweenTest, ShakesReturnExactlyToWhereTheyStarted) {
  auto panel = Make("Panel");
  panel->transform().SetAnchoredPosition({12, 34});
  panel->transform().SetLocalEulerAngles({0, 0, 5});
  float farthest = 0;
  tweens.ShakeAnchorPos(panel->transform(), 0.3f, 20, 10, 90, true).OnUpdate([&] {
    // Measured in every frame from the starting point, so the bounds below cover the whole path
    // and not just one sample.
    farthest = std::max(farthest, (panel->transform().anchoredPosition() - Vec2{12, 34}).Length());
  });
  tweens.ShakeRotation(panel->transform(), 0.3f, 30);
  Play(0.15);
  EXPECT_NE(panel->transform().localEulerAngles().z, 5.f);
  // Brings the total to 0.35 s, past the end of both 0.3 s shakes.
  Play(0.2);
  EXPECT_GT(farthest, 1.f);
  EXPECT_LE(farthest, 20.f + 1e-3f);
  // Compared exactly and not with a tolerance: the shake has to end on the stored start value,
  // without leftover rounding.
  EXPECT_EQ(panel->transform().anchoredPosition(), (Vec2{12, 34}));
  EXPECT_EQ(panel->transform().localEulerAngles().z, 5.f);

  // Killed with completion mid-shake: back on the start as well.
  panel->transform().SetLocalScale({1, 1, 1});
  Tween scale = tweens.ShakeScale(panel->transform(), 1, 0.5f);
  Play(0.3);
  scale.Kill(true);
  EXPECT_EQ(panel->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, ShakesRepeatWithTheSameSeed) {
  auto path = [](std::uint32_t seed) {
    // Each call has its own generator, service and panel, so two runs share nothing but the seed.
    std::mt19937 generator(seed);
    TweenService service;
    service.SetRandomSource(generator);
    GameObject go("Panel");
    std::vector<Vec2> points;
    service.ShakeAnchorPos(go.transform(), 1, 50, 10).OnUpdate([&] { points.push_back(go.transform().anchoredPosition()); });
    // 64 frames of 1/64 s cover the one-second shake exactly.
    for (int i = 0; i < 64; ++i) service.Update(1.f / 64, 1.f / 64);
    return points;
  };
  EXPECT_EQ(path(7), path(7));
  EXPECT_NE(path(7), path(8));
}

TEST_F(TweenTest, ZeroDurationTweensCompleteOnTheirFirstUpdate) {
  auto go = Make("A");
  int completes = 0;
  // Endless loops of no length would never add up to an end, so such a tween has to finish once in
  // its first update, even when that update passes no time.
  tweens.LocalMoveX(go->transform(), 100, 0).SetLoops(-1).OnComplete([&] { ++completes; });
  tweens.Update(0, 0);
  EXPECT_FLOAT_EQ(go->transform().localPosition().x, 100);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

}  // namespace

namespace {

// Everything a small scene of tweens does, frame by frame: every value
// written (bit for bit), every callback and what the handles report, in order.
struct ReuseScene {
  std::vector<std::string> log;
  // The getters read this but the setters only write to the log, so it stays at 0 and no tween
  // affects the start value of another.
  float value = 0;
  Vec2 place{0, 0};

  void Note(const char* what, float v) {
    char text[64];
    // The %a format prints a float in hexadecimal without rounding, so two logs match only if the
    // values are identical.
    std::snprintf(text, sizeof text, "%s %a", what, static_cast<double>(v));
    log.emplace_back(text);
  }
  std::function<void()> Mark(const char* what) {
    // Keeps the pointer and not a copy of the text, so callers pass string literals. It also
    // captures the scene, which must outlive the service that holds the callback.
    return [this, what] { log.emplace_back(what); };
  }

  // Tweens that leave nothing at its default, played part way and killed:
  // their records go back to the pool.
  void UseAndRelease(TweenService& tweens, GameObject& go) {
    // Changes delay, loops, ease values, time source, auto-kill, relative mode and all five
    // callbacks on one record; the tweens after it cover speed, From, shakes and sequences.
    tweens.To(&go, [this] { return value; }, [this](float v) { Note("old", v); }, 5.f, 1)
        .SetEase(Ease::InBack, 3)
        .SetDelay(0.2f)
        .SetLoops(3, LoopType::Yoyo)
        .SetUpdate(true)
        .SetAutoKill(false)
        .SetRelative()
        .OnStart(Mark("old start"))
        .OnUpdate(Mark("old update"))
        .OnStepComplete(Mark("old step"))
        .OnComplete(Mark("old complete"))
        .OnKill(Mark("old kill"));
    tweens.To(&go, [this] { return value; }, [this](float v) { Note("old speed", v); }, 50.f, 100).SetSpeedBased();
    tweens.To(&go, [this] { return value; }, [this](float v) { Note("old from", v); }, 2.f, 1)
        .SetEase(Ease::OutElastic, 2, 0.5f)
        .From(true);
    tweens.ShakeAnchorPos(go.transform(), 1, 30);
    tweens.CreateSequence()
        .AppendInterval(0.1f)
        .Append(tweens.To(&go, [this] { return value; }, [this](float v) { Note("old nested", v); }, 9.f, 0.5f))
        .AppendCallback(Mark("old call"))
        .SetLoops(2, LoopType::Incremental)
        .SetTarget(&go);
    // Scaled time reaches 1/3 s and real time 2/3 s. That takes the unscaled tween past its 0.2 s
    // delay and the sequence into its nested tween, while none of them has finished.
    for (int frame = 0; frame < 20; ++frame) tweens.Update(1.f / 60, 1.f / 30);
    tweens.KillAll();
    tweens.Update(1.f / 60, 1.f / 60);  // the killed records are released
    // Drops what the old tweens wrote, so the log later holds only what Play adds.
    log.clear();
  }

  // A scene of plain tweens, each setting at its default.
  void Play(TweenService& tweens, RectTransform& transform) {
    value = 0;
    Tween plain = tweens.To(nullptr, [this] { return value; }, [this](float v) { Note("plain", v); }, 4.f, 0.5f)
                      .OnComplete(Mark("plain complete"));
    tweens.CreateSequence()
        .Append(tweens.To(nullptr, [this] { return value; }, [this](float v) { Note("first", v); }, 1.f, 0.25f))
        .AppendCallback(Mark("between"))
        .Append(tweens.To(nullptr, [this] { return value; }, [this](float v) { Note("second", v); }, 2.f, 0.25f)
                    .SetEase(Ease::OutBack))
        .OnComplete(Mark("sequence complete"));
    tweens.AnchorPos(transform, {30, -20}, 0.4f).SetEase(Ease::OutElastic).OnUpdate([this, &transform] {
      Note("x", transform.anchoredPosition().x);
      Note("y", transform.anchoredPosition().y);
    });
    // Made last, it takes the record released first (the pool hands back
    // the latest released record first): the one with every setting changed.
    Tween last = tweens.To(nullptr, [this] { return value; }, [this](float v) { Note("last", v); }, 3.f, 0.3f)
                     .SetEase(Ease::InBack)
                     .OnComplete(Mark("last complete"));
    for (int frame = 0; frame < 45; ++frame) {
      // 45 frames give 0.375 s of scaled and 0.75 s of real time. The 0.5 s plain tween is
      // therefore still running at the end, while a record left on real time would finish it
      // around frame 30.
      tweens.Update(1.f / 120, 1.f / 60);  // half time: unscaled tweens would run ahead
      // The handle states go into the log in every frame, so a tween ending one frame early or
      // late shows up even if its values agree.
      log.push_back(plain.IsActive() ? "plain active" : "plain gone");
      log.push_back(last.IsActive() ? "last active" : "last gone");
    }
  }
};

}  // namespace

TEST(TweenRecordReuseTest, ATweenOnAReusedRecordPlaysExactlyLikeOneOnANewRecord) {
  // A constant source of random numbers: however many the old shake draws, the later scene cannot
  // be shifted by it.
  auto draw = [] { return 0.25f; };
  // Declared before the service, here and for the second run, because tweens still running at the
  // end hold pointers to the scene.
  ReuseScene expected;
  {
    TweenService tweens;
    tweens.SetRandomSource(draw);
    GameObject go("Fresh");
    expected.Play(tweens, go.transform());
  }

  ReuseScene reused;
  TweenService tweens;
  tweens.SetRandomSource(draw);
  // Stays alive to the end of the test, so the old tweens end through KillAll and not through a
  // destroyed target, and the last checks can still ask about this object.
  auto old = std::make_unique<GameObject>("Old");
  reused.UseAndRelease(tweens, *old);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  GameObject go("Fresh");
  reused.Play(tweens, go.transform());
  EXPECT_EQ(reused.log, expected.log);
  // Two empty logs would also be equal, so this makes sure the comparison had something to
  // compare.
  EXPECT_FALSE(expected.log.empty());

  // Nothing of the old tweens' targets stays with the records.
  EXPECT_EQ(tweens.KillTarget(old.get()), 0);
  EXPECT_EQ(tweens.KillTarget(&old->transform()), 0);
}
