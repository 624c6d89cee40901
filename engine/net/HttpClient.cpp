#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log/PlatformLog.h"
#include "engine/net/MainThreadQueue.h"

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

struct ParsedUrl {
  std::string schemeHostPort;  // what the connection is made to
  std::string path;            // path and query, as sent
};

// Splits "scheme://host[:port]/path?query#fragment". Only http and https.
std::optional<ParsedUrl> ParseUrl(const std::string& url) {
  const auto sep = url.find("://");
  if (sep == std::string::npos || sep == 0) return std::nullopt;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const auto hostStart = sep + 3;
  auto hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd == std::string::npos) hostEnd = url.size();
  if (hostEnd == hostStart) return std::nullopt;
  ParsedUrl out;
  out.schemeHostPort = scheme + "://" + url.substr(hostStart, hostEnd - hostStart);
  std::string rest = url.substr(hostEnd);
  if (auto hash = rest.find('#'); hash != std::string::npos) rest.resize(hash);
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  out.path = std::move(rest);
  return out;
}

// Query values may carry player identifiers; logs show the address only.
std::string ForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

HttpResponse Failure(HttpResult result, std::string error) {
  HttpResponse r;
  r.result = result;
  r.error = std::move(error);
  return r;
}

HttpResponse TimedOut() { return Failure(HttpResult::Timeout, "timeout"); }

void SplitSeconds(Steady::duration d, time_t& sec, time_t& usec) {
  const auto us = std::max<std::int64_t>(1000, std::chrono::duration_cast<std::chrono::microseconds>(d).count());
  sec = static_cast<time_t>(us / 1000000);
  usec = static_cast<time_t>(us % 1000000);
}

}  // namespace

struct HttpClient::Core {
  struct Call {
    HttpRequest request;
    Steady::time_point deadline;
    std::function<void(const HttpResponse&)> deliver;  // main thread only
    // Set by whichever comes first, the worker's answer or the time-out.
    std::atomic<bool> answered{false};
    std::mutex clientMutex;
    httplib::Client* client = nullptr;  // while the worker talks to the server
  };

  Core(MainThreadQueue& queue, HttpSettings s, std::weak_ptr<bool> g)
      : mainThread(queue), settings(std::move(s)), gate(std::move(g)) {}

  MainThreadQueue& mainThread;
  const HttpSettings settings;
  std::weak_ptr<bool> gate;

  std::mutex mutex;
  std::condition_variable jobAdded;
  std::condition_variable openChanged;  // the watchdog and idle waiters
  std::deque<std::shared_ptr<Call>> jobs;
  std::vector<std::shared_ptr<Call>> open;        // sent and not answered
  std::vector<std::shared_ptr<Call>> performing;  // on a worker right now
  int runningWorkers = 0;
  std::vector<std::thread> workers;
  std::thread watchdog;
  std::atomic<bool> stopping{false};
  bool started = false;

  void Submit(std::shared_ptr<Call> call) {
    {
      std::lock_guard lock(mutex);
      if (!started) {
        started = true;
        const int n = std::max(1, settings.workerCount);
        runningWorkers = n;
        for (int i = 0; i < n; ++i) workers.emplace_back([this] { WorkerLoop(); });
        watchdog = std::thread([this] { WatchdogLoop(); });
      }
      open.push_back(call);
      jobs.push_back(std::move(call));
    }
    jobAdded.notify_one();
    openChanged.notify_all();
  }

  // Hands the answer to the main thread, once per call.
  void Answer(const std::shared_ptr<Call>& call, HttpResponse response) {
    if (call->answered.exchange(true)) return;
    // Queued before it leaves the open list, so whoever sees the list
    // empty finds the answer in the queue.
    mainThread.Post([gate = gate, call, response = std::move(response)] {
      if (gate.expired()) return;  // the client has shut down
      call->deliver(response);
    });
    {
      std::lock_guard lock(mutex);
      std::erase(open, call);
    }
    openChanged.notify_all();
  }

  void StopClient(Call& call) {
    std::lock_guard lock(call.clientMutex);
    if (call.client) call.client->stop();
  }

  void WorkerLoop() {
    for (;;) {
      std::shared_ptr<Call> call;
      {
        std::unique_lock lock(mutex);
        jobAdded.wait(lock, [&] { return stopping.load() || !jobs.empty(); });
        if (stopping) break;
        call = std::move(jobs.front());
        jobs.pop_front();
        if (call->answered) continue;  // timed out while waiting for a worker
        performing.push_back(call);
      }
      HttpResponse response = Perform(*call);
      {
        std::lock_guard lock(mutex);
        std::erase(performing, call);
      }
      if (stopping) break;
      Answer(call, std::move(response));
    }
    std::lock_guard lock(mutex);
    --runningWorkers;
  }

