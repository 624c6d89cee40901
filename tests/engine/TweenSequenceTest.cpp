#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/tween/TweenService.h"

using engine::Ease;
using engine::GameObject;
using engine::LogCapture;
using engine::LoopType;
using engine::Sequence;
using engine::Tween;
using engine::TweenService;

namespace {

class TweenSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { tweens.SetDefaultEase(Ease::Linear); }

  // Plays frames of at most 1/64 s up to the given time, landing on it.
  // `now` is the time at the end of the frame being played.
  void PlayTo(double until) {
    while (now < until - 1e-9) {
      const double step = std::min(1.0 / 64, until - now);
      now += step;
      tweens.Update(static_cast<float>(step), static_cast<float>(step));
    }
  }
  void Play(double seconds) { PlayTo(now + seconds); }

  // Records "name@time" so that tests can check what happened when.
  std::function<void()> Mark(std::string name) {
    return [this, name] { marks.push_back(name + "@" + std::to_string(static_cast<int>(now * 1000 + 0.5))); };
  }

  TweenService tweens;
  double now = 0;
  std::vector<std::string> marks;
};

// The popup show: scale 0.5 -> 1.2 -> 1.0 while the content fades in from
// time 0, then the mask goes.
TEST_F(TweenSequenceTest, AppendChainsAndInsertRunsAlongside) {
  GameObject content("Content");
  content.transform().SetLocalScale({0.5f, 0.5f, 1});
  float alpha = 0;
  bool maskActive = true;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.Scale(content.transform(), 1.2f, 0.2f))
      .Append(tweens.Scale(content.transform(), 1.0f, 0.05f))
      .Insert(0, tweens.To(&content, [&] { return alpha; }, [&](float a) { alpha = a; }, 1.f, 0.2f))
      .AppendCallback([&] { maskActive = false; });
  EXPECT_NEAR(s.Duration(), 0.25f, 1e-6f);

  PlayTo(0.1);
  EXPECT_NEAR(content.transform().localScale().x, 0.85f, 1e-3f);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  PlayTo(0.2);
  EXPECT_NEAR(content.transform().localScale().x, 1.2f, 1e-3f);
  EXPECT_NEAR(alpha, 1.f, 1e-3f);
  PlayTo(0.225);
  // The second scale started from where the first ended.
  EXPECT_NEAR(content.transform().localScale().x, 1.1f, 1e-3f);
  EXPECT_TRUE(maskActive);
  PlayTo(0.26);
  EXPECT_FLOAT_EQ(content.transform().localScale().x, 1.0f);
  EXPECT_FALSE(maskActive);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, PlacementOfAppendJoinInsertPrependAndIntervals) {
  GameObject a("A"), b("B"), c("C"), d("D");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(a.transform(), 1, 0.5f).OnStart(Mark("a")))
      .Join(tweens.LocalMoveX(b.transform(), 1, 0.25f).OnStart(Mark("b")))  // with a
      .AppendInterval(0.25f)                                                  // 0.5 .. 0.75
      .Append(tweens.LocalMoveX(c.transform(), 1, 0.25f).OnStart(Mark("c")))  // 0.75
      .Insert(0.125f, tweens.LocalMoveX(d.transform(), 1, 0.125f).OnStart(Mark("d")))
      .PrependInterval(0.25f)  // everything a quarter later
      .OnComplete(Mark("end"));
  EXPECT_NEAR(s.Duration(), 1.25f, 1e-6f);
  PlayTo(2);
  const std::vector<std::string> expected = {"a@250", "b@250", "d@375", "c@1000", "end@1250"};
  EXPECT_EQ(marks, expected);
}

TEST_F(TweenSequenceTest, PrependPutsATweenBeforeEverything) {
  GameObject a("A"), b("B");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(a.transform(), 1, 0.25f).OnStart(Mark("a")))
      .Prepend(tweens.LocalMoveX(b.transform(), 1, 0.5f).SetDelay(0.25f).OnStart(Mark("b")));
  PlayTo(2);
  // b keeps its own delay inside the sequence and pushes a back by all of it.
  const std::vector<std::string> expected = {"b@250", "a@750"};
  EXPECT_EQ(marks, expected);
}

