/*
 * Runs a callback through the current engine's routines, in a coroutine that first awaits the
 * delay.
 */
#include "sdk/SdkDelay.h"

#include "engine/app/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"

namespace sdk {
namespace {

// Both parameters are taken by value so the coroutine frame owns them: RunAfterSeconds has
// returned by the time the wait ends.
engine::Routine AnswerLater(float seconds, std::function<void()> answer) {
  co_await engine::Wait::Seconds(seconds);
  answer();
}

}  // namespace

void RunAfterSeconds(float seconds, std::function<void()> answer) {
  if (!engine::Engine::HasCurrent() || !answer) return;
  engine::Engine::Current().routines().Start(AnswerLater(seconds, std::move(answer)));
}

}  // namespace sdk
