#include "engine/net/MainThreadQueue.h"

#include <utility>

namespace engine {

bool MainThreadQueue::Post(Work work) {
  if (!work) return false;
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  pending_.push_back(std::move(work));
  return true;
}

std::size_t MainThreadQueue::Pump() {
  std::vector<Work> batch;
  {
    std::lock_guard lock(mutex_);
    batch.swap(pending_);
  }
  // Run outside the lock: the work may post more, or close the queue.
  std::size_t ran = 0;
  for (auto& work : batch) {
    if (IsClosed()) break;
    work();
    ++ran;
  }
  return ran;
}

void MainThreadQueue::Close() {
  std::vector<Work> dropped;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    dropped.swap(pending_);
  }
  // Destroyed outside the lock: a closure's captures may post on destruction.
}

bool MainThreadQueue::IsClosed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::size_t MainThreadQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

}  // namespace engine