TEST_F(TweenSequenceTest, CallbacksRunOnceAtTheirTimeInTheOrderAdded) {
  Sequence s = tweens.CreateSequence();
  s.PrependCallback(Mark("first"))
      .InsertCallback(0.5f, Mark("half-1"))
      .InsertCallback(0.5f, Mark("half-2"))
      .AppendInterval(1)  // from the last callback on
      .AppendCallback(Mark("end"));
  PlayTo(0.484375);  // one frame before the half
  EXPECT_EQ(marks, std::vector<std::string>{"first@16"});
  PlayTo(3);
  const std::vector<std::string> expected = {"first@16", "half-1@500", "half-2@500", "end@1500"};
  EXPECT_EQ(marks, expected);
}

TEST_F(TweenSequenceTest, RestartLoopsRewindTheTimeline) {
  GameObject content("Content");
  content.transform().SetLocalScale({0.5f, 0.5f, 1});
  int completes = 0, steps = 0, calls = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.Scale(content.transform(), 1.5f, 0.5f))
      .Append(tweens.Scale(content.transform(), 1.0f, 0.5f))
      .InsertCallback(0, [&] { ++calls; })
      .SetLoops(2)
      .OnStepComplete([&] { ++steps; })
      .OnComplete([&] { ++completes; });
  PlayTo(1.0625);
  // The second cycle starts again from 0.5, not from where the first ended.
  EXPECT_NEAR(content.transform().localScale().x, 0.625f, 1e-3f);
  PlayTo(3);
  EXPECT_FLOAT_EQ(content.transform().localScale().x, 1.0f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(completes, 1);
}

TEST_F(TweenSequenceTest, YoyoSequencePlaysBackAndPassesItsCallbacksBothWays) {
  GameObject bar("Bar");
  int calls = 0;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(bar.transform(), 100, 1))
      .InsertCallback(0.5f, [&] { ++calls; })
      .SetLoops(2, LoopType::Yoyo);
  PlayTo(1.25);
  EXPECT_NEAR(bar.transform().localPosition().x, 75, 0.01f);
  PlayTo(3);
  EXPECT_EQ(bar.transform().localPosition().x, 0);
  EXPECT_EQ(calls, 2);
}

TEST_F(TweenSequenceTest, EndlessSequenceWithADelayedWobble) {
  // After a pause, rotate -15, +15, back to 0; then again, without end.
  GameObject icon("PigIcon");
  int rounds = 0;
  Sequence s = tweens.CreateSequence();
  s.AppendInterval(1)
      .Append(tweens.LocalRotate(icon.transform(), -15, 0.125f))
      .Append(tweens.LocalRotate(icon.transform(), 15, 0.25f))
      .Append(tweens.LocalRotate(icon.transform(), 0, 0.125f))
      .SetLoops(-1)
      .OnStepComplete([&] { ++rounds; });
  PlayTo(1.125);
  EXPECT_NEAR(icon.transform().localEulerAngles().z, -15, 1e-3f);
  PlayTo(1.25);
  EXPECT_NEAR(icon.transform().localEulerAngles().z, 0, 1e-3f);
  PlayTo(1.5 * 4 + 0.5);
  EXPECT_EQ(rounds, 4);
  EXPECT_EQ(icon.transform().localEulerAngles().z, 0);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(tweens.KillTarget(&icon.transform()), 3);  // the nested ones
  EXPECT_TRUE(s.IsActive());                             // the timeline plays on, empty
  s.Kill();
}

