// The request threads grow with the connections that hold them, up to their
// limit, and a job past the limit waits for a free thread.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "StoreFixtures.h"
#include "server/BackendServer.h"
#include "server/RequestThreads.h"

namespace backend {
namespace {

// Jobs that hold their thread until the test lets them go, like a
// keep-alive connection that stays open.
class HeldJobs {
 public:
  std::function<void()> Job() {
    return [this] {
      std::unique_lock lock(mMutex);
      ++mRunning;
      mChanged.notify_all();
      mChanged.wait(lock, [this] { return mReleased; });
      --mRunning;
      ++mDone;
      mChanged.notify_all();
    };
  }
  // True when `count` jobs run at once within five seconds.
  bool WaitRunning(int count) {
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::seconds(5), [&] { return mRunning == count; });
  }
  bool WaitDone(int count) {
    std::unique_lock lock(mMutex);
    return mChanged.wait_for(lock, std::chrono::seconds(5), [&] { return mDone == count; });
  }
  int Running() {
    std::lock_guard lock(mMutex);
    return mRunning;
  }
  void Release() {
    std::lock_guard lock(mMutex);
    mReleased = true;
    mChanged.notify_all();
  }

 private:
  std::mutex mMutex;
  std::condition_variable mChanged;
  int mRunning = 0;
  int mDone = 0;
  bool mReleased = false;
};

TEST(RequestThreadsTest, ABusyPoolStartsAThreadForTheNextJobUpToItsLimit) {
  HeldJobs held;
  RequestThreads threads(1, 3);
  EXPECT_EQ(threads.ThreadCount(), 1u);
  for (int i = 0; i < 4; ++i) threads.enqueue(held.Job());
  ASSERT_TRUE(held.WaitRunning(3)) << "running: " << held.Running();
  EXPECT_EQ(threads.ThreadCount(), 3u);
  // The fourth waits for a thread: none past the limit starts.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(held.Running(), 3);
  held.Release();
  EXPECT_TRUE(held.WaitDone(4));
  EXPECT_EQ(threads.ThreadCount(), 3u);
  threads.shutdown();
  EXPECT_EQ(threads.ThreadCount(), 0u);
}

TEST(RequestThreadsTest, IdleKeepAliveConnectionsDoNotKeepANewClientWaiting) {
  testing::TempFolder folder;
  auto store = OpenStore("sqlite:" + (folder.path() / "b.sqlite").string());
  ServerOptions options;
  options.threads = 2;
  BackendServer server(*store, options);
  const int port = server.Bind("127.0.0.1", 0);
  ASSERT_GT(port, 0);
  std::thread running([&] { server.Run(); });
  std::vector<std::unique_ptr<httplib::Client>> idle;
  // Also when an assertion ends the test early. The idle clients close
  // first: a thread holding an open connection ends only at its time-out.
  struct StopAtEnd {
    BackendServer& server;
    std::thread& running;
    std::vector<std::unique_ptr<httplib::Client>>& idle;
    ~StopAtEnd() {
      idle.clear();
      server.Stop();
      running.join();
    }
  } stopAtEnd{server, running, idle};

  // More open, idle keep-alive connections than the threads started up front.
  for (int i = 0; i < 6; ++i) {
    idle.push_back(std::make_unique<httplib::Client>("127.0.0.1", port));
    idle.back()->set_keep_alive(true);
    httplib::Result answer = idle.back()->Get("/healthz");
    ASSERT_TRUE(answer) << "idle client " << i;
    EXPECT_EQ(answer->status, 200);
  }
  // A fixed pool would leave this one waiting for an idle connection's
  // keep-alive time-out (30 s), far past the game's own time-out.
  httplib::Client next("127.0.0.1", port);
  next.set_read_timeout(3, 0);
  httplib::Result answer = next.Get("/healthz");
  ASSERT_TRUE(answer) << "no answer while idle connections held the threads";
  EXPECT_EQ(answer->status, 200);
}

}  // namespace
}  // namespace backend
