#include "server/BackendServer.h"

#include <httplib.h>

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "server/RequestThreads.h"

namespace backend {

namespace {

std::string ClientAddress(const httplib::Request& request, bool trustForwardedFor) {
  if (trustForwardedFor && request.has_header("X-Forwarded-For")) {
    std::string forwarded = request.get_header_value("X-Forwarded-For");
    const size_t comma = forwarded.find(',');
    if (comma != std::string::npos) forwarded.resize(comma);
    const size_t first = forwarded.find_first_not_of(' ');
    const size_t last = forwarded.find_last_not_of(' ');
    if (first != std::string::npos) return forwarded.substr(first, last - first + 1);
  }
  return request.remote_addr;
}

std::string DumpBody(const nlohmann::json& body) {
  return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// What a request the HTTP layer refused before its path was looked at gets
// told: the line was no request, or its address or headers are too long.
std::string RefusalText(int status) {
  switch (status) {
    case 400: return "malformed request";
    case 413: return "request too large";
    case 414: return "request address too long";
    default: return "request refused with status " + std::to_string(status);
  }
}

}  // namespace

BackendServer::BackendServer(BackendStore& store, ServerOptions options)
    : mApi(store), mOptions(std::move(options)), mPages(mOptions.pagesDir), mServer(std::make_unique<httplib::Server>()) {
  const auto threads = static_cast<size_t>(std::max(mOptions.threads, 1));
  const auto most = std::max(threads, static_cast<size_t>(std::max(mOptions.maxThreads, 1)));
  mServer->new_task_queue = [threads, most] { return new RequestThreads(threads, most); };
  mServer->set_keep_alive_max_count(1000);
  mServer->set_keep_alive_timeout(30);
  // Headers and body leave in separate writes: without this every answer
  // waits for the client's delayed acknowledgement.
  mServer->set_tcp_nodelay(true);
  // The library listens with a queue of 5 waiting connections; the socket is
  // kept so that Bind can lengthen the queue (see there).
  mServer->set_socket_options([this](socket_t socket) {
    httplib::default_socket_options(socket);
    mListeningSocket = socket;
  });

  // Requests refused by the HTTP layer (a line that is no request, an
  // address or header past its limit) answer a JSON error too instead of an
  // empty body, and reach the log; every answer of ours already has its body.
  mServer->set_error_handler(
      httplib::Server::HandlerWithResponse([this](const httplib::Request& request, httplib::Response& response) {
        if (!response.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        response.set_content(DumpBody({{"error", RefusalText(response.status)}}), "application/json");
        if (mOptions.log) {
          // The query is left out: it may hold the advertising id.
          ApiRequest logged;
          logged.method = request.method;
          logged.path = request.path;
          mOptions.log(BackendApi::LogText(logged) + " " + std::to_string(response.status) + " refused");
        }
        return httplib::Server::HandlerResponse::Handled;
      }));

  // Every path and method comes through one handler, so unknown ones get the
  // same JSON errors and log lines as known ones.
  mServer->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    const auto start = std::chrono::steady_clock::now();
    if (mPages.Serves(request.path)) {
      ServePage(request, response);
      if (mOptions.log) {
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char timing[48];
        std::snprintf(timing, sizeof timing, " %d %.2fms", response.status, ms);
        // Escaped as every request line is; the page's query (it carries the
        // advertising id) is left out.
        ApiRequest logged;
        logged.method = request.method;
        logged.path = request.path;
        mOptions.log(BackendApi::LogText(logged) + timing);
      }
      return httplib::Server::HandlerResponse::Handled;
    }
    ApiRequest apiRequest;
    apiRequest.method = request.method;
    apiRequest.path = request.path;
    for (const auto& [name, value] : request.params) apiRequest.query.emplace(name, value);
    apiRequest.remoteAddress = ClientAddress(request, mOptions.trustForwardedFor);

    FaultPlan* faults = mOptions.faults.get();
    if (faults) faults->DelayAnswer();
    ApiAnswer answer = mApi.Handle(apiRequest);
    if (faults) faults->Override(apiRequest, answer);
    const WireAnswer wire = faults ? faults->Deliver(answer) : WireAnswer{answer.status, DumpBody(answer.body)};
    if (wire.drop) {
      // Nothing the client can use: the body is cut off before its first
      // byte and the connection closed.
      response.set_content_provider(
          1, "application/json", [](size_t, size_t, httplib::DataSink&) { return false; });
    } else {
      response.status = wire.status;
      response.set_content(wire.body, wire.contentType);
    }

    if (mOptions.log) {
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      char timing[48];
      if (wire.drop)
        std::snprintf(timing, sizeof timing, " dropped %.2fms", ms);
      else
        std::snprintf(timing, sizeof timing, " %d %.2fms", wire.status, ms);
      mOptions.log(BackendApi::LogText(apiRequest) + timing);
    }
    return httplib::Server::HandlerResponse::Handled;
  });
}

BackendServer::~BackendServer() { Stop(); }

void BackendServer::ServePage(const httplib::Request& request, httplib::Response& response) const {
  if (request.method != "GET" && request.method != "HEAD") {
    response.status = 405;
    response.set_header("Allow", "GET, HEAD");
    response.set_content("method not allowed\n", "text/plain; charset=utf-8");
    return;
  }
  std::optional<PageFile> page = mPages.Read(request.path);
  if (!page) {
    response.status = 404;
    response.set_content("no such page\n", "text/plain; charset=utf-8");
    return;
  }
  response.status = 200;
  response.set_content(std::move(page->body), page->contentType);
}

int BackendServer::Bind(const std::string& host, int port) {
  const int bound = port == 0 ? mServer->bind_to_any_port(host.c_str())
                              : (mServer->bind_to_port(host.c_str(), port) ? port : -1);
  // With a queue of 5, a burst of clients connecting at once (a balancer
  // opening its keep-alive connections, many games starting together)
  // overflows it: the kernel drops their first handshake packet and each of
  // them waits a whole second for the retry. Listening again on the bound
  // socket only lengthens its queue.
  if (bound >= 0) ::listen(mListeningSocket, SOMAXCONN);
  return bound;
}

bool BackendServer::Run() {
  if (mStopRequested) return true;
  return mServer->listen_after_bind();
}

void BackendServer::Stop() {
  mStopRequested = true;
  // Answers held back by a slow scenario would hold up the stop.
  if (mOptions.faults) mOptions.faults->Cancel();
  mServer->stop();
}

bool BackendServer::IsRunning() const { return mServer->is_running(); }

}  // namespace backend
