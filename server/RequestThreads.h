#pragma once
// The server's request threads. Every open connection holds one thread for
// as long as it stays open, idle keep-alive time included, so a fixed pool
// lets a few idle clients (or a balancer's spare connections) keep every
// other client waiting for the keep-alive time-out. This pool starts
// `ready` threads and starts another whenever a connection arrives with
// every thread busy, up to `most`; past that connections wait their turn.
// Threads stay for the next burst until the pool shuts down.

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace backend {

class RequestThreads final : public httplib::TaskQueue {
 public:
  RequestThreads(size_t ready, size_t most);
  ~RequestThreads() override;
  RequestThreads(const RequestThreads&) = delete;
  RequestThreads& operator=(const RequestThreads&) = delete;

  void enqueue(std::function<void()> job) override;
  // Lets the queued jobs finish, then ends and joins every thread.
  void shutdown() override;

  size_t ThreadCount();

 private:
  void StartThread();  // with mMutex held
  void Work();

  const size_t mMost;
  std::mutex mMutex;
  std::condition_variable mWake;
  std::deque<std::function<void()>> mJobs;
  std::vector<std::thread> mThreads;
  size_t mIdle = 0;
  bool mShuttingDown = false;
};

}  // namespace backend
