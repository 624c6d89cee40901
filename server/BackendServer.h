#pragma once
// The back-end over HTTP: cpp-httplib with a pool of request threads and
// keep-alive, one log line per request (method, path and query without the
// advertising id, status, milliseconds). Used by slots-backend and, on a
// loopback port, inside the game itself.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "server/BackendApi.h"
#include "server/FaultPlan.h"

namespace httplib {
class Server;
}

namespace backend {

struct ServerOptions {
  // Request threads started up front; while every one holds a connection,
  // another starts for the next, up to maxThreads (see RequestThreads).
  int threads = 8;
  int maxThreads = 256;
  // Behind a load balancer the client's address is the first entry of
  // X-Forwarded-For; only trusted when the balancer is known to set it.
  bool trustForwardedFor = false;
  // Where the request lines go; nothing logged when empty.
  std::function<void(const std::string& line)> log;
  // Test scenarios only: consulted before every answer (the game's embedded
  // server); none for the real back-end.
  std::shared_ptr<FaultPlan> faults;
};

class BackendServer {
 public:
  BackendServer(BackendStore& store, ServerOptions options);
  ~BackendServer();
  BackendServer(const BackendServer&) = delete;
  BackendServer& operator=(const BackendServer&) = delete;

  // Binds to the host and port (0: any free port); the bound port, or -1.
  int Bind(const std::string& host, int port);
  // Answers requests until Stop; returns false when it could not listen.
  bool Run();
  // Safe from any thread. Before Run has started it makes Run return at once.
  void Stop();
  bool IsRunning() const;

 private:
  std::atomic<bool> mStopRequested{false};
  BackendApi mApi;
  ServerOptions mOptions;
  std::unique_ptr<httplib::Server> mServer;
  int mListeningSocket = -1;  // the last socket the server made to listen on
};

}  // namespace backend
