#pragma once
// How the SDK stand-ins answer "later": the answer runs on the main thread
// once the running engine's game time has moved on by the delay, as an SDK
// callback would arrive a few frames after its request. Without a running
// engine nothing is delivered.

#include <functional>

namespace sdk {

void RunAfterSeconds(float seconds, std::function<void()> answer);

}  // namespace sdk
