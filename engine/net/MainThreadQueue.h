#pragma once
// Work handed to the main thread by other threads (HTTP workers, SDK
// stand-ins). Any thread may Post; the engine runs the posted work once per
// frame in Pump, on the main thread, in the order it was posted.
//
// Work posted while Pump runs (including by the work itself) waits for the
// next Pump, so one frame never loops on work that keeps posting more.
// After Close nothing more is accepted and whatever was waiting is dropped:
// a shutting-down engine delivers nothing.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
 public:
  using Work = std::function<void()>;

  MainThreadQueue() = default;
  MainThreadQueue(const MainThreadQueue&) = delete;
  MainThreadQueue& operator=(const MainThreadQueue&) = delete;

  // Thread-safe. Returns false (and drops the work) once the queue is closed.
  bool Post(Work work);

  // Main thread: runs everything posted before this call. Returns how many ran.
  std::size_t Pump();

  // Drops what is waiting and refuses later posts.
  void Close();
  bool IsClosed() const;
  std::size_t PendingCount() const;

 private:
  mutable std::mutex mutex_;
  std::vector<Work> pending_;
  bool closed_ = false;
};

}  // namespace engine
