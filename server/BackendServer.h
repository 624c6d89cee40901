#pragma once
// The back-end over HTTP: cpp-httplib with a pool of request threads and
// keep-alive, one log line per request (method, path and query without the
// advertising id, status, milliseconds). Used by slots-backend and, on a
// loopback port, inside the game itself. With a pages folder it also serves
// the H5 pages under "/h5/" (their log lines carry the path only: a page
// address holds the advertising id in its query).

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "server/BackendApi.h"
#include "server/FaultPlan.h"
#include "server/PageFolder.h"

namespace httplib {
class Server;
struct Request;
struct Response;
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
  // The H5 pages served under "/h5/" (PageFolder); none when empty.
  std::filesystem::path pagesDir;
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
  void ServePage(const httplib::Request& request, httplib::Response& response) const;

  std::atomic<bool> mStopRequested{false};
  BackendApi mApi;
  ServerOptions mOptions;
  PageFolder mPages;
  std::unique_ptr<httplib::Server> mServer;
  int mListeningSocket = -1;  // the last socket the server made to listen on
};

}  // namespace backend
