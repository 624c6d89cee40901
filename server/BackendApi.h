#pragma once
// The four requests the game sends, and the health check, answered from the
// store. Transport-free: a request is a method, a path, its decoded query
// values and the client's address; an answer is a status and a JSON body.
//
// Answers keep the members the game reads ("code", "data"); an unknown
// product, id or path is a well-formed answer (not-found code or 404), a
// missing, oversized (over 256 bytes) or non-UTF-8 query value, or one holding
// a NUL byte, is a 400 with a JSON error, and a store failure is a 500.
// Nothing here throws.

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "server/BackendStore.h"

namespace backend {

struct ApiRequest {
  std::string method = "GET";
  std::string path;
  std::multimap<std::string, std::string> query;  // decoded values
  std::string remoteAddress;
};

struct ApiAnswer {
  int status = 200;
  nlohmann::json body;
};

class BackendApi {
 public:
  static constexpr std::string_view PRODUCT_INFO_PATH = "/prod-dataeye-api/dataeye/overseas/api/v1.0/queryProductInfo";
  static constexpr std::string_view CHECK_PATH = "/check";
  static constexpr std::string_view CONFIRM_PATH = "/confirm";
  static constexpr std::string_view LOCATION_PATH = "/v1/location";
  static constexpr std::string_view HEALTH_PATH = "/healthz";

  static constexpr int CODE_SUCCESS = 10000;
  static constexpr int CODE_NOT_FOUND = 40400;
  static constexpr size_t MAX_QUERY_VALUE_BYTES = 256;

  explicit BackendApi(BackendStore& store) : mStore(store) {}

  ApiAnswer Handle(const ApiRequest& request) const;

  // The request as one log text: the path and its query with the advertising
  // id left out, every byte outside printable ASCII escaped.
  static std::string LogText(const ApiRequest& request);

 private:
  ApiAnswer ProductInfo(const ApiRequest& request) const;
  ApiAnswer Check(const ApiRequest& request) const;
  ApiAnswer Confirm(const ApiRequest& request) const;
  ApiAnswer Location(const ApiRequest& request) const;

  BackendStore& mStore;
};

}  // namespace backend
