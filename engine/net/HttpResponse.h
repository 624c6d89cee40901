#pragma once
// One GET and its answer.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  HttpRequest() = default;
  HttpRequest(std::string url_, HttpHeaders headers_ = {}, std::optional<double> timeoutSeconds_ = {})
      : url(std::move(url_)), headers(std::move(headers_)), timeoutSeconds(timeoutSeconds_) {}
  HttpRequest(const char* url_) : url(url_) {}

  std::string url;  // "http://host[:port]/path?query" or https
  HttpHeaders headers;
  // Empty or not above 0: the client's default time-out.
  std::optional<double> timeoutSeconds;
};

// How a request ended. A protocol error is an answer with an error status
// (400 and above): the server was reached and said no. A network error means
// no usable answer came (no connection, refused, broken, bad url, failed
// certificate check); a time-out is the network error of an answer that
// did not come in time.
enum class HttpResult { Success, NetworkError, Timeout, ProtocolError };

struct HttpResponse {
  HttpResult result = HttpResult::NetworkError;
  int status = 0;     // the HTTP status; 0 when no answer came
  std::string body;   // also kept for protocol errors
  std::string error;  // empty on success; "timeout" for a time-out

  bool ok() const { return result == HttpResult::Success; }
  bool isNetworkError() const { return result == HttpResult::NetworkError || result == HttpResult::Timeout; }
  bool isProtocolError() const { return result == HttpResult::ProtocolError; }
  bool isTimeout() const { return result == HttpResult::Timeout; }
};

}  // namespace engine
