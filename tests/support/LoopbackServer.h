#pragma once
// An httplib server (plain or TLS) on a free loopback port, answering on its
// own thread for the length of a test. Register the handlers on server(),
// then Start; the end stops and joins it.

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>

template <class ServerT = httplib::Server>
class LoopbackServer {
 public:
  template <class... Args>
  explicit LoopbackServer(Args&&... args) : server_(std::forward<Args>(args)...) {}
  ~LoopbackServer() { Stop(); }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  ServerT& server() { return server_; }

  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Stopping a server that has not begun listening leaves it listening for
    // good; wait until it runs so Stop always ends it.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Afterwards the port refuses connections.
  void Stop() {
    if (!thread_.joinable()) return;
    server_.stop();
    thread_.join();
  }

  // "http://127.0.0.1:PORT" followed by the path.
  std::string Url(const std::string& path = "") const { return Url("http", path); }
  std::string Url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  ServerT server_;
  int port_ = 0;
  std::thread thread_;
};
