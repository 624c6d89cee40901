// The sequencing helpers of the win show: actions one after another, actions
// side by side, and the frame-driven number tween that doubles as a timer.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "slot/ActionGroup.h"
#include "slot/ActionSequence.h"
#include "slot/SimpleTween.h"

namespace {

// Actions that finish when the test says so.
class Steps {
 public:
  // The action made here records its name when it starts and then parks its done callback, so a
  // test can look at the state between two actions. It refers back to this object, which must
  // therefore outlive any use of the action.
  ActionSequence::Action Step(std::string name) {
    return [this, name](ActionSequence::Done done) {
      log.push_back(name);
      pending.push_back(std::move(done));
    };
  }
  // Reports the oldest running action done.
  void Finish() {
    ASSERT_FALSE(pending.empty());
    // The callback is taken off the list before it is called, because calling it may start the
    // next action at once, and that action adds its own callback to the same list.
    auto done = pending.front();
    pending.erase(pending.begin());
    done();
  }
  std::vector<std::string> log;
  std::vector<ActionSequence::Done> pending;
};

TEST(SequenceTest, OnceRunsEachActionAfterTheOneBeforeReportsDone) {
  Steps steps;
  ActionSequence sequence;
  sequence.Add(steps.Step("a"));
  sequence.Add(steps.Step("b"));
  sequence.Add(steps.Step("c"));
  int completions = 0;
  // The first action starts within this call, so its name is in the log before anything has been
  // reported done.
  sequence.StartOnce([&] { ++completions; });
  EXPECT_EQ(steps.log, (std::vector<std::string>{"a"}));
  steps.Finish();
  steps.Finish();
  EXPECT_EQ(steps.log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_FALSE(sequence.IsComplete());
  EXPECT_EQ(completions, 0);
  steps.Finish();
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(steps.log.size(), 3u) << "a single run ends after the last action";
}

TEST(SequenceTest, EmptySequenceCompletesAtOnce) {
  ActionSequence sequence;
  int completions = 0;
  sequence.StartOnce([&] { ++completions; });
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(completions, 1);
}

TEST(SequenceTest, CycledSequenceRunsAgainUntilBroken) {
  Steps steps;
  ActionSequence sequence;
  sequence.Add(steps.Step("show"));
  int passes = 0;
  sequence.StartCycled([&] { ++passes; });
  // One start comes from StartCycled and one from each of the four reports, which makes five
  // starts but only four finished passes. The fifth run is still pending when the sequence is
  // broken, so its report neither counts a pass nor starts another.
  for (int i = 0; i < 4; ++i) steps.Finish();
  EXPECT_EQ(steps.log.size(), 5u) << "the one action starts again each time it reports done";
  EXPECT_EQ(passes, 4);
  EXPECT_FALSE(sequence.IsComplete());
  sequence.Break();
  steps.Finish();
  EXPECT_EQ(steps.log.size(), 5u);
  EXPECT_EQ(passes, 4);
  EXPECT_TRUE(sequence.IsComplete());
}

TEST(SequenceTest, BreakingBetweenActionsStopsTheNextAndTheEnd) {
  Steps steps;
  ActionSequence sequence;
  sequence.Add(steps.Step("a"));
  sequence.Add(steps.Step("b"));
  int completions = 0;
  sequence.StartOnce([&] { ++completions; });
  // Breaking makes the sequence complete without calling the completion callback; a caller who
  // waits for that callback is not told.
  sequence.Break();
  EXPECT_TRUE(sequence.IsComplete());
  EXPECT_EQ(sequence.Count(), 0u) << "breaking forgets the actions";
  steps.Finish();  // the running action still finishes its own work
  EXPECT_EQ(steps.log, (std::vector<std::string>{"a"}));
  EXPECT_EQ(completions, 0);
}

TEST(SequenceTest, CallbacksOfAnEarlierStartOrADeadSequenceChangeNothing) {
  Steps steps;
  auto sequence = std::make_unique<ActionSequence>();
  sequence->Add(steps.Step("a"));
  sequence->Add(steps.Step("b"));
  sequence->StartOnce();
  // Two callbacks for "a" are now pending, one from each start. Only the later one may move the
  // sequence on, so the first report leaves the log at two entries and the second brings in "b".
  sequence->StartOnce();  // again, while the first "a" still runs
  ASSERT_EQ(steps.pending.size(), 2u);
  steps.Finish();  // the first run's "a"
  EXPECT_EQ(steps.log, (std::vector<std::string>{"a", "a"}));
  steps.Finish();  // the second run's "a"
  EXPECT_EQ(steps.log.back(), "b");

  sequence.reset();  // the show replaced its sequence while "b" runs
  steps.Finish();    // must not reach the destroyed sequence
  EXPECT_EQ(steps.log.size(), 3u);
}

// Each action reports done before it returns. If each report started the next run from inside the
// last one, 200000 runs would pile up as nested calls; the sequence has to come back and loop
// instead.
TEST(SequenceTest, ActionsThatFinishAtOnceDoNotDeepenTheStack) {
  ActionSequence sequence;
  int runs = 0;
  sequence.Add([&](ActionSequence::Done done) {
    // Breaking comes before the report of the same run, so that report arrives at a broken
    // sequence and its pass is not counted: 200000 runs, 199999 passes.
    if (++runs == 200000) sequence.Break();
    done();
  });
  int passes = 0;
  sequence.StartCycled([&] { ++passes; });
  EXPECT_EQ(runs, 200000);
  EXPECT_EQ(passes, 199999) << "the pass that broke the sequence does not end";
}

TEST(SequenceTest, DoneReportedTwiceAdvancesOnce) {
  Steps steps;
  ActionSequence sequence;
  sequence.Add([&](ActionSequence::Done done) {
    steps.log.push_back("a");
    done();
    done();
  });
  sequence.Add(steps.Step("b"));
  sequence.Add(steps.Step("c"));
  sequence.StartOnce();
  // Had the second report counted, "c" would have started as well while "b" was still running.
  EXPECT_EQ(steps.log, (std::vector<std::string>{"a", "b"}));
}

TEST(SequenceTest, GroupCompletesOnceWhenEveryActionIsDone) {
  struct Case {
    int actions;
    bool atOnce;
  };
  // A group without actions must also complete, and do so within Start, since no report will ever
  // come to trigger it.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{3, false}}) {
    SCOPED_TRACE(std::to_string(c.actions) + (c.atOnce ? " finishing at once" : " finishing later"));
    std::vector<ActionGroup::Done> later;
    int started = 0, completions = 0;
    {
      ActionGroup group;
      for (int i = 0; i < c.actions; ++i)
        group.Add([&, atOnce = c.atOnce](ActionGroup::Done done) {
          ++started;
          if (atOnce)
            done();
          else
            later.push_back(std::move(done));
        });
      group.Start([&] { ++completions; });
    }  // the group may go before its actions end
    EXPECT_EQ(started, c.actions) << "all start at once";
    // The actions are finished in the reverse of the order in which they started, and after the
    // group itself has gone. The completion must wait for the last report, whichever action it
    // comes from.
    for (size_t i = later.size(); i-- > 0;) {
      EXPECT_EQ(completions, 0);
      later[i]();
    }
    EXPECT_EQ(completions, 1);
  }
}

TEST(SequenceTest, GroupIgnoresAnActionsSecondDone) {
  ActionGroup group;
  ActionGroup::Done second;
  group.Add([](ActionGroup::Done done) {
    done();
    done();
  });
  // The second action's callback is kept outside, so the group has two reports from one action and
  // none from the other. Counting reports instead of actions would complete it too early.
  group.Add([&](ActionGroup::Done done) { second = std::move(done); });
  int completions = 0;
  group.Start([&] { ++completions; });
  EXPECT_EQ(completions, 0) << "one action twice is not two actions";
  second();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(group.ended(), 2);
}

class SimpleTweenTest : public engine::testing::EngineTest {
 protected:
  // The tweens live in one shared instance, so it is reset before and after each test; a tween
  // left over would otherwise run on into the next test and call back into locals that are gone.
  SimpleTweenTest() { SimpleTween::ResetForTests(); }
  ~SimpleTweenTest() override { SimpleTween::ResetForTests(); }

