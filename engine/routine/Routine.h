#pragma once
// Frame-driven routines: C++20 coroutines run by the engine on the main
// thread. A routine suspends with `co_await Wait::Seconds(1)` and friends,
// or awaits another routine (`co_await Child()`), which runs to its end first.
//
//   engine::Routine Blink(Image& img) {
//     for (int i = 0; i < 3; ++i) { img.SetEnabled(!img.enabled()); co_await Wait::Seconds(0.2f); }
//   }
//   behaviour.StartRoutine(Blink(image));
//
// A routine started on a behaviour stops when that behaviour is disabled,
// deactivated or destroyed, or by hand through its handle.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class RoutineScheduler;

namespace detail {

struct RoutineTask;

enum class WaitKind { None, Frames, GameSeconds, RealSeconds, Until, EndOfFrame, Ready };

// What the innermost suspended routine of a task is waiting for.
struct WaitState {
  WaitKind kind = WaitKind::None;
  std::int64_t frame = 0;
  double dueTime = 0;
  std::function<bool()> condition;
};

struct RoutinePromise;
using RoutineCoroutine = std::coroutine_handle<RoutinePromise>;

struct RoutinePromise {
  RoutineTask* task = nullptr;
  std::coroutine_handle<> continuation;  // the awaiting parent routine, if any
  std::exception_ptr error;

  auto get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(RoutineCoroutine self) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }
};

}  // namespace detail

// The return type of a routine. Owns the coroutine until it is started on the
// scheduler or awaited by another routine.
class Routine {
 public:
  using promise_type = detail::RoutinePromise;

  Routine() = default;
  explicit Routine(detail::RoutineCoroutine h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle_); }

  // Awaiting a routine runs it inside the awaiting one.
  struct Awaiter {
    detail::RoutineCoroutine child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(detail::RoutineCoroutine parent) noexcept {
      child.promise().task = parent.promise().task;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const {
      if (child && child.promise().error) std::rethrow_exception(child.promise().error);
    }
  };
  Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

 private:
  friend class RoutineScheduler;
  detail::RoutineCoroutine Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  detail::RoutineCoroutine handle_;
};

inline auto detail::RoutinePromise::get_return_object() { return Routine(RoutineCoroutine::from_promise(*this)); }

// A started routine. Copyable; reads as not running once the routine ended
// or was stopped.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool IsRunning() const;
  void Stop() const;
  explicit operator bool() const { return IsRunning(); }

 private:
  friend class RoutineScheduler;
  RoutineHandle(std::weak_ptr<RoutineScheduler*> scheduler, std::uint64_t id) : scheduler_(std::move(scheduler)), id_(id) {}
  std::weak_ptr<RoutineScheduler*> scheduler_;
  std::uint64_t id_ = 0;
};

}  // namespace engine
