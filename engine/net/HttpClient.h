#pragma once
// Asynchronous HTTP GET. Requests run on a small pool of worker threads;
// every answer is handed to the main thread through the MainThreadQueue and
// delivered there when the engine pumps it (frame step 2), never on the
// caller's stack and never on a worker.
//
//   http.Get(url, [](const HttpResponse& r) { if (r.ok()) Use(r.body); });
//   HttpResponse r = co_await http.Get(url);   // inside a routine
//
// Time-out: 10 s by default (HttpSettings::defaultTimeoutSeconds), counted
// from the call to Get, so a request that waits for a free worker spends its
// time-out waiting too. An answer that has not come when the time-out is
// over ends the request with the error "timeout", whatever the server does
// later; a late answer is dropped.
//
// Every request gets exactly one answer, unless the client shuts down first:
// Shutdown (and the destructor) stops the requests in flight, joins the
// workers and drops every answer not yet delivered. A callback given with an
// owner is dropped once the owner is destroyed.
//
// https: server certificates are always verified, against the system's CA
// store or, when HttpSettings::caFile is set, against that file. Redirects
// are followed. A failed request is logged (info) with its address but not
// its query, which may carry player identifiers.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/net/HttpResponse.h"
#include "engine/routine/Future.h"

namespace engine {

class MainThreadQueue;

struct HttpSettings {
  double defaultTimeoutSeconds = 10;
  int workerCount = 4;
  // A PEM file of trusted certificates; empty uses the system's store.
  std::filesystem::path caFile;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // The queue must outlive the client.
  explicit HttpClient(MainThreadQueue& mainThread, HttpSettings settings = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Main thread. The answer arrives on a later pump of the main-thread queue.
  Future<HttpResponse> Get(HttpRequest request);
  void Get(HttpRequest request, Callback done, Weak<Object> owner = {});

  // Requests sent and not yet answered (answered means handed to the queue).
  std::size_t InFlightCount() const;
  // Blocks the calling thread until every request sent so far has been
  // answered (handed to the queue, not yet delivered), at most maxSeconds.
  // Headless runs call it before pumping so an answer lands on the same
  // frame in every run. True when nothing is left in flight.
  bool WaitUntilIdle(double maxSeconds);
  const HttpSettings& settings() const { return settings_; }

  // Stops everything; later requests are refused (logged, never answered).
  void Shutdown();

 private:
  struct Core;
  HttpSettings settings_;
  std::shared_ptr<Core> core_;
  // Answers already in the queue check this before they run.
  std::shared_ptr<bool> deliveryGate_;
};

}  // namespace engine
