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
    timer = std::make_shared<Timer>(engine::Weak<engine::Object>(owner));
    Register(key, timer);
  }
  timer->Start(interval, times, std::move(callback), delay, std::move(onCompleted), std::move(onRelease));
}

void TimerManager::Remove(const engine::Object* owner) {
  if (!owner) return;
  const void* key = OwnerKey(owner);
  auto it = _timers.find(key);
  if (it == _timers.end()) return;
  std::shared_ptr<Timer> timer = it->second;
  Unregister(key);
  timer->Release();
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
  for (size_t i = 0; i < count; ++i) {
    const Timer* waiting = _onUpdate[i].get();
    if (!waiting) continue;  // removed earlier in this tick
    if (!waiting->Owner().IsAlive()) {
      sawGoneOwner = true;
      continue;
    }
    // A finished or paused timer does nothing: it is passed over without
    // the cost of holding it.
    if (waiting->CurState() == TimerState::Invalid || waiting->CurState() == TimerState::Pause) continue;
    // Most ticks only add time and call nothing, so nothing can remove the timer.
    if (!waiting->RunsWithin(deltaTime)) {
      _onUpdate[i]->Tick(deltaTime);
      continue;
    }
    // A copy: a callback may remove this timer, or add timers and so move the list.
    const std::shared_ptr<Timer> timer = _onUpdate[i];
    timer->Tick(deltaTime);
  }
  if (!sawGoneOwner) return;

  for (size_t i = 0; i < count && i < _onUpdate.size(); ++i) {
    const Timer* timer = _onUpdate[i].get();
    if (!timer || timer->Owner().IsAlive()) continue;
    const void* key = timer->Owner().Key();
    // Only if it is still this timer: it may have been removed meanwhile.
    if (auto it = _timers.find(key); it != _timers.end() && it->second.get() == timer) Unregister(key);
  }
}

const Timer* TimerManager::Find(const engine::Object* owner) const {
  if (!owner) return nullptr;
  auto it = _timers.find(OwnerKey(owner));
  return it == _timers.end() ? nullptr : it->second.get();
}

void TimerManager::Register(const void* key, std::shared_ptr<Timer> timer) {
  _onUpdate.push_back(timer);
  _timers.emplace(key, std::move(timer));
}

void TimerManager::Unregister(const void* key) {
  auto it = _timers.find(key);
  if (it == _timers.end()) return;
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
  _timers.erase(it);
}

void TimerManager::CloseGaps() {
  if (!_gaps) return;
  std::erase(_onUpdate, nullptr);
  _gaps = false;
}