  SimpleTween& Tweens() { return *SimpleTween::Instance(); }
  // Game time when `fired` became true, or -1.
  double RunUntilSet(const bool& fired, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) + 2; ++i) {
      Frames(1);
      if (fired) return engine_.time().time();
    }
    return -1;
  }
  // Each call makes another object, so tests that need separate owners simply call it again; the
  // shared name does not matter.
  engine::GameObject& Owner() { return scene().CreateObject("Owner"); }
};

TEST_F(SimpleTweenTest, TimerCompletesAfterItsGameSeconds) {
  struct Case {
    float seconds, delay, timeScale;
    double expected;  // game seconds from the start
  };
  // The second case needs 3 game seconds at half speed and so lasts 6 real ones; the third adds
  // its delay to give 2.5. A tween of no length still completes through a frame, hence an expected
  // time of 0 with a tolerance.
  for (const Case c : {Case{3, 0, 1, 3}, Case{3, 0, 0.5f, 3}, Case{2, 0.5f, 1, 2.5}, Case{0, 0, 1, 0}}) {
    SCOPED_TRACE(std::to_string(c.seconds) + " s, delay " + std::to_string(c.delay) + ", time scale " +
                 std::to_string(c.timeScale));
    engine_.time().SetTimeScale(c.timeScale);
    const double start = engine_.time().time();
    const double realStart = engine_.time().unscaledTime();
    bool fired = false;
    Tweens().Value(&Owner(), 0, 1, c.seconds)->SetDelay(c.delay).SetOnComplete([&] { fired = true; });
    // The limit is in real seconds, so the game time is divided by the time scale: 3 seconds at
    // half speed allow 7.
    const double at = RunUntilSet(fired, (c.seconds + c.delay) / c.timeScale + 1);
    ASSERT_GE(at, 0);
    EXPECT_NEAR(at - start, c.expected, 1.5 / 60 * c.timeScale);
    EXPECT_NEAR(engine_.time().unscaledTime() - realStart, c.expected / c.timeScale, 1.5 / 60)
        << "game time slows with the time scale";
  }
}