  HttpResponse Perform(Call& call) {
    const auto parsed = ParseUrl(call.request.url);
    if (!parsed) return Failure(HttpResult::NetworkError, "invalid url");
    httplib::Client client(parsed->schemeHostPort);
    if (!client.is_valid()) return Failure(HttpResult::NetworkError, "invalid url");

    const auto remaining = call.deadline - Steady::now();
    if (remaining <= Steady::duration::zero()) return TimedOut();
    // The watchdog ends the request at its deadline; the socket's own
    // time-outs, a little longer, only make sure the worker comes back.
    time_t sec = 0, usec = 0;
    SplitSeconds(remaining + std::chrono::milliseconds(500), sec, usec);
    client.set_connection_timeout(sec, usec);
    client.set_read_timeout(sec, usec);
    client.set_write_timeout(sec, usec);
    client.set_follow_location(true);
    client.enable_server_certificate_verification(true);
    if (!settings.caFile.empty()) client.set_ca_cert_path(settings.caFile.string());

    httplib::Headers headers;
    for (const auto& [name, value] : call.request.headers) headers.emplace(name, value);

    {
      std::lock_guard lock(call.clientMutex);
      call.client = &client;
    }
    if (call.answered || stopping) {  // ended while the connection was being set up
      std::lock_guard lock(call.clientMutex);
      call.client = nullptr;
      return TimedOut();
    }
    // Reading the body stops as soon as the request has been answered by
    // the time-out or the client is shutting down.
    auto result = client.Get(parsed->path, headers, [&](std::uint64_t, std::uint64_t) {
      return !call.answered.load() && !stopping.load();
    });
    {
      std::lock_guard lock(call.clientMutex);
      call.client = nullptr;
    }

    if (!result) {
      const auto error = result.error();
      if (error == httplib::Error::ConnectionTimeout || error == httplib::Error::Canceled ||
          Steady::now() >= call.deadline)
        return TimedOut();
      return Failure(HttpResult::NetworkError, "network error: " + httplib::to_string(error));
    }
    HttpResponse response;
    response.status = result->status;
    response.body = std::move(result->body);
    if (response.status >= 400) {
      response.result = HttpResult::ProtocolError;
      response.error = "HTTP " + std::to_string(response.status);
    } else {
      response.result = HttpResult::Success;
    }
    return response;
  }

  // Ends every request whose time-out is over, even while its worker is
  // still waiting on the connection.
  void WatchdogLoop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      auto next = Steady::time_point::max();
      for (const auto& call : open) next = std::min(next, call->deadline);
      if (next == Steady::time_point::max())
        openChanged.wait(lock);
      else
        openChanged.wait_until(lock, next);
      if (stopping) break;
      const auto now = Steady::now();
      std::vector<std::shared_ptr<Call>> expired;
      for (const auto& call : open)
        if (call->deadline <= now) expired.push_back(call);
      if (expired.empty()) continue;
      // Only answered here: stopping a client can block while it connects,
      // which would hold up every later time-out. The worker gives up on
      // its own (socket time-outs just past the deadline, the body check).
      lock.unlock();
      for (const auto& call : expired) Answer(call, TimedOut());
      lock.lock();
    }
  }

  void Shutdown() {
    {
      std::lock_guard lock(mutex);
      if (stopping) return;
      stopping = true;
    }
    jobAdded.notify_all();
    openChanged.notify_all();
    // A worker may be connecting when the first stop arrives, before there
    // is a socket to shut; keep stopping until every worker has come back.
    for (;;) {
      std::vector<std::shared_ptr<Call>> talking;
      {
        std::lock_guard lock(mutex);
        if (runningWorkers == 0) break;
        talking = performing;
      }
      for (const auto& call : talking) StopClient(*call);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (auto& worker : workers)
      if (worker.joinable()) worker.join();
    if (watchdog.joinable()) watchdog.join();
    std::lock_guard lock(mutex);
    jobs.clear();
    open.clear();
  }

  bool WaitUntilIdle(double maxSeconds) {
    std::unique_lock lock(mutex);
    return openChanged.wait_for(lock, std::chrono::duration<double>(maxSeconds),
                                [&] { return open.empty() || stopping.load(); }) &&
           open.empty();
  }
};

HttpClient::HttpClient(MainThreadQueue& mainThread, HttpSettings settings)
    : settings_(std::move(settings)), deliveryGate_(std::make_shared<bool>(true)) {
  if (settings_.defaultTimeoutSeconds <= 0) settings_.defaultTimeoutSeconds = 10;
  core_ = std::make_shared<Core>(mainThread, settings_, deliveryGate_);
}

HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::Shutdown() {
  deliveryGate_.reset();
  core_->Shutdown();
}

Future<HttpResponse> HttpClient::Get(HttpRequest request) {
  Future<HttpResponse> future;
  Get(std::move(request), [future](const HttpResponse& response) { future.Resolve(response); });
  return future;
}

void HttpClient::Get(HttpRequest request, Callback done, Weak<Object> owner) {
  if (core_->stopping) {
    PlatformLog::Write(LogSeverity::Warning, "HTTP GET refused, the client has shut down: " + ForLog(request.url));
    return;
  }
  const double timeout = request.timeoutSeconds && *request.timeoutSeconds > 0 ? *request.timeoutSeconds
                                                                                : settings_.defaultTimeoutSeconds;
  auto call = std::make_shared<Core::Call>();
  call->deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(timeout));
  const bool hasOwner = !owner.IsEmpty();
  call->deliver = [done = std::move(done), owner = std::move(owner), hasOwner,
                   where = ForLog(request.url)](const HttpResponse& response) {
    if (!response.ok())
      PlatformLog::Write(LogSeverity::Info, "HTTP GET " + where + " failed: " + response.error);
    if (hasOwner && !owner) return;  // the caller is gone
    if (done) done(response);
  };
  call->request = std::move(request);
  core_->Submit(std::move(call));
}

bool HttpClient::WaitUntilIdle(double maxSeconds) { return core_->WaitUntilIdle(maxSeconds); }

std::size_t HttpClient::InFlightCount() const {
  std::lock_guard lock(core_->mutex);
  return core_->open.size();
}

}  // namespace engine
