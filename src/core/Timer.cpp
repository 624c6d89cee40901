#include "core/Timer.h"

#include <cmath>
#include <utility>

void Timer::Start(float interval, int times, Callback callback, float delay, Callback onCompleted,
                  Callback onRelease) {
  const std::uint64_t arming = ++_arming;
  _curDur = 0;
  _doTimes = 0;
  _times = times;
  _callback = std::move(callback);
  _interval = interval;
  _delay = delay;
  _onCompleted = std::move(onCompleted);
  _onRelease = std::move(onRelease);

  if (delay > 0) {
    _curState = TimerState::WaitDelay;
    CompleteIfDone(arming);
    return;
  }
  _curState = TimerState::Running;
  Run(arming);
}

void Timer::Tick(float dt) {
  if (_curState == TimerState::Invalid || _curState == TimerState::Pause) return;
  const std::uint64_t arming = _arming;
  _curDur += dt;

  if (_curState == TimerState::WaitDelay && Reached(_curDur, _delay)) {
    _curState = TimerState::Running;
    _curDur -= _delay;
    if (!Run(arming)) return;
  }
  if (_curState == TimerState::Running && Reached(_curDur, _interval)) {
    _curDur -= _interval;
    Run(arming);
  }
}

void Timer::Release() {
  ++_arming;
  _curState = TimerState::Invalid;
  // Dropped now so their captures go with the timer; a callback that removed
  // its own timer keeps running: Run holds it while it runs.
  _callback = nullptr;
  _onCompleted = nullptr;
  if (Callback onRelease = std::exchange(_onRelease, nullptr)) onRelease();
}

bool Timer::RunHeld(Callback& slot, std::uint64_t arming) {
  // The callback is moved out while it runs (a move never allocates, a copy
  // may): it can re-arm this timer, which replaces the slot, or release it,
  // which clears the slot, while it is still running. It goes back only when
  // neither happened; otherwise it is dropped, with its captures, on return.
  Callback running = std::move(slot);
  slot = nullptr;
  running();
  if (arming != _arming) return false;
  slot = std::move(running);
  return true;
}

bool Timer::Run(std::uint64_t arming) {
  if (_callback && !RunHeld(_callback, arming)) return false;
  ++_doTimes;
  return CompleteIfDone(arming);
}

bool Timer::CompleteIfDone(std::uint64_t arming) {
  if (_times > 0 && _doTimes >= _times) {
    // Invalid first: an on-completed that re-arms the timer must not be undone.
    _curState = TimerState::Invalid;
    if (_onCompleted) return RunHeld(_onCompleted, arming);
  }
  return arming == _arming;
}