TEST_F(SimpleTweenTest, UpdatesFollowTheEaseAndEndOnTheEndValue) {
  std::vector<float> values;
  bool done = false;
  Tweens().Value(&Owner(), 10, 20, 1)->SetOnUpdate([&](float v) { values.push_back(v); }).SetOnComplete([&] {
    done = true;
  });
  std::vector<float> eased;
  Tweens().Value(nullptr, 0, 1, 1)->SetEase(EaseType::EaseInSine).SetOnUpdate([&](float v) { eased.push_back(v); });
  RunUntilSet(done, 2);
  ASSERT_GE(values.size(), 59u);
  EXPECT_FLOAT_EQ(values.back(), 20);
  // Index 29 is the thirtieth update, half a second in, where a linear run from 10 to 20 stands at
  // 15.
  EXPECT_NEAR(values[29], 15, 0.2f) << "linear unless chosen otherwise";
  for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
  ASSERT_GE(eased.size(), 30u);
  EXPECT_NEAR(eased[29], 1 - std::cos(3.14159265f / 4), 0.02f) << "ease-in sine: slow start";
}

TEST_F(SimpleTweenTest, CycledTweenStartsOverInsteadOfEnding) {
  int ends = 0;
  auto tween = Tweens().Value(&Owner(), 0, 1, 0.5f);
  tween->SetCycled(true).SetOnComplete([&] { ++ends; });
  // A pass of half a second takes 30 frames, so three end by frame 90. The five frames on top
  // absorb rounding and are far too few for a fourth.
  Frames(3 * 30 + 5);
  EXPECT_EQ(ends, 3);
  EXPECT_TRUE(tween->IsRunning());
}

