#include "server/RequestThreads.h"

#include <algorithm>

namespace backend {

RequestThreads::RequestThreads(size_t ready, size_t most) : mMost(std::max<size_t>(most, 1)) {
  std::lock_guard lock(mMutex);
  for (size_t i = 0; i < std::clamp<size_t>(ready, 1, mMost); ++i) StartThread();
}

RequestThreads::~RequestThreads() { shutdown(); }

void RequestThreads::StartThread() {
  mThreads.emplace_back([this] { Work(); });
}

void RequestThreads::enqueue(std::function<void()> job) {
  {
    std::lock_guard lock(mMutex);
    mJobs.push_back(std::move(job));
    // Idle threads already woken for earlier jobs are not free for this one.
    if (!mShuttingDown && mJobs.size() > mIdle && mThreads.size() < mMost) StartThread();
  }
  mWake.notify_one();
}

void RequestThreads::shutdown() {
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mMutex);
    mShuttingDown = true;
  }
  mWake.notify_all();
  {
    // No thread starts once the flag is set, so the list is complete.
    std::lock_guard lock(mMutex);
    threads.swap(mThreads);
  }
  for (std::thread& thread : threads) thread.join();
}

size_t RequestThreads::ThreadCount() {
  std::lock_guard lock(mMutex);
  return mThreads.size();
}

void RequestThreads::Work() {
  std::unique_lock lock(mMutex);
  for (;;) {
    ++mIdle;
    mWake.wait(lock, [this] { return mShuttingDown || !mJobs.empty(); });
    --mIdle;
    if (mJobs.empty()) return;  // shutting down with nothing left to do
    std::function<void()> job = std::move(mJobs.front());
    mJobs.pop_front();
    lock.unlock();
    job();
    lock.lock();
  }
}

}  // namespace backend
