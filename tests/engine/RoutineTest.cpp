/*
 * Drives coroutines through an engine frame by frame and checks when they go on, stop or are
 * freed. A test makes a host component, hands it a routine and then steps frames; the start itself
 * runs the body as far as its first wait. Routines report back through references or pointers to
 * the test's own variables, which must stay alive while the routine can still run. A frame moves
 * the clock by about a sixtieth of a second, so waits in seconds are checked as frame counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Future.h"
#include "engine/routine/Wait.h"

namespace engine {
namespace {

struct Host : Behaviour {
  std::string_view TypeName() const override { return "Host"; }
};

class RoutineTest : public testing::EngineTest {
 protected:
  Host& MakeHost() { return scene().CreateObject("Host").AddComponent<Host>(); }
  std::vector<std::string> steps;
};

Routine Steps(std::vector<std::string>& out) {
  out.push_back("begin");
  co_await Wait::Frames(1);
  out.push_back("frame");
  co_await Wait::Seconds(1.f);
  out.push_back("second");
}

TEST_F(RoutineTest, RunsToTheFirstWaitAtOnceThenFollowsFramesAndSeconds) {
  Host& host = MakeHost();
  host.StartRoutine(Steps(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
  Frames(1);
  EXPECT_EQ(steps.back(), "frame");
  // The one-second wait began in frame 1, so 59 more frames leave it one short and the sixtieth
  // ends it.
  Frames(59);
  EXPECT_EQ(steps.size(), 2u);
  Frames(1);
  EXPECT_EQ(steps.back(), "second");
  EXPECT_EQ(engine_.routines().Count(), 0u);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealtimeDoesNot) {
  Host& host = MakeHost();
  bool game = false, real = false;
  // Captures nothing: captures would live in the lambda object, while parameters are kept in the
  // coroutine's own frame across its waits.
  auto wait = [](bool& flag, bool realtime) -> Routine {
    if (realtime)
      co_await Wait::Realtime(1.f);
    else
      co_await Wait::Seconds(1.f);
    flag = true;
  };
  engine_.time().SetTimeScale(0.5f);
  host.StartRoutine(wait(game, false));
  host.StartRoutine(wait(real, true));
  // At scale 0.5 these 61 frames pass one real second but only about half a game second. The game
  // wait needs about 120 frames, and the 60 more below bring the total to 121.
  Frames(61);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  Frames(60);
  EXPECT_TRUE(game);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDisabledAndDoesNotResume) {
  Host& host = MakeHost();
  int ticks = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await Wait::Frames(1);
    }
  };
  host.StartRoutine(loop(ticks));
  Frames(3);
  EXPECT_EQ(ticks, 4);
  // Off and on again with no frame between: the routine is stopped by the disabling itself, and
  // enabling the object does not bring it back.
  host.gameObject().SetActive(false);
  host.gameObject().SetActive(true);
  Frames(3);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(engine_.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyed) {
  Host& host = MakeHost();
  bool reached = false;
  auto later = [](bool& flag) -> Routine {
    co_await Wait::Seconds(0.1f);
    flag = true;
  };
  host.StartRoutine(later(reached));
  Destroy(&host.gameObject());
  Frames(30);
  EXPECT_FALSE(reached);
}

TEST_F(RoutineTest, InactiveOwnerRefusesToStart) {
  Host& host = MakeHost();
  host.gameObject().SetActive(false);
  LogCapture log;
  RoutineHandle h = host.StartRoutine(Steps(steps));
  EXPECT_FALSE(h.IsRunning());
  // A refused body does not run at all, not even to its first wait.
  EXPECT_TRUE(steps.empty());
  EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
}

Routine Child(std::vector<std::string>& out) {
  out.push_back("child-begin");
  co_await Wait::Frames(2);
  out.push_back("child-end");
}

Routine Parent(std::vector<std::string>& out) {
  out.push_back("parent-begin");
  co_await Child(out);
  out.push_back("parent-end");
}

TEST_F(RoutineTest, AwaitingAChildRunsItToItsEndFirst) {
  Host& host = MakeHost();
  host.StartRoutine(Parent(steps));
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
  // The child waits two frames, and the parent goes on in the same frame in which the child ends,
  // with no extra frame for the return.
  Frames(2);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(RoutineTest, UntilAndFutureResumeWhenReady) {
  Host& host = MakeHost();
  bool gate = false;
  Future<int> answer;
  int got = 0;
  // The future is passed by value, yet resolving the test's copy is seen here: copies share one
  // result.
  auto flow = [](bool& g, Future<int> f, int& out) -> Routine {
    co_await Wait::Until([&g] { return g; });
    out = co_await f;
  };
  host.StartRoutine(flow(gate, answer, got));
  Frames(5);
  gate = true;
  Frames(1);
  EXPECT_EQ(got, 0);
  answer.Resolve(42);
  Frames(1);
  EXPECT_EQ(got, 42);
}

TEST_F(RoutineTest, EndOfFrameRunsAfterTheFrame) {
  Host& host = MakeHost();
  std::int64_t seenFrame = -1;
  auto flow = [](Engine& e, std::int64_t& out) -> Routine {
    co_await Wait::EndOfFrame();
    out = e.time().frameCount();
  };
  host.StartRoutine(flow(engine_, seenFrame));
  Frames(1);
  EXPECT_EQ(seenFrame, 1);
}

// An end-of-frame wait begun anywhere is kept: at a routine's start, after
// an ordinary wait, again from inside an end-of-frame step, and by a routine
// started from inside one (which waits for the end of the next frame).
Routine NoteAtFrameEnds(Engine& e, std::vector<std::string>& log, const char* name, int frameWaits, int ends,
                        Host* starts) {
  if (frameWaits > 0) co_await Wait::Frames(frameWaits);
  for (int i = 0; i < ends; ++i) {
    co_await Wait::EndOfFrame();
    log.push_back(std::string(name) + "@" + std::to_string(e.time().frameCount()));
    if (starts && i == 0) starts->StartRoutine(NoteAtFrameEnds(e, log, "late", 0, 1, nullptr));
  }
}

TEST_F(RoutineTest, EveryEndOfFrameWaitIsKeptWhereverItBegins) {
  Host& host = MakeHost();
  std::vector<std::string> log;
  host.StartRoutine(NoteAtFrameEnds(engine_, log, "twice", 0, 2, nullptr));
  host.StartRoutine(NoteAtFrameEnds(engine_, log, "after", 2, 1, &host));
  Frames(5);
  // "after" waits until frame 2 and still catches that frame's end; "late" is started within that
  // same end and so has to wait for frame 3.
  EXPECT_EQ(log, (std::vector<std::string>{"twice@1", "twice@2", "after@2", "late@3"}));
}

TEST_F(RoutineTest, HandleStopsByHandAndAFailingRoutineIsLogged) {
  Host& host = MakeHost();
  RoutineHandle h = host.StartRoutine(Steps(steps));
  EXPECT_TRUE(h.IsRunning());
  h.Stop();
  EXPECT_FALSE(h.IsRunning());
  Frames(2);
  EXPECT_EQ(steps.size(), 1u);

  LogCapture log;
  auto failing = []() -> Routine {
    co_await Wait::Frames(1);
    // The exception must not escape from the frame step: its text goes to the log and the routine
    // is dropped.
    throw std::runtime_error("broken reel");
  };
  host.StartRoutine(failing());
  Frames(1);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "broken reel"));
  EXPECT_EQ(engine_.routines().Count(), 0u);
}

// A stopped routine's frame, and what it holds, goes at the next clean-up
// after its run, even when it stopped itself from inside that run.
struct Held {
  bool* alive;
  explicit Held(bool* a) : alive(a) { *alive = true; }
  // Runs when the coroutine's frame is destroyed, because the object is a local in it; the flag
  // thus shows the moment of release.
  ~Held() { *alive = false; }
};

// Takes stop by pointer so that it is looked up when called: the first case can fill it in after
// the start, once it has the handle.
Routine HoldsThenStopsItself(bool* alive, std::function<void()>* stop, int framesFirst) {
  Held held(alive);
  for (int i = 0; i < framesFirst; ++i) co_await Wait::Frames(1);
  (*stop)();
  // Being stopped does not break off the body at once: it runs on to this wait and is not resumed
  // from it.
  co_await Wait::Frames(1);
}

TEST_F(RoutineTest, ARoutineStoppedFromInsideItsRunIsReleasedAfterIt) {
  Host& host = MakeHost();
  bool alive = false;
  std::function<void()> stop;

  // Inside a frame's run, by its handle: released when that frame's step ends.
  RoutineHandle handle = host.StartRoutine(HoldsThenStopsItself(&alive, &stop, 2));
  stop = [&handle] { handle.Stop(); };
  Frames(1);
  EXPECT_TRUE(alive);
  Frames(1);
  EXPECT_FALSE(alive);
  EXPECT_FALSE(handle.IsRunning());

  // Inside its first run (within the start), by its owner: released as the start returns.
  stop = [&host] { host.StopAllRoutines(); };
  // With 0 frames first, stop is called during this start, so it had to be set beforehand.
  RoutineHandle first = host.StartRoutine(HoldsThenStopsItself(&alive, &stop, 0));
  EXPECT_FALSE(alive);
  EXPECT_FALSE(first.IsRunning());
  Frames(1);
  EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace engine

