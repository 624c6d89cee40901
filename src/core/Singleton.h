#pragma once
// The game's process-wide services (player data, timers, events, windows,
// ads, ...) each exist once and are created on first use.
//
// Two ways to use it, both reaching the same instance:
//   class TimerManager : public Singleton<TimerManager> { ... };   TimerManager::Instance()
//   Singleton<TimerManager>::Instance()
// T needs a parameterless constructor (a private one works when T befriends
// Singleton<T>).
//
// A service lives until the process ends: it is never replaced, and it is
// deliberately not destroyed at exit either, because destructors run in
// static-destruction order could reach services that are already gone
// (a window unsubscribing from an event bus destroyed before it). Everything
// runs on the main thread.

#include <memory>

template <class T>
class Singleton {
 public:
  // The single T, created on the first call.
  static T& Instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new T());
    return *slot;
  }

  // TESTS ONLY. Destroys the instance now, so the next Instance() builds a
  // fresh one. The game never calls this: its services are never replaced,
  // and anything still holding a reference to the old instance would dangle.
  static void ResetForTests() { Slot().reset(); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  static std::unique_ptr<T>& Slot() {
    // The holder itself is never freed (see above); it owns the instance.
    static auto* slot = new std::unique_ptr<T>();
    return *slot;
  }
};
