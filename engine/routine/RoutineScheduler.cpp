/*
 * Runs coroutines step by step on the frame loop. Start wraps a routine in a task and runs it to
 * its first wait; a wait records itself in the task together with the innermost coroutine, and
 * Tick or TickEndOfFrame later continues that coroutine through Resume. Stopping takes two steps:
 * tasks are marked, then Reap destroys them once no pass is walking the list. Handles reach the
 * scheduler through a shared cell that its destructor empties.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/routine/Wait.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {

// Returning the parent's handle continues it within the same resume call, so a finished child
// costs no extra frame. The top routine has no parent, and control goes back to Resume.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineCoroutine self) noexcept {
  RoutinePromise& p = self.promise();
  if (p.continuation) return p.continuation;  // back to the awaiting parent
  return std::noop_coroutine();
}

}  // namespace detail

namespace Wait {

void detail_wait::Awaiter::await_suspend(engine::detail::RoutineCoroutine h) noexcept {
  engine::detail::RoutineTask* task = h.promise().task;
  task->leaf = h;
  task->wait = std::move(wait);
  // Waits count from now on the scheduler's clock; without one, from zero.
  const Time* t = task->scheduler ? task->scheduler->time() : nullptr;
  switch (task->wait.kind) {
    case engine::detail::WaitKind::Frames:
      // The relative count becomes an absolute frame: Frames(2) awaited in frame 100 is due from
      // frame 102.
      task->wait.frame += t ? t->frameCount() : 0;
      break;
    case engine::detail::WaitKind::GameSeconds:
      task->wait.dueTime += t ? t->time() : 0;
      break;
    case engine::detail::WaitKind::RealSeconds:
      task->wait.dueTime += t ? t->unscaledTime() : 0;
      break;
    default:
      break;
  }
}

detail_wait::Awaiter Frames(int n) {
  detail_wait::Awaiter a;
  a.wait.kind = engine::detail::WaitKind::Frames;
  a.wait.frame = n < 1 ? 1 : n;
  return a;
}

detail_wait::Awaiter Seconds(float s) {
  detail_wait::Awaiter a;
  a.wait.kind = engine::detail::WaitKind::GameSeconds;
  a.wait.dueTime = s;
  return a;
}

detail_wait::Awaiter Realtime(float s) {
  detail_wait::Awaiter a;
  a.wait.kind = engine::detail::WaitKind::RealSeconds;
  a.wait.dueTime = s;
  return a;
}

detail_wait::Awaiter Until(std::function<bool()> condition) {
  detail_wait::Awaiter a;
  a.wait.kind = engine::detail::WaitKind::Until;
  a.wait.condition = std::move(condition);
  return a;
}

detail_wait::Awaiter While(std::function<bool()> condition) {
  return Until([c = std::move(condition)] { return !c(); });
}

detail_wait::Awaiter EndOfFrame() {
  detail_wait::Awaiter a;
  a.wait.kind = engine::detail::WaitKind::EndOfFrame;
  return a;
}

// Lets another awaitable, such as Future, suspend a routine on a condition that Tick polls. h must
// belong to a started task, since its task pointer is used unchecked.
void SuspendUntil(engine::detail::RoutineCoroutine h, std::function<bool()> condition) {
  engine::detail::RoutineTask* task = h.promise().task;
  task->leaf = h;
  task->wait = {};
  task->wait.kind = engine::detail::WaitKind::Until;
  task->wait.condition = std::move(condition);
}

}  // namespace Wait

RoutineScheduler::RoutineScheduler() : self_(std::make_shared<RoutineScheduler*>(this)) {}

// The cell is emptied first, so a handle used by a local's destructor while the frames are
// destroyed finds no scheduler instead of a half-destroyed one.
RoutineScheduler::~RoutineScheduler() {
  *self_ = nullptr;
  for (auto& t : tasks_)
    if (t->top) t->top.destroy();
}

// A refused routine is destroyed with the parameter without having run, because a routine suspends
// before its first statement. A null owner is allowed and ties the task to no behaviour.
RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine.Valid()) return {};
  if (owner && (!owner->isActiveAndEnabled() || owner->IsDestroyPending())) {
    PlatformLog::Write(LogSeverity::Error, "Routine couldn't be started because " + owner->gameObject().Path() +
                                               " is inactive or disabled");
    return {};
  }
  auto task = std::make_unique<detail::RoutineTask>();
  task->id = nextId_++;
  task->scheduler = this;
  task->top = routine.Release();
  task->leaf = task->top;
  task->owner = Weak<Behaviour>(owner);
  task->hasOwner = owner != nullptr;
  // Needed before Resume: waits find their task through the promise, and an awaited child copies
  // the pointer from its parent.
  task->top.promise().task = task.get();
  detail::RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  Resume(ref);
  // Made before Reap, which frees the task if it already finished in its first run.
  RoutineHandle handle(self_, ref.id);
  if (!ticking_) Reap();
  return handle;
}

void RoutineScheduler::Resume(detail::RoutineTask& task) {
  // Cleared so that a wait seen after the run was set by that run.
  task.wait = {};
  // While this is set Reap leaves the task alone, as a coroutine frame must not be destroyed while
  // it executes.
  task.running = true;
  task.leaf.resume();
  task.running = false;
  // Every wait is set while its routine runs, so this sees each new one.
  if (task.wait.kind == detail::WaitKind::EndOfFrame) endOfFrameWaits_ = true;
  if (task.top.done()) {
    if (task.top.promise().error) {
      try {
        std::rethrow_exception(task.top.promise().error);
      } catch (const std::exception& e) {
        PlatformLog::Write(LogSeverity::Error, std::string("Routine failed: ") + e.what());
      } catch (...) {
        PlatformLog::Write(LogSeverity::Error, "Routine failed");
      }
    }
    MarkStopped(task);
  } else if (task.leaf.done()) {
    // A child failed and its parent did not catch: the error sits in the leaf.
    MarkStopped(task);
  }
}

[[gnu::always_inline]] inline bool RoutineScheduler::IsDue(const detail::RoutineTask& task) const {
  const detail::WaitState& w = task.wait;
  // Tolerates rounding in summed frame times: for a wait due at 1.0, a clock of 0.999995 is
  // enough.
  const double eps = 1e-5;
  switch (w.kind) {
    case detail::WaitKind::None:
    case detail::WaitKind::Ready:
      return true;
    case detail::WaitKind::Frames:
      return !time_ || time_->frameCount() >= w.frame;
    case detail::WaitKind::GameSeconds:
      return !time_ || time_->time() + eps >= w.dueTime;
    case detail::WaitKind::RealSeconds:
      return !time_ || time_->unscaledTime() + eps >= w.dueTime;
    case detail::WaitKind::Until:
      return w.condition && w.condition();
    case detail::WaitKind::EndOfFrame:
      return false;
  }
  return false;
}

void RoutineScheduler::Tick() {
  ticking_ = true;
  // Indexes stay valid through the pass: new tasks go to the end of the list, and Start and the
  // stopping methods put off Reap while ticking_ is set.
  const size_t count = tasks_.size();  // routines started during this step wait for the next
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineTask& task = *tasks_[i];
    if (task.stopped) continue;
    if (task.hasOwner) {
      Behaviour* owner = task.owner.Get();
      if (!owner || !owner->isActiveAndEnabled()) {
        MarkStopped(task);
        continue;
      }
    }
    if (task.wait.kind == detail::WaitKind::EndOfFrame || !IsDue(task)) continue;
    Resume(task);
  }
  ticking_ = false;
  Reap();
}

void RoutineScheduler::TickEndOfFrame() {
  // Most frames no routine waits for the end of the frame.
  if (!std::exchange(endOfFrameWaits_, false)) {
    Reap();
    return;
  }
  // The flag was cleared before this loop, so a routine that waits for the end of the frame again
  // sets it anew and is resumed in the next pass, not twice in this one.
  ticking_ = true;
  const size_t count = tasks_.size();
  for (size_t i = 0; i < count; ++i) {
    detail::RoutineTask& task = *tasks_[i];
    if (!task.stopped && task.wait.kind == detail::WaitKind::EndOfFrame) Resume(task);
  }
  ticking_ = false;
  Reap();
}

void RoutineScheduler::Reap() {
  if (!reapDue_) return;
  bool stillRunning = false;
  std::erase_if(tasks_, [&](const std::unique_ptr<detail::RoutineTask>& t) {
    if (!t->stopped) return false;
    // One stopped from inside its own run goes once that run is over.
    if (t->running) {
      stillRunning = true;
      return false;
    }
    // Destroying the top frame runs its locals' destructors, and child routines held there go with
    // it.
    t->top.destroy();
    return true;
  });
  reapDue_ = stillRunning;
}

void RoutineScheduler::Stop(std::uint64_t id) {
  for (auto& t : tasks_)
    if (t->id == id) MarkStopped(*t);
  if (!ticking_) Reap();
}

// Tasks whose owner can no longer be resolved are ended too; those started without an owner are
// left alone.
void RoutineScheduler::StopAllOf(const Behaviour* owner) {
  if (!owner) return;
  bool any = false;
  for (auto& t : tasks_)
    if (t->hasOwner && !t->stopped && (t->owner.Get() == owner || !t->owner)) {
      MarkStopped(*t);
      any = true;
    }
  if (any && !ticking_) Reap();
}

void RoutineScheduler::StopAll() {
  for (auto& t : tasks_) MarkStopped(*t);
  if (!ticking_) Reap();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
  for (const auto& t : tasks_)
    if (t->id == id) return !t->stopped;
  return false;
}

size_t RoutineScheduler::Count() const {
  size_t n = 0;
  for (const auto& t : tasks_) n += !t->stopped;
  return n;
}

bool RoutineHandle::IsRunning() const {
  auto s = scheduler_.lock();
  return s && *s && (*s)->IsRunning(id_);
}

void RoutineHandle::Stop() const {
  auto s = scheduler_.lock();
  if (s && *s) (*s)->Stop(id_);
}

// Without a current engine the routine is destroyed unrun and the returned handle reads as not
// running.
RoutineHandle Behaviour::StartRoutine(Routine routine) {
  if (!Engine::HasCurrent()) return {};
  return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopAllRoutines() {
  if (Engine::HasCurrent()) Engine::Current().routines().StopAllOf(this);
}

}  // namespace engine
