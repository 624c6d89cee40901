#pragma once
// The game's repeating timers, one per owner object (a window, a service, a
// component), ticked once a frame by the application controller.
//
// Owners are held weakly: a timer whose owner has been destroyed without
// removing it is dropped at the next tick, and none of its callbacks run
// (they would reach into a window that no longer exists).
//
// A tick works on the list of timers as it was when the tick began: a
// callback that starts or removes timers changes what the next tick runs.
// A removed timer does nothing more, even later in the same tick. A callback
// that throws stops the rest of that tick.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "core/Timer.h"

class TimerManager : public Singleton<TimerManager> {
 public:
  // Arms the owner's timer, creating and registering it when the owner has
  // none; an existing one is re-armed with the new values (its old callbacks
  // are dropped without running). See Timer::Start for the arguments.
  void Start(const engine::Object* owner, float interval, int times, Timer::Callback callback, float delay,
             Timer::Callback onCompleted = {}, Timer::Callback onRelease = {});

  // Runs the owner's on-release and forgets its timer; nothing when it has none.
  void Remove(const engine::Object* owner);

  // Advances every registered timer by the frame's delta time (seconds).
  void Tick(float deltaTime);

  // The owner's timer, or null.
  const Timer* Find(const engine::Object* owner) const;
  size_t Count() const { return _timers.size(); }

  // Makes room for `count` more timers than are registered now, so that
  // owners arming their first timer later (a batch of bursts while the reels
  // turn) take a kept record instead of allocating one.
  void Reserve(size_t count);
  // Timer records kept for the next owners (removed timers are kept too).
  size_t SpareCount() const { return _spare.size(); }

 private:
  using TimerMap = std::unordered_map<const void*, std::shared_ptr<Timer>>;

  void Register(TimerMap::node_type node);
  // Takes the owner's timer out of the lists; the record is handed back.
  TimerMap::node_type Unregister(const void* key);
  // Keeps a record no one else holds for the next owner, its timer reset.
  void Recycle(TimerMap::node_type node);
  // A record for a new timer of the owner: a kept one, or a new one.
  TimerMap::node_type MakeRecord(const void* key, const engine::Object* owner);
  // Puts an armed timer back on the list of timers to tick, at its place.
  void Walk(const std::shared_ptr<Timer>& timer);
  // Closes the gaps that removals during a tick left in the lists, and takes
  // timers that finished off the list of timers to tick.
  void CloseGaps();

  // A registered timer and when it was registered (kept with a gap too).
  struct Registered {
    std::shared_ptr<Timer> timer;
    std::uint64_t order = 0;
  };

  // Owner identity (the owner's weak anchor) -> its timer.
  TimerMap _timers;
  // Records (map node and timer) of removed timers, ready for the next owner.
  std::vector<TimerMap::node_type> _spare;
  // Every registered timer, in registration order. While a tick runs, new
  // timers go to the end (past what this tick runs) and removed ones leave
  // a null gap, closed when the tick ends: the list never needs copying, so
  // timers coming and going cost no allocation once it has its size.
  std::vector<Registered> _onUpdate;
  // The armed timers of _onUpdate, in the same order: what a tick walks.
  // Finished timers (most bursts, once done, wait here for their next
  // arming) stay off it; a re-armed one goes back at its place, also during
  // a tick, so the tick still runs timers in registration order. During a
  // tick it may also hold gaps and timers that have just finished.
  std::vector<Registered> _walk;
  std::uint64_t _nextOrder = 1;
  // Counts the timers put back on _walk, so a tick knows when its place moved.
  std::uint64_t _walkInserts = 0;
  // _walk may hold timers that are no longer armed.
  bool _walkStale = false;
  int _ticking = 0;
  bool _gaps = false;
  // engine::Object::WatchedEnds() when every registered owner was last known
  // alive; the tick looks at owners only once the count has moved on.
  std::uint64_t _endsWhenAllAlive = ~std::uint64_t{0};
};
