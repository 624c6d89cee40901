#include "core/TimerManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/log/PlatformLog.h"

namespace {

using engine::Object;

class TimerManagerTest : public ::testing::Test {
 protected:
  // Ticks in steps of dt for the given number of steps, noting the step
  // (1-based) at which each run of a recorded callback happened.
  void Advance(float dt, int steps) {
    for (int i = 0; i < steps; ++i) {
      ++step_;
      timers_.Tick(dt);
    }
  }
  Timer::Callback Record(std::vector<int>& into) {
    return [this, &into] { into.push_back(step_); };
  }

  TimerManager timers_;
  Object owner_;
  int step_ = 0;
};

struct Schedule {
  const char* name;
  float interval;
  int times;
  float delay;
  float dt;
  int steps;
  std::vector<int> runsAt;  // steps at which the callback ran; 0 = inside Start
};

class TimerScheduleTest : public TimerManagerTest, public ::testing::WithParamInterface<Schedule> {};

TEST_P(TimerScheduleTest, RunsAtTheExpectedFrames) {
  const Schedule& s = GetParam();
  std::vector<int> runs;
  timers_.Start(&owner_, s.interval, s.times, Record(runs), s.delay);
  Advance(s.dt, s.steps);
  EXPECT_EQ(runs, s.runsAt);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, TimerScheduleTest,
    ::testing::Values(
        // The gift balloon: first after 60 s, then every 60 s, without end.
        Schedule{"EveryMinuteAfterAMinute", 60, -1, 60, 1, 200, {60, 120, 180}},
        Schedule{"AtOnceThenEverySecond", 1, -1, 0, 1, 3, {0, 1, 2, 3}},
        Schedule{"CountedRunsStop", 1, 3, 0, 1, 10, {0, 1, 2}},
        // 60 frames of 1/60 s add up to a hair under 1 in floats; the
        // tolerance of the comparison still counts that as a full second.
        Schedule{"SixtyFramesMakeASecond", 1, -1, 1, 1.0f / 60, 180, {60, 120, 180}},
        // One long frame: the delay run and one interval run, no more.
        Schedule{"DelayAndIntervalInOneFrame", 1, -1, 1, 3.5f, 1, {1, 1}},
        Schedule{"LongFrameDoesNotCatchUp", 1, -1, 5, 2.5f, 4, {2, 3, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerManagerTest, OneShotCompletionAfterDelay) {
  // interval 1, times 1, no callback, delay 60: on-completed once after 60 s.
  int completed = 0;
  timers_.Start(&owner_, 1, 1, nullptr, 60, [&] { ++completed; });
  Advance(1, 59);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(timers_.Find(&owner_)->CurState(), TimerState::WaitDelay);
  Advance(1, 1);
  EXPECT_EQ(completed, 1);
  Advance(1, 100);
  EXPECT_EQ(completed, 1);
  // A finished timer stays registered, idle.
  ASSERT_NE(timers_.Find(&owner_), nullptr);
  EXPECT_EQ(timers_.Find(&owner_)->CurState(), TimerState::Invalid);
}

TEST_F(TimerManagerTest, NoDelaySingleRunCompletesInsideStart) {
  int runs = 0;
  int completed = 0;
  timers_.Start(&owner_, 5, 1, [&] { ++runs; }, 0, [&] { ++completed; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(timers_.Find(&owner_)->CurState(), TimerState::Invalid);
  Advance(5, 3);
  EXPECT_EQ(runs, 1);
}

TEST_F(TimerManagerTest, RemainderCarriesOverOneRunPerFrame) {
  std::vector<int> runs;
  timers_.Start(&owner_, 1, -1, Record(runs), 1);
  Advance(1, 1);  // delay over, first run
  runs.clear();
  Advance(2.5f, 1);
  EXPECT_EQ(runs.size(), 1u);
  EXPECT_FLOAT_EQ(timers_.Find(&owner_)->CurDur(), 1.5f);
  Advance(0, 1);  // 1.5 intervals left: runs again
  EXPECT_EQ(runs.size(), 2u);
  Advance(0, 1);  // 0.5 left: does not
  EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TimerManagerTest, StartingAgainReArmsTheOwnersOnlyTimer) {
  int oldRuns = 0, newRuns = 0, oldReleased = 0;
  timers_.Start(&owner_, 1, -1, [&] { ++oldRuns; }, 1, nullptr, [&] { ++oldReleased; });
  Advance(1, 3);
  EXPECT_EQ(oldRuns, 3);  // the delay run, then one run per tick

  timers_.Start(&owner_, 2, 2, [&] { ++newRuns; }, 2);
  EXPECT_EQ(timers_.Count(), 1u);
  EXPECT_EQ(timers_.Find(&owner_)->DoTimes(), 0);
  EXPECT_EQ(timers_.Find(&owner_)->CurDur(), 0);
  Advance(1, 10);
  EXPECT_EQ(oldRuns, 3) << "the old callback is no longer called";
  EXPECT_EQ(newRuns, 2);
  EXPECT_EQ(oldReleased, 0) << "re-arming is not removing";
}

TEST_F(TimerManagerTest, RemoveRunsOnReleaseAndForgets) {
  int runs = 0, released = 0;
  timers_.Start(&owner_, 1, -1, [&] { ++runs; }, 1, nullptr, [&] { ++released; });
  timers_.Remove(&owner_);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(timers_.Find(&owner_), nullptr);
  Advance(1, 5);
  EXPECT_EQ(runs, 0);

  Object other;
  timers_.Remove(&other);  // has none: nothing
  timers_.Remove(&owner_);
  EXPECT_EQ(released, 1);
}

TEST_F(TimerManagerTest, DestroyedOwnerIsDroppedWithoutCallbacks) {
  auto window = std::make_unique<Object>();
  int calls = 0;
  timers_.Start(window.get(), 1, 2, [&] { ++calls; }, 1, [&] { ++calls; }, [&] { ++calls; });
  window.reset();
  Advance(1, 3);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(timers_.Count(), 0u);
}

// Owners are looked at only after a watched object has ended: an owner
// that goes after many quiet ticks, or from inside a callback earlier in the
// same tick, is still dropped at once, and a running or a finished timer alike.
TEST_F(TimerManagerTest, AnOwnerGoneAtAnyPointIsDroppedAtTheTickThatFindsIt) {
  struct Case {
    const char* name;
    bool finishedFirst;   // its timer has run out before the owner goes
    bool goneInsideTick;  // destroyed by an earlier timer's callback
  };
  const Case cases[] = {
      {"running timer, owner gone between ticks", false, false},
      {"finished timer, owner gone between ticks", true, false},
      {"running timer, owner gone inside the tick", false, true},
      {"finished timer, owner gone inside the tick", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TimerManager timers;
    Object first;
    auto window = std::make_unique<Object>();
    bool destroyNow = false;
    timers.Start(&first, 1, -1, [&] {
      if (std::exchange(destroyNow, false)) window.reset();
    }, 0.5f);
    int windowRuns = 0;
    timers.Start(window.get(), 1, c.finishedFirst ? 1 : -1, [&] { ++windowRuns; }, 1);
    for (int i = 0; i < 10; ++i) timers.Tick(1);  // quiet ticks: every owner known alive
    EXPECT_EQ(windowRuns, c.finishedFirst ? 1 : 10);
    const int before = windowRuns;
    if (c.goneInsideTick)
      destroyNow = true;
    else
      window.reset();
    timers.Tick(1);
    EXPECT_EQ(windowRuns, before) << "nothing runs for a gone owner";
    EXPECT_EQ(timers.Count(), 1u) << "dropped by the tick that found it gone";
    timers.Tick(1);
    EXPECT_EQ(timers.Count(), 1u);
  }
}

TEST_F(TimerManagerTest, TimersStartedDuringATickWaitForTheNextTick) {
  Object later;
  std::vector<int> laterRuns;
  timers_.Start(&owner_, 1, 1, [&] { timers_.Start(&later, 1, -1, Record(laterRuns), 1); }, 1);
  Advance(1, 1);
  ASSERT_NE(timers_.Find(&later), nullptr);
  EXPECT_EQ(timers_.Find(&later)->CurDur(), 0) << "not ticked by the tick that created it";
  Advance(1, 1);
  EXPECT_EQ(laterRuns, std::vector<int>{2});
}

// Finished timers wait off the tick's way until they are armed again; one
// re-armed during a tick takes its registration place back at once: ticked
// in that same tick when its place is still ahead, from the next one when
// the tick has passed it.
TEST_F(TimerManagerTest, AFinishedTimerReArmedDuringATickRunsFromItsPlace) {
  Object a, b, c, d;
  std::vector<std::string> log;
  auto note = [&log](const char* name) { return [&log, name] { log.emplace_back(name); }; };
  bool reArmed = false;
  timers_.Start(&a, 1, -1, note("a"), 1);
  timers_.Start(&b, 1, 1, nullptr, 0);  // finished inside Start
  timers_.Start(&c, 1, -1,
                [&] {
                  log.emplace_back("c");
                  if (std::exchange(reArmed, true)) return;
                  timers_.Start(&b, 1, -1, note("b"), 1);
                  timers_.Start(&d, 1, -1, note("d"), 1);
                },
                1);
  timers_.Start(&d, 1, 1, nullptr, 0);  // finished inside Start
  Advance(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d"})) << "d is still ahead of c, b already passed";
  log.clear();
  Advance(1, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d", "a", "b", "c", "d"})) << "registration order";
  // Finished again and re-armed from outside a tick: back at its place too.
  timers_.Start(&b, 1, 1, nullptr, 0);
  Advance(1, 1);
  timers_.Start(&b, 1, -1, note("b"), 1);
  log.clear();
  Advance(1, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(timers_.Count(), 4u);
}

TEST_F(TimerManagerTest, TimerRemovedDuringATickDoesNothingMore) {
  Object second;
  int secondRuns = 0, secondReleased = 0;
  timers_.Start(&owner_, 1, -1, [&] { timers_.Remove(&second); }, 1);
  timers_.Start(&second, 1, -1, [&] { ++secondRuns; }, 1, nullptr, [&] { ++secondReleased; });
  Advance(1, 2);
  EXPECT_EQ(secondRuns, 0);
  EXPECT_EQ(secondReleased, 1);
  EXPECT_EQ(timers_.Count(), 1u);
}

TEST_F(TimerManagerTest, CallbackThatRemovesItsOwnTimerEndsIt) {
  int completed = 0, released = 0;
  timers_.Start(&owner_, 1, 1, [&] { timers_.Remove(&owner_); }, 1, [&] { ++completed; }, [&] { ++released; });
  Advance(1, 3);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(completed, 0) << "nothing runs after on-release";
  EXPECT_EQ(timers_.Count(), 0u);
}

TEST_F(TimerManagerTest, CallbackThatReArmsItsOwnTimerKeepsTheNewCount) {
  int firstRuns = 0, secondRuns = 0, completedOld = 0;
  timers_.Start(
      &owner_, 1, 1,
      [&] {
        ++firstRuns;
        timers_.Start(&owner_, 10, 3, [&] { ++secondRuns; }, 10);
      },
      1, [&] { ++completedOld; });
  Advance(1, 1);
  EXPECT_EQ(firstRuns, 1);
  EXPECT_EQ(completedOld, 0) << "the old arming ended when it was replaced";
  const Timer* timer = timers_.Find(&owner_);
  EXPECT_EQ(timer->DoTimes(), 0);
  EXPECT_EQ(timer->CurState(), TimerState::WaitDelay);
  Advance(10, 3);
  EXPECT_EQ(secondRuns, 3);
}

TEST_F(TimerManagerTest, OnCompletedMayStartTheNextRound) {
  int rounds = 0;
  std::function<void()> startRound = [&] {
    timers_.Start(&owner_, 1, 2, nullptr, 0, [&] {
      if (++rounds < 3) startRound();
    });
  };
  startRound();  // first run inside Start; second one tick later completes the round
  Advance(1, 10);
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(timers_.Find(&owner_)->CurState(), TimerState::Invalid);
}

TEST_F(TimerManagerTest, ThrowingCallbackStopsTheRestOfTheTick) {
  Object second;
  bool fail = true;
  int secondRuns = 0;
  timers_.Start(&owner_, 1, -1, [&] { if (std::exchange(fail, false)) throw std::runtime_error("boom"); }, 1);
  timers_.Start(&second, 1, -1, [&] { ++secondRuns; }, 1);
  EXPECT_THROW(timers_.Tick(1), std::runtime_error);
  EXPECT_EQ(secondRuns, 0);
  timers_.Tick(1);
  EXPECT_EQ(secondRuns, 1) << "nothing retried, the next tick goes on normally";
}

TEST_F(TimerManagerTest, StartWithoutOwnerIsRefused) {
  engine::LogCapture cap;
  int runs = 0;
  timers_.Start(nullptr, 1, 1, [&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(timers_.Count(), 0u);
  EXPECT_TRUE(cap.Contains(engine::LogSeverity::Error, "owner"));
}

// Removed timers are kept for the next owners: a kept record must come back
// as a fresh timer, with nothing of its old owner's arming left in it.
TEST_F(TimerManagerTest, AKeptTimerComesBackFreshForTheNextOwner) {
  struct Gone {
    const char* name;
    bool destroyOwner;  // dropped at a tick instead of removed
  };
  for (const Gone& way : {Gone{"removed", false}, Gone{"owner destroyed", true}}) {
    SCOPED_TRACE(way.name);
    TimerManager timers;
    auto first = std::make_unique<Object>();
    int oldCalls = 0, oldReleased = 0;
    auto captured = std::make_shared<int>(0);
    timers.Start(first.get(), 1, 3, [&, captured] { ++oldCalls; }, 1, [&] { ++oldCalls; }, [&] { ++oldReleased; });
    timers.Tick(1.5f);
    ASSERT_EQ(oldCalls, 1);
    if (way.destroyOwner) {
      first.reset();
      timers.Tick(0.1f);
    } else {
      timers.Remove(first.get());
    }
    EXPECT_EQ(timers.Count(), 0u);
    EXPECT_EQ(timers.SpareCount(), 1u);
    EXPECT_EQ(captured.use_count(), 1) << "the old callbacks' captures go when the timer goes";

    Object next;
    std::vector<int> runs;
    int step = 0;
    timers.Start(&next, 2, 2, [&] { runs.push_back(step); }, 0);
    EXPECT_EQ(timers.SpareCount(), 0u) << "the kept record is taken";
    ASSERT_NE(timers.Find(&next), nullptr);
    EXPECT_EQ(timers.Find(&next)->DoTimes(), 1) << "counted afresh: the run inside Start only";
    for (step = 1; step <= 6; ++step) timers.Tick(1);
    EXPECT_EQ(runs, (std::vector<int>{0, 2}));
    EXPECT_EQ(oldCalls, 1) << "nothing of the old arming ran again";
    EXPECT_EQ(oldReleased, way.destroyOwner ? 0 : 1);
  }
}

TEST_F(TimerManagerTest, ReserveKeepsRecordsWithoutRegisteringTimers) {
  timers_.Start(&owner_, 1, -1, nullptr, 1);
  timers_.Reserve(3);
  EXPECT_EQ(timers_.SpareCount(), 3u);
  EXPECT_EQ(timers_.Count(), 1u);
  timers_.Reserve(2);
  EXPECT_EQ(timers_.SpareCount(), 3u) << "already room for two more";
  std::vector<std::unique_ptr<Object>> owners;
  int runs = 0;
  for (int i = 0; i < 4; ++i) {
    owners.push_back(std::make_unique<Object>());
    timers_.Start(owners.back().get(), 1, 1, [&] { ++runs; }, 1);
  }
  EXPECT_EQ(timers_.SpareCount(), 0u);
  EXPECT_EQ(timers_.Count(), 5u);
  Advance(1, 1);
  EXPECT_EQ(runs, 4) << "reserved records tick like new ones";
}

TEST(TimerManagerSingleton, OneProcessWideInstanceWithATestReset) {
  Singleton<TimerManager>::ResetForTests();
  TimerManager& first = TimerManager::Instance();
  EXPECT_EQ(&first, &Singleton<TimerManager>::Instance());
  Object owner;
  first.Start(&owner, 1, -1, nullptr, 1);
  Singleton<TimerManager>::ResetForTests();
  EXPECT_EQ(TimerManager::Instance().Count(), 0u);
}

}  // namespace
