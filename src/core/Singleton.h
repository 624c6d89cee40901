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

#include <utility>

template <class T>
class Singleton {
 public:
  // The single T, created on the first call. Asked for many times a frame:
  // once it exists this is one read of a plain pointer.
  static T& Instance() {
    if (T* instance = s_instance) [[likely]]
      return *instance;
    return Create();
  }

  // TESTS ONLY. Destroys the instance now, so the next Instance() builds a
  // fresh one. The game never calls this: its services are never replaced,
  // and anything still holding a reference to the old instance would dangle.
  // The pointer is cleared before the old instance goes, so its destructor
  // already sees no instance.
  static void ResetForTests() { delete std::exchange(s_instance, nullptr); }

 protected:
  Singleton() = default;
  ~Singleton() = default;

 private:
  [[gnu::noinline]] static T& Create() {
    s_instance = new T();
    return *s_instance;
  }

  // Owned; never freed by the game (see above). Constant-initialised, so
  // there is no guard to check on each call.
  static inline T* s_instance = nullptr;
};
