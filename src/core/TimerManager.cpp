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

void TimerManager::Tick(float deltaTime) {
  // Ends the tick even when a callback throws (which stops the rest of it).
  struct TickScope {
    TimerManager& manager;
    explicit TickScope(TimerManager& m) : manager(m) { ++manager._ticking; }
    ~TickScope() {
      if (--manager._ticking == 0) manager.CloseGaps();
    }
  } scope(*this);

  const size_t count = _onUpdate.size();  // the list as the tick began
  bool sawGoneOwner = false;
  // Owners are watched: while no watched object has ended since every owner
  // was last seen alive, none of them is gone and none needs looking at.
  const std::uint64_t endsAtStart = engine::Object::WatchedEnds();
  for (size_t i = 0; i < count; ++i) {
    const Timer* waiting = _onUpdate[i].get();
    if (!waiting) continue;  // removed earlier in this tick
    if (engine::Object::WatchedEnds() != _endsWhenAllAlive && !waiting->Owner().IsAlive()) {
      sawGoneOwner = true;
      continue;
    }
    // A finished or paused timer does nothing: it is passed over without
    // the cost of holding it.
    if (waiting->CurState() == TimerState::Invalid || waiting->CurState() == TimerState::Pause) continue;
    // Most ticks only add time and call nothing, so nothing can remove the timer.
    if (!waiting->RunsWithin(deltaTime)) {
      _onUpdate[i]->AddTime(deltaTime);
      continue;
    }
    // A copy: a callback may remove this timer, or add timers and so move the list.
    const std::shared_ptr<Timer> timer = _onUpdate[i];
    timer->Tick(deltaTime);
  }
  if (!sawGoneOwner) {
    // Every owner was alive when its timer was reached, and none has ended
    // since: all are alive (those of timers added meanwhile too, watched
    // from their start).
    if (engine::Object::WatchedEnds() == endsAtStart) _endsWhenAllAlive = endsAtStart;
    return;
  }

  for (size_t i = 0; i < count && i < _onUpdate.size(); ++i) {
    const Timer* timer = _onUpdate[i].get();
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
  _onUpdate.push_back(record.mapped());
  _timers.insert(std::move(record));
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
  const Timer* gone = it->second.get();
  auto at = std::find_if(_onUpdate.begin(), _onUpdate.end(), [gone](const auto& t) { return t.get() == gone; });
  if (at != _onUpdate.end()) {
    if (_ticking > 0) {
      at->reset();
      _gaps = true;
    } else {
      _onUpdate.erase(at);
    }
  }
  return _timers.extract(it);
}

void TimerManager::CloseGaps() {
  if (!_gaps) return;
  std::erase(_onUpdate, nullptr);
  _gaps = false;
}
