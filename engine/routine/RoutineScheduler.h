#pragma once
// Runs the routines: starts them, resumes each when what it waits for has
// come, and stops them with their owner.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {

class Time;

namespace detail {
struct RoutineTask {
  std::uint64_t id = 0;
  const RoutineScheduler* scheduler = nullptr;
  RoutineCoroutine top;
  RoutineCoroutine leaf;  // the innermost routine, the one suspended on wait
  WaitState wait;
  Weak<Behaviour> owner;
  bool hasOwner = false;
  bool running = false;
  bool stopped = false;
};
}  // namespace detail

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // The time source waits are measured against.
  void SetTime(const Time* time) { time_ = time; }

  // Runs the routine at once up to its first wait. With an owner, the
  // routine stops when the owner is disabled, deactivated or destroyed; an
  // owner that is not active refuses to start it (logged).
  RoutineHandle Start(Behaviour* owner, Routine routine);
  RoutineHandle Start(Routine routine) { return Start(nullptr, std::move(routine)); }

  void Stop(std::uint64_t id);
  void StopAllOf(const Behaviour* owner);
  void StopAll();
  bool IsRunning(std::uint64_t id) const;
  size_t Count() const;

  // Frame steps: routines waiting on frames, seconds or conditions; then,
  // after drawing, those waiting for the end of the frame.
  void Tick();
  void TickEndOfFrame();

  const Time* time() const { return time_; }

 private:
  void Resume(detail::RoutineTask& task);
  bool IsDue(const detail::RoutineTask& task) const;
  void Reap();
  void MarkStopped(detail::RoutineTask& task) {
    task.stopped = true;
    reapDue_ = true;
  }

  std::vector<std::unique_ptr<detail::RoutineTask>> tasks_;
  std::uint64_t nextId_ = 1;
  const Time* time_ = nullptr;
  std::shared_ptr<RoutineScheduler*> self_;
  bool ticking_ = false;
  bool reapDue_ = false;  // some task has stopped since the last reap
  // Some routine has started waiting for the end of the frame since the
  // last end-of-frame step.
  bool endOfFrameWaits_ = false;
};

}  // namespace engine
