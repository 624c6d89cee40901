#pragma once
// A value that arrives later on the main thread (an HTTP answer, an ad
// result). A routine awaits it with `T value = co_await future;`; other code
// registers a callback with Then. Resolving twice keeps the first value.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

template <class T>
class Future {
 public:
  struct State {
    std::optional<T> value;
    std::vector<std::function<void(const T&)>> callbacks;
  };

  Future() : state_(std::make_shared<State>()) {}

  bool IsReady() const { return state_->value.has_value(); }
  const T& Value() const { return *state_->value; }

  void Resolve(T value) const {
    if (state_->value) return;
    state_->value = std::move(value);
    auto callbacks = std::move(state_->callbacks);
    for (auto& cb : callbacks) cb(*state_->value);
  }

  void Then(std::function<void(const T&)> callback) const {
    if (state_->value)
      callback(*state_->value);
    else
      state_->callbacks.push_back(std::move(callback));
  }

  // Awaiting inside a routine: resumed by the scheduler once resolved.
  struct Awaiter {
    std::shared_ptr<State> state;
    bool await_ready() const noexcept { return state->value.has_value(); }
    void await_suspend(detail::RoutineCoroutine h) noexcept;
    T await_resume() const { return *state->value; }
  };
  Awaiter operator co_await() const noexcept { return Awaiter{state_}; }

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine

#include "engine/routine/Wait.h"

template <class T>
void engine::Future<T>::Awaiter::await_suspend(detail::RoutineCoroutine h) noexcept {
  auto s = state;
  Wait::SuspendUntil(h, [s] { return s->value.has_value(); });
}