TEST_F(TweenSequenceTest, NestedSequencesFollowTheOuterTimeline) {
  GameObject a("A"), b("B");
  Sequence inner = tweens.CreateSequence();
  inner.Append(tweens.LocalMoveX(a.transform(), 10, 0.25f))
      .AppendCallback(Mark("inner-mid"))
      .Append(tweens.LocalMoveX(a.transform(), 20, 0.25f))
      .OnComplete(Mark("inner-done"));
  Sequence outer = tweens.CreateSequence();
  outer.Append(tweens.LocalMoveX(b.transform(), 5, 0.5f))
      .Append(inner)
      .SetLoops(2)
      .OnComplete(Mark("outer-done"));
  PlayTo(0.625);
  EXPECT_NEAR(a.transform().localPosition().x, 5, 0.01f);
  PlayTo(0.875);
  EXPECT_NEAR(a.transform().localPosition().x, 15, 0.01f);
  PlayTo(3);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 20);
  const std::vector<std::string> expected = {"inner-mid@750", "inner-done@1000", "inner-mid@1750",
                                             "inner-done@2000", "outer-done@2000"};
  EXPECT_EQ(marks, expected);
}

TEST_F(TweenSequenceTest, KilledSequencesStopUnlessAskedToComplete) {
  GameObject a("A");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(a.transform(), 100, 1)).AppendCallback(Mark("mask-off")).OnComplete(Mark("done"));
  PlayTo(0.5);
  s.Kill();
  PlayTo(2);
  EXPECT_TRUE(marks.empty());
  EXPECT_NEAR(a.transform().localPosition().x, 50, 0.01f);

  Sequence t = tweens.CreateSequence();
  t.Append(tweens.LocalMoveX(a.transform(), 200, 1)).AppendCallback(Mark("mask-off")).OnComplete(Mark("done"));
  Play(0.5);
  t.Kill(true);
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 200);
  const std::vector<std::string> expected = {"mask-off@2500", "done@2500"};
  EXPECT_EQ(marks, expected);
}

TEST_F(TweenSequenceTest, RestartPlaysTheSequenceAgainFromItsStart) {
  GameObject a("A");
  a.transform().SetLocalScale({0.5f, 0.5f, 1});
  Sequence s = tweens.CreateSequence();
  s.PrependCallback(Mark("begin"))
      .Append(tweens.Scale(a.transform(), 1.2f, 0.25f))
      .Append(tweens.Scale(a.transform(), 1.0f, 0.25f))
      .SetAutoKill(false)
      .OnComplete(Mark("done"));
  PlayTo(0.375);
  s.Restart();
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 0.5f);  // both scales undone, latest first
  PlayTo(1);
  EXPECT_FLOAT_EQ(a.transform().localScale().x, 1.0f);
  const std::vector<std::string> expected = {"begin@16", "begin@391", "done@875"};
  EXPECT_EQ(marks, expected);
  EXPECT_TRUE(s.IsComplete());
  s.Kill();
}

TEST_F(TweenSequenceTest, ANestedTweenWhoseTargetDiesIsSkippedAndTheRestPlaysOn) {
  auto doomed = std::make_unique<GameObject>("Doomed");
  GameObject survivor("Survivor");
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(doomed->transform(), 100, 0.5f))
      .Join(tweens.LocalMoveX(survivor.transform(), 100, 1))
      .AppendCallback(Mark("end"));
  PlayTo(0.25);
  doomed.reset();
  PlayTo(2);
  EXPECT_FLOAT_EQ(survivor.transform().localPosition().x, 100);
  EXPECT_EQ(marks, std::vector<std::string>{"end@1000"});
}

TEST_F(TweenSequenceTest, TheTimelineIsFrozenOnceItStarts) {
  GameObject a("A");
  Sequence s = tweens.CreateSequence();
  Tween inside = tweens.LocalMoveX(a.transform(), 100, 1);
  s.Append(inside);
  Play(0.25);
  LogCapture log;
  s.AppendCallback(Mark("late"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "AppendCallback refused"));
  // A nested tween is driven by its sequence, not by hand.
  inside.Kill();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "controlled through the sequence"));
  EXPECT_TRUE(inside.IsActive());
  // A started tween cannot be nested, nor one already nested, nor a sequence in itself.
  Sequence other = tweens.CreateSequence();
  other.Append(s).Append(inside).Append(other);
  EXPECT_EQ(other.Duration(), 0.f);
  PlayTo(2);
  EXPECT_TRUE(marks.empty());
}