TEST_F(SimpleTweenTest, CancelRemovesTheOwnersTweensWithOrWithoutCompletion) {
  engine::GameObject& a = Owner();
  engine::GameObject& b = Owner();
  int aEnds = 0, bEnds = 0, aUpdates = 0;
  Tweens().Value(&a, 0, 1, 1)->SetOnComplete([&] { ++aEnds; }).SetOnUpdate([&](float) { ++aUpdates; });
  Tweens().Value(&a, 0, 1, 1)->SetOnComplete([&] { ++aEnds; });
  Tweens().Value(&b, 0, 1, 1)->SetOnComplete([&] { ++bEnds; });
  Frames(2);
  Tweens().Cancel(&a, false);
  EXPECT_EQ(aEnds, 0);
  // Two more seconds are enough for the one-second tween of the other owner to end, so the test
  // also shows that cancelling by owner leaves other owners alone.
  Frames(120);
  EXPECT_EQ(aEnds, 0);
  EXPECT_EQ(aUpdates, 2) << "a cancelled tween never runs again";
  EXPECT_EQ(bEnds, 1);

  Tweens().Value(&b, 0, 1, 5)->SetOnComplete([&] { ++bEnds; });
  Tweens().Cancel(&b, true);
  EXPECT_EQ(bEnds, 2) << "asked to, cancelling runs the completion";
  EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(SimpleTweenTest, TweenOfADestroyedOwnerIsDroppedSilently) {
  engine::GameObject& owner = Owner();
  int calls = 0;
  Tweens().Value(&owner, 0, 1, 0.5f)->SetOnUpdate([&](float) { ++calls; }).SetOnComplete([&] { ++calls; });
  Frames(2);
  engine::Destroy(&owner);
  Frames(1);  // destruction is deferred to the end of the frame
  // The count is taken after the frame in which the owner goes, as its tween may still be called
  // until then.
  const int before = calls;
  Frames(60);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(Tweens().Count(), 0u);
}

TEST_F(SimpleTweenTest, TweenMadeInACallbackStartsWithTheNextStep) {
  bool second = false;
  int firstEnd = -1, secondEnd = -1;
  // Even a tween of no length waits for a step, so one made in this completion ends exactly one
  // frame later and not in the same frame.
  Tweens().Value(nullptr, 0, 1, 0)->SetOnComplete([&] {
    firstEnd = static_cast<int>(engine_.time().frameCount());
    Tweens().Value(nullptr, 0, 1, 0)->SetOnComplete([&] {
      second = true;
      secondEnd = static_cast<int>(engine_.time().frameCount());
    });
  });
  Frames(3);
  EXPECT_TRUE(second);
  EXPECT_EQ(secondEnd, firstEnd + 1);
}

// A callback of one tween cancels others within the same step, both those
// already stepped and those still to come, and makes new ones: the cancelled
// get no further call, the new ones wait for the next step, and the rest run on.
TEST_F(SimpleTweenTest, CancellingAndAddingFromACallbackMidStep) {
  engine::GameObject& early = Owner();
  engine::GameObject& trigger = Owner();
  engine::GameObject& late = Owner();
  engine::GameObject& other = Owner();
  int earlyCalls = 0, lateCalls = 0, otherCalls = 0, madeCalls = 0;
  Tweens().Value(&early, 0, 1, 5)->SetOnUpdate([&](float) { ++earlyCalls; });
  // At 0.05 seconds this tween ends on the third frame. Tweens are stepped in the order they were
  // made, so by then the early one has had its third call and the late one has not.
  Tweens().Value(&trigger, 0, 1, 0.05f)->SetOnComplete([&] {
    Tweens().Cancel(&early);
    Tweens().Cancel(&late);
    Tweens().Value(nullptr, 0, 1, 5)->SetOnUpdate([&](float) { ++madeCalls; });
  });
  Tweens().Value(&late, 0, 1, 5)->SetOnUpdate([&](float) { ++lateCalls; });
  Tweens().Value(&other, 0, 1, 5)->SetOnUpdate([&](float) { ++otherCalls; });
  Frames(3);  // the trigger ends on its third step
  EXPECT_EQ(earlyCalls, 3) << "stepped before the cancel in that step";
  EXPECT_EQ(lateCalls, 2) << "cancelled before its turn in that step";
  EXPECT_EQ(otherCalls, 3);
  EXPECT_EQ(madeCalls, 0) << "made in a step, it starts with the next";
  // Two tweens remain: the untouched one and the one made in the callback.
  EXPECT_EQ(Tweens().Count(), 2u);
  Frames(2);
  EXPECT_EQ(earlyCalls, 3);
  EXPECT_EQ(lateCalls, 2);
  EXPECT_EQ(otherCalls, 5);
  EXPECT_EQ(madeCalls, 2);
}

TEST(EaseValueTest, EveryCurveRunsFromZeroToOne) {
  // Walking the enumeration by number reaches each curve between the two named ends, so a curve
  // placed between them is tested without a change here.
  for (int e = static_cast<int>(EaseType::EaseLinear); e <= static_cast<int>(EaseType::EaseInOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_NEAR(EaseValue(static_cast<EaseType>(e), 0), 0, 1e-5f);
    EXPECT_NEAR(EaseValue(static_cast<EaseType>(e), 1), 1, 1e-5f);
  }
  EXPECT_LT(EaseValue(EaseType::EaseInSine, 0.5f), 0.5f);
  EXPECT_GT(EaseValue(EaseType::EaseOutSine, 0.5f), 0.5f);
  EXPECT_FLOAT_EQ(EaseValue(EaseType::EaseLinear, 0.25f), 0.25f);
}

}  // namespace
