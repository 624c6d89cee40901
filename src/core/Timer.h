#pragma once
// One repeating timer: an optional delay, then a callback every interval, a
// given number of times or for ever. Driven by TimerManager, which gives each
// owner object at most one timer.

#include <cmath>
#include <cstdint>
#include <functional>

#include "engine/core/Object.h"

enum class TimerState : int {
  Invalid = 0,  // finished or never started
  WaitDelay = 1,
  Running = 2,
  Pause = 3,
};

class Timer {
 public:
  using Callback = std::function<void()>;

  explicit Timer(engine::Weak<engine::Object> owner) : _owner(std::move(owner)) {}

  // Arms the timer afresh: the count restarts and every callback is replaced.
  // times <= 0 runs without end. Without a delay the first run happens here,
  // inside this call.
  void Start(float interval, int times, Callback callback, float delay, Callback onCompleted, Callback onRelease);

  // Advances by dt seconds: at most one delay run and one interval run; a
  // remainder carries over to the next tick (no catching up).
  void Tick(float dt);
  // Whether a tick of dt would run a callback; a tick that would not only
  // adds the time (AddTime).
  bool RunsWithin(float dt) const {
    const float elapsed = _curDur + dt;
    if (_curState == TimerState::WaitDelay) return Reached(elapsed, _delay);
    return _curState == TimerState::Running && Reached(elapsed, _interval);
  }
  // A tick of a waiting or running timer that RunsWithin(dt) said runs nothing.
  void AddTime(float dt) { _curDur += dt; }

  // The timer is being removed: runs on-release. Nothing runs after it.
  void Release();

  TimerState CurState() const { return _curState; }
  // Waiting out its delay or running: a tick has something to do.
  bool IsArmed() const { return _curState == TimerState::WaitDelay || _curState == TimerState::Running; }
  int DoTimes() const { return _doTimes; }
  float CurDur() const { return _curDur; }
  const engine::Weak<engine::Object>& Owner() const { return _owner; }

 private:
  // a >= b for the timer: a > b, or the two within a ten-thousandth of a
  // second, so float sums of frame times do not miss a run by a rounding error.
  static bool Reached(float a, float b) { return a > b || std::fabs(a - b) < 0.0001f; }

  // One run of the callback, counted, then the completion test. False when
  // the callback or on-completed re-armed or released this timer, in which
  // case the old arming must not go on.
  bool Run(std::uint64_t arming);
  bool CompleteIfDone(std::uint64_t arming);
  // Runs the callback in `slot` (not empty); false when it re-armed or
  // released this timer. The slot is empty while its callback runs.
  bool RunHeld(Callback& slot, std::uint64_t arming);

  Callback _onCompleted;
  Callback _onRelease;
  TimerState _curState = TimerState::Invalid;
  float _interval = 0;
  float _delay = 0;
  Callback _callback;
  int _times = 0;
  float _curDur = 0;
  int _doTimes = 0;
  engine::Weak<engine::Object> _owner;
  // Changes on every Start and Release, so a callback that re-arms or removes
  // its own timer is noticed by the run that called it.
  std::uint64_t _arming = 0;

  // Kept by TimerManager: when the timer was registered (its place in the
  // tick order), and whether it is on the manager's list of timers to tick.
  friend class TimerManager;
  std::uint64_t _registered = 0;
  bool _ticked = false;
};