TEST_F(TweenSequenceTest, AnEndlessTweenInsideASequencePlaysOnce) {
  GameObject a("A");
  LogCapture log;
  Sequence s = tweens.CreateSequence();
  s.Append(tweens.LocalMoveX(a.transform(), 100, 0.5f).SetLoops(-1, LoopType::Yoyo)).OnComplete(Mark("done"));
  PlayTo(1);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "endless tween inside a sequence"));
  EXPECT_FLOAT_EQ(a.transform().localPosition().x, 100);
  EXPECT_EQ(marks, std::vector<std::string>{"done@500"});
}

TEST_F(TweenSequenceTest, AnEmptySequenceCompletesOnItsFirstUpdate) {
  Sequence s = tweens.CreateSequence();
  s.OnComplete(Mark("done"));
  tweens.Update(1.f / 64, 1.f / 64);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(marks.size(), 1u);
}

// A long frame (a hitch) that jumps over several items at once plays each of
// them out in timeline order: every tween passed lands on its end value and
// its callbacks, and the sequence's own, run in the order the items come.
TEST_F(TweenSequenceTest, AFrameThatJumpsOverSeveralItemsPlaysEachOutInOrder) {
  float a = 0, b = 0, c = 0;
  auto value = [this](float& v, const char* name) {
    return tweens.To(nullptr, [&v] { return v; }, [&v](float x) { v = x; }, 10.f, 0.1f).OnComplete(Mark(name));
  };
  Sequence s = tweens.CreateSequence();
  s.Append(value(a, "a"))
      .AppendCallback(Mark("between"))
      .Append(value(b, "b"))
      .AppendInterval(0.05f)
      .AppendCallback(Mark("after-b"))
      .Append(value(c, "c"));
  PlayTo(0.02);
  EXPECT_GT(a, 0);
  EXPECT_TRUE(marks.empty());

  now = 0.3;
  tweens.Update(0.28f, 0.28f);  // over the rest of a, all of b and the gap, into c
  EXPECT_EQ(a, 10);
  EXPECT_EQ(b, 10);
  EXPECT_GT(c, 0);
  EXPECT_LT(c, 10);
  EXPECT_EQ(marks, (std::vector<std::string>{"a@300", "between@300", "b@300", "after-b@300"}));
  PlayTo(1);
  EXPECT_EQ(c, 10);
  EXPECT_FALSE(s.IsActive());
}

// Where a sequence ends does not depend on how its time was cut into frames:
// one frame, a few or a hundred leave every tween on the same value.
TEST_F(TweenSequenceTest, TheEndIsTheSameHoweverTheTimeIsCutIntoFrames) {
  struct Values {
    float x = 0, y = 0, z = 0;
    bool operator==(const Values&) const = default;
  };
  auto play = [](int frames) {
    TweenService service;
    Values v;
    auto to = [&service](float& f, float end, float seconds, Ease ease) {
      return service.To(nullptr, [&f] { return f; }, [&f](float x) { f = x; }, end, seconds).SetEase(ease);
    };
    Sequence inner = service.CreateSequence();
    inner.Append(to(v.z, 7, 0.2f, Ease::OutBack)).Append(to(v.z, -3, 0.1f, Ease::InOutQuad));
    Sequence outer = service.CreateSequence();
    outer.Append(to(v.x, 40, 0.3f, Ease::InSine))
        .Join(to(v.y, 5, 0.1f, Ease::Linear).SetDelay(0.05f).SetLoops(3, LoopType::Incremental))
        .Append(inner)
        .Append(to(v.x, 55, 0.2f, Ease::Linear))
        .SetDelay(0.1f);
    const double total = 0.1 + 0.35 + 0.3 + 0.2 + 0.01;  // delay, x with y alongside, inner, x again
    for (int i = 0; i < frames; ++i)
      service.Update(static_cast<float>(total / frames), static_cast<float>(total / frames));
    EXPECT_FALSE(outer.IsActive()) << frames << " frames";
    return v;
  };
  const Values once = play(1);
  EXPECT_EQ(once, (Values{55, 15, -3}));
  for (int frames : {2, 7, 100}) EXPECT_EQ(play(frames), once) << frames << " frames";
}

