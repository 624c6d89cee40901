#pragma once
// The things a routine can wait for. Game seconds follow the time scale;
// real seconds do not.

#include <functional>

#include "engine/routine/Routine.h"

namespace engine::Wait {

namespace detail_wait {
struct Awaiter {
  engine::detail::WaitState wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(engine::detail::RoutineCoroutine h) noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail_wait

// Resumes in the routine step of the frame that follows (n frames later).
detail_wait::Awaiter Frames(int n = 1);
inline detail_wait::Awaiter NextFrame() { return Frames(1); }
// Resumes in the first frame whose game time has passed s seconds from now.
detail_wait::Awaiter Seconds(float s);
// The same in real (unscaled) time.
detail_wait::Awaiter Realtime(float s);
// Checked once per frame in the routine step, starting with the next one.
detail_wait::Awaiter Until(std::function<bool()> condition);
detail_wait::Awaiter While(std::function<bool()> condition);
// Resumes after the frame has been drawn.
detail_wait::Awaiter EndOfFrame();

// For awaiters of other kinds (futures): suspend until the condition holds,
// checked first in the next routine step.
void SuspendUntil(engine::detail::RoutineCoroutine h, std::function<bool()> condition);

}  // namespace engine::Wait
