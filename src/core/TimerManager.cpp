#include "core/TimerManager.h"

#include <algorithm>

#include "core/Log.h"

namespace {

const void* OwnerKey(const engine::Object* owner) { return engine::Weak<engine::Object>(owner).Key(); }

}  // namespace

void TimerManager::Start(const engine::Object* owner, float interval, int times, Timer::Callback callback,
                         float delay, Timer::Callback onCompleted, Timer::Callback onRelease) {
  if (!owner) {
    Log::Error("TimerManager: a timer needs an owner object; not started");
    return;
  }
  const void* key = OwnerKey(owner);
  std::shared_ptr<Timer> timer;
  if (auto it = _timers.find(key); it != _timers.end()) {
    timer = it->second;
  } else {
    // Registered before arming, so a first run inside Start can already
    // remove or re-arm it.
    TimerMap::node_type record = MakeRecord(key, owner);
    timer = record.mapped();
    Register(std::move(record));
  }
  timer->Start(interval, times, std::move(callback), delay, std::move(onCompleted), std::move(onRelease));
  // A removed timer is never armed again, so an armed one is still registered.
  if (timer->IsArmed() && !timer->_ticked) Walk(timer);
  else if (!timer->IsArmed() && timer->_ticked) _walkStale = true;
}

void TimerManager::Remove(const engine::Object* owner) {
  if (!owner) return;
  const void* key = OwnerKey(owner);
  auto it = _timers.find(key);
  if (it == _timers.end()) return;
  std::shared_ptr<Timer> timer = it->second;
  TimerMap::node_type record = Unregister(key);
  timer->Release();
  timer.reset();
  Recycle(std::move(record));
}

namespace {

// The first entry registered after `order` (entries are in registration order).
template <class List>
size_t FirstAfter(const List& list, std::uint64_t order) {
  auto at = std::upper_bound(list.begin(), list.end(), order,
                             [](std::uint64_t o, const auto& entry) { return o < entry.order; });
  return static_cast<size_t>(at - list.begin());
}

}  // namespace

void TimerManager::Tick(float deltaTime) {
  // Ends the tick even when a callback throws (which stops the rest of it).
  struct TickScope {
    TimerManager& manager;
    explicit TickScope(TimerManager& m) : manager(m) { ++manager._ticking; }
    ~TickScope() {
      if (--manager._ticking == 0 && (manager._gaps || manager._walkStale)) manager.CloseGaps();
    }
  } scope(*this);

  const size_t count = _onUpdate.size();  // the list as the tick began
  const std::uint64_t firstNew = _nextOrder;  // timers registered from here on wait for the next tick
  bool sawGoneOwner = false;
  // Owners are watched: while no watched object has ended since every owner
  // was last seen alive, none of them is gone and none needs looking at, and
  // the tick walks only the armed timers (a finished one would do nothing).
  const std::uint64_t endsAtStart = engine::Object::WatchedEnds();
  std::uint64_t lastWalked = 0;  // registration order of the last timer passed
  for (size_t i = 0; i < _walk.size();) {
    const Registered& entry = _walk[i];
    if (entry.order >= firstNew) break;
    // From here on owners must be looked at, every timer's in turn.
    if (engine::Object::WatchedEnds() != _endsWhenAllAlive) break;
    lastWalked = entry.order;
    Timer* waiting = entry.timer.get();
    if (!waiting || !waiting->IsArmed()) {
      ++i;  // removed or finished earlier in this tick
      continue;
    }
    // Most ticks only add time and call nothing, so nothing can change the lists.
    if (!waiting->RunsWithin(deltaTime)) {
      waiting->AddTime(deltaTime);
      ++i;
      continue;
    }
    // A copy: a callback may remove this timer, or add timers and so move the list.
    const std::shared_ptr<Timer> timer = entry.timer;
    const std::uint64_t walkInserts = _walkInserts;
    timer->Tick(deltaTime);
    if (!timer->IsArmed()) _walkStale = true;
    // Its callbacks may have put re-armed timers back before or after it
    // (removals during a tick leave gaps, which keep the places).
    i = walkInserts == _walkInserts ? i + 1 : FirstAfter(_walk, lastWalked);
  }

  // Once a watched object has ended, the rest of the tick goes through every
  // registered timer, finished ones too, so that one whose owner is gone is
  // noticed at the point the walk reaches it.
  const size_t from = engine::Object::WatchedEnds() != _endsWhenAllAlive ? FirstAfter(_onUpdate, lastWalked) : count;
  for (size_t i = from; i < count; ++i) {
    const Timer* waiting = _onUpdate[i].timer.get();
    if (!waiting) continue;  // removed earlier in this tick
    if (!waiting->Owner().IsAlive()) {
      sawGoneOwner = true;
      continue;
    }
    if (!waiting->IsArmed()) continue;
    if (!waiting->RunsWithin(deltaTime)) {
      _onUpdate[i].timer->AddTime(deltaTime);
      continue;
    }
    const std::shared_ptr<Timer> timer = _onUpdate[i].timer;
    timer->Tick(deltaTime);
    if (!timer->IsArmed()) _walkStale = true;
  }
  if (!sawGoneOwner) {
    // Every owner was alive when its timer was reached, and none has ended
    // since: all are alive (those of timers added meanwhile too, watched
    // from their start).
    if (engine::Object::WatchedEnds() == endsAtStart) _endsWhenAllAlive = endsAtStart;
    return;
  }

  for (size_t i = 0; i < count && i < _onUpdate.size(); ++i) {
    const Timer* timer = _onUpdate[i].timer.get();
    if (!timer || timer->Owner().IsAlive()) continue;
    const void* key = timer->Owner().Key();
    // Only if it is still this timer: it may have been removed meanwhile.
    if (auto it = _timers.find(key); it != _timers.end() && it->second.get() == timer) Recycle(Unregister(key));
  }
}