// A nested tween that has already played out still answers for its target:
// once the target is gone it is dropped on the sequence's next update.
TEST_F(TweenSequenceTest, APlayedOutNestedTweenIsDroppedWhenItsTargetDies) {
  auto doomed = std::make_unique<GameObject>("Doomed");
  GameObject survivor("Survivor");
  Tween first = tweens.LocalMoveX(doomed->transform(), 100, 0.25f);
  Sequence s = tweens.CreateSequence();
  s.Append(first).Append(tweens.LocalMoveX(survivor.transform(), 100, 1));
  PlayTo(0.5);
  EXPECT_TRUE(first.IsActive());
  doomed.reset();
  Play(1.0 / 64);
  EXPECT_FALSE(first.IsActive());
  EXPECT_TRUE(s.IsPlaying());
  PlayTo(2);
  EXPECT_FLOAT_EQ(survivor.transform().localPosition().x, 100);
}

// A nested tween's callback that kills its sequence stops the frame there:
// the items after it do not move and nothing completes.
TEST_F(TweenSequenceTest, KillingTheSequenceFromANestedCallbackStopsTheFrameThere) {
  float a = 0, b = 0;
  Sequence s = tweens.CreateSequence();
  Tween first = tweens.To(nullptr, [&a] { return a; }, [&a](float x) { a = x; }, 10.f, 1);
  s.Append(first)
      .Join(tweens.To(nullptr, [&b] { return b; }, [&b](float x) { b = x; }, 10.f, 1))
      .OnComplete(Mark("complete"))
      .OnKill(Mark("kill"));
  PlayTo(0.25);
  const float bBefore = b;
  EXPECT_GT(bBefore, 0);
  first.OnUpdate([&s] { s.Kill(); });
  const float aBefore = a;
  Play(1.0 / 64);
  EXPECT_GT(a, aBefore);
  EXPECT_EQ(b, bBefore);
  EXPECT_FALSE(s.IsActive());
  PlayTo(2);
  EXPECT_EQ(b, bBefore);
  EXPECT_EQ(marks, std::vector<std::string>{"kill@266"});
}


// A sequence plays each frame on from where its timeline stood at the last
// one. A new ease moves that place: the next frame starts from where the new
// ease puts the sequence, whether the ease changes between frames or from a
// callback on the timeline.
TEST_F(TweenSequenceTest, ANewEasePlaysTheTimelineOnFromWhereTheNewEasePutsIt) {
  struct Case {
    const char* name;
    bool fromCallback;
  };
  for (const Case& c : {Case{"between frames", false}, Case{"from a callback", true}}) {
    SCOPED_TRACE(c.name);
    tweens.KillAll();
    now = 0;
    marks.clear();
    float value = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To(nullptr, [&value] { return value; }, [&value](float v) { value = v; }, 1.f, 1))
        .InsertCallback(0.5f, Mark("half"))
        .SetEase(Ease::OutQuad);  // the timeline runs ahead early on
    if (c.fromCallback) s.InsertCallback(0.6f, [&s] { s.SetEase(Ease::Linear); });
    PlayTo(0.375);  // the timeline at 0.609: past the half
    EXPECT_EQ(marks, std::vector<std::string>{"half@297"});
    if (!c.fromCallback) s.SetEase(Ease::Linear);
    // Linear from here: the timeline goes on from 0.375, and passes the half
    // once more on its way forward, never backwards.
    PlayTo(0.625);
    EXPECT_EQ(marks, (std::vector<std::string>{"half@297", "half@500"}));
    EXPECT_FLOAT_EQ(value, 0.625f);
  }
}

}  // namespace
