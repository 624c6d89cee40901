#include "server/BackendApi.h"

#include <optional>
#include <vector>

#include "server/AddressRange.h"

namespace backend {

namespace {

ApiAnswer Error(int status, const std::string& message) { return {status, {{"error", message}}}; }

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    unsigned int codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if ((lead & 0xe0) == 0xc0) {
      length = 2;
      codePoint = lead & 0x1f;
    } else if ((lead & 0xf0) == 0xe0) {
      length = 3;
      codePoint = lead & 0x0f;
    } else if ((lead & 0xf8) == 0xf0) {
      length = 4;
      codePoint = lead & 0x07;
    } else {
      return false;
    }
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3f);
    }
    // Overlong forms, surrogates and values past the last code point.
    static constexpr unsigned int MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < MIN_FOR_LENGTH[length] || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
      return false;
    i += length;
  }
  return true;
}

// The named query values, each present, short enough and UTF-8; or the 400
// answer that says which is not.
struct QueryValues {
  std::vector<std::string> values;
  std::optional<ApiAnswer> error;
};

QueryValues Require(const ApiRequest& request, std::initializer_list<std::string_view> names) {
  QueryValues result;
  for (std::string_view name : names) {
    const auto found = request.query.find(std::string(name));
    if (found == request.query.end() || found->second.empty()) {
      result.error = Error(400, "missing query value " + std::string(name));
      return result;
    }
    if (found->second.size() > BackendApi::MAX_QUERY_VALUE_BYTES) {
      result.error = Error(400, "query value " + std::string(name) + " is longer than 256 bytes");
      return result;
    }
    if (!IsUtf8(found->second)) {
      result.error = Error(400, "query value " + std::string(name) + " is not UTF-8");
      return result;
    }
    // The PostgreSQL client ends a text at a NUL byte: "id%00x" would be
    // looked up and kept as "id", another install's record.
    if (found->second.find('\0') != std::string::npos) {
      result.error = Error(400, "query value " + std::string(name) + " holds a NUL byte");
      return result;
    }
    result.values.push_back(found->second);
  }
  return result;
}

void AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char HEX[] = "0123456789abcdef";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += HEX[byte >> 4];
      out += HEX[byte & 0xf];
    }
  }
}

}  // namespace

ApiAnswer BackendApi::Handle(const ApiRequest& request) const {
  if (request.method != "GET") return Error(405, "only GET is answered");
  try {
    if (request.path == PRODUCT_INFO_PATH) return ProductInfo(request);
    if (request.path == CHECK_PATH) return Check(request);
    if (request.path == CONFIRM_PATH) return Confirm(request);
    if (request.path == LOCATION_PATH) return Location(request);
    if (request.path == HEALTH_PATH) return {200, {{"status", "ok"}}};
    return Error(404, "unknown path");
  } catch (const std::exception& e) {
    return Error(500, std::string("store failure: ") + e.what());
  }
}

ApiAnswer BackendApi::ProductInfo(const ApiRequest& request) const {
  QueryValues query = Require(request, {"biName"});
  if (query.error) return *query.error;
  std::optional<nlohmann::json> data = mStore.Product(query.values[0]);
  if (!data) return {200, {{"code", CODE_NOT_FOUND}, {"msg", "unknown product"}}};
  return {200, {{"code", CODE_SUCCESS}, {"msg", "success"}, {"data", std::move(*data)}}};
}

ApiAnswer BackendApi::Check(const ApiRequest& request) const {
  QueryValues query = Require(request, {"idField", "idValue", "pkg", "app_id"});
  if (query.error) return *query.error;
  if (query.values[0] != "gaid") return Error(400, "idField must be gaid");
  const std::optional<int> code = mStore.AttributionCode(query.values[1], query.values[2], query.values[3]);
  if (!code) return {200, {{"code", CODE_NOT_FOUND}, {"msg", "unknown id"}}};
  return {200, {{"code", *code}}};
}

ApiAnswer BackendApi::Confirm(const ApiRequest& request) const {
  QueryValues query = Require(request, {"uuid", "idField", "idValue", "pkg", "app_id"});
  if (query.error) return *query.error;
  if (query.values[1] != "gaid") return Error(400, "idField must be gaid");
  mStore.AddConfirmation({query.values[0], query.values[2], query.values[3], query.values[4], {}});
  return {200, {{"code", CODE_SUCCESS}}};
}

ApiAnswer BackendApi::Location(const ApiRequest& request) const {
  // The longest matching range wins; without one, the default country.
  std::string country = mStore.DefaultCountry();
  int bestLength = -1;
  for (const LocationRule& rule : mStore.LocationRules()) {
    const std::optional<AddressRange> range = AddressRange::Parse(rule.cidr);
    if (range && range->PrefixLength() > bestLength && range->Contains(request.remoteAddress)) {
      bestLength = range->PrefixLength();
      country = rule.countryCode;
    }
  }
  return {200, {{"code", CODE_SUCCESS}, {"data", {{"country_code", country}}}}};
}

std::string BackendApi::LogText(const ApiRequest& request) {
  std::string text;
  AppendEscaped(text, request.method);
  text += ' ';
  AppendEscaped(text, request.path);
  char separator = '?';
  for (const auto& [name, value] : request.query) {
    text += separator;
    separator = '&';
    AppendEscaped(text, name);
    text += '=';
    if (name == "idValue")
      text += '-';
    else
      AppendEscaped(text, value);
  }
  return text;
}

}  // namespace backend