const Timer* TimerManager::Find(const engine::Object* owner) const {
  if (!owner) return nullptr;
  auto it = _timers.find(OwnerKey(owner));
  return it == _timers.end() ? nullptr : it->second.get();
}

void TimerManager::Reserve(size_t count) {
  _timers.reserve(_timers.size() + count);
  _onUpdate.reserve(_onUpdate.size() + count);
  _walk.reserve(_walk.size() + count);
  _spare.reserve(_spare.size() + count);
  while (_spare.size() < count) {
    // A record is made as a map entry under a key no owner can have (the
    // timer's own address) and taken out again, ready for a real key.
    auto timer = std::make_shared<Timer>(engine::Weak<engine::Object>{});
    const void* placeholder = timer.get();
    _timers.emplace(placeholder, std::move(timer));
    _spare.push_back(_timers.extract(placeholder));
  }
}

TimerManager::TimerMap::node_type TimerManager::MakeRecord(const void* key, const engine::Object* owner) {
  owner->WatchDestruction();
  TimerMap::node_type record;
  if (!_spare.empty()) {
    record = std::move(_spare.back());
    _spare.pop_back();
    *record.mapped() = Timer(engine::Weak<engine::Object>(owner));
  } else {
    const auto timer = std::make_shared<Timer>(engine::Weak<engine::Object>(owner));
    const void* placeholder = timer.get();
    _timers.emplace(placeholder, timer);
    record = _timers.extract(placeholder);
  }
  record.key() = key;
  return record;
}

void TimerManager::Register(TimerMap::node_type record) {
  Timer& timer = *record.mapped();
  timer._registered = _nextOrder++;
  timer._ticked = false;
  _onUpdate.push_back({record.mapped(), timer._registered});
  // The armed ones are never more than the registered ones: with the same
  // room, arming a timer never allocates (its list grows with registration).
  if (_walk.capacity() < _onUpdate.capacity()) _walk.reserve(_onUpdate.capacity());
  _timers.insert(std::move(record));
}

void TimerManager::Walk(const std::shared_ptr<Timer>& timer) {
  const size_t at = FirstAfter(_walk, timer->_registered);
  _walk.insert(_walk.begin() + static_cast<std::ptrdiff_t>(at), Registered{timer, timer->_registered});
  timer->_ticked = true;
  ++_walkInserts;
}

void TimerManager::Recycle(TimerMap::node_type record) {
  // A timer still held elsewhere (by the tick that runs it) is left to its holder.
  if (record.empty() || record.mapped().use_count() != 1) return;
  // Its callbacks and their captures go now, as they would with the timer.
  *record.mapped() = Timer(engine::Weak<engine::Object>{});
  _spare.push_back(std::move(record));
}

TimerManager::TimerMap::node_type TimerManager::Unregister(const void* key) {
  auto it = _timers.find(key);
  if (it == _timers.end()) return {};
  Timer& gone = *it->second;
  // Takes the timer's entry out of a list, or leaves a gap while a tick runs.
  auto takeOut = [this, &gone](std::vector<Registered>& list) {
    const size_t at = FirstAfter(list, gone._registered - 1);
    if (at == list.size() || list[at].timer.get() != &gone) return;
    if (_ticking > 0) {
      list[at].timer.reset();
      _gaps = true;
    } else {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
    }
  };
  takeOut(_onUpdate);
  if (gone._ticked) takeOut(_walk);
  gone._ticked = false;
  return _timers.extract(it);
}

void TimerManager::CloseGaps() {
  if (_gaps) std::erase_if(_onUpdate, [](const Registered& entry) { return !entry.timer; });
  if (_gaps || _walkStale) {
    std::erase_if(_walk, [](const Registered& entry) {
      if (!entry.timer) return true;
      if (entry.timer->IsArmed()) return false;
      entry.timer->_ticked = false;
      return true;
    });
  }
  _gaps = false;
  _walkStale = false;
}
