// The back-end's request handling, from a request built of the input:
//  byte 0: bit 7 set: the address ranges instead (see below); else the rest
//          picks the path (one of the game's four, the health check, or the
//          first line of the text as the path itself);
//  byte 1: the method (even: GET, else the second line as the method);
//  then lines: the client's address, then "name=value" query pairs.
// Every answer must be a known status with a JSON body that can be written
// out (no broken UTF-8 from a query value), and the log text must be
// printable ASCII.
// Address-range mode: "range\naddress" goes to AddressRange::Parse and
// Contains; a parsed range contains its own base address.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "server/AddressRange.h"
#include "server/BackendApi.h"

namespace {

using namespace backend;

// The store the answers are read from, in memory with a few records, so each
// path reaches its found and not-found answers.
class MemoryStore final : public BackendStore {
 public:
  std::optional<nlohmann::json> Product(const std::string& biName) override {
    const auto found = products.find(biName);
    if (found == products.end()) return std::nullopt;
    return found->second;
  }
  void SetProduct(const std::string& biName, const nlohmann::json& data) override { products[biName] = data; }
  std::optional<int> AttributionCode(const std::string& advertisingId, const std::string& packageName,
                                     const std::string& appId) override {
    if (const auto found = codes.find({advertisingId, packageName, appId}); found != codes.end()) return found->second;
    if (const auto found = codes.find({advertisingId, "", ""}); found != codes.end()) return found->second;
    return std::nullopt;
  }
  void SetAttribution(const std::string& advertisingId, int code, const std::string& packageName,
                      const std::string& appId) override {
    codes[{advertisingId, packageName, appId}] = code;
  }
  // Only counted: the fuzzer confirms millions of times.
  bool AddConfirmation(const Confirmation&) override { return ++confirmations == 1; }
  std::vector<Confirmation> Confirmations() override { return {}; }
  void AddLocationRule(const LocationRule& rule) override { rules.push_back(rule); }
  std::vector<LocationRule> LocationRules() override { return rules; }
  void SetDefaultCountry(const std::string& countryCode) override { defaultCountry = countryCode; }
  std::string DefaultCountry() override { return defaultCountry; }

 private:
  std::map<std::string, nlohmann::json> products;
  std::map<std::tuple<std::string, std::string, std::string>, int> codes;
  size_t confirmations = 0;
  std::vector<LocationRule> rules;
  std::string defaultCountry;
};

MemoryStore& Store() {
  static MemoryStore store;
  return store;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const size_t newline = text.find('\n');
    lines.push_back(text.substr(0, newline));
    if (newline == std::string_view::npos) return lines;
    text.remove_prefix(newline + 1);
  }
}

void FuzzAddressRange(std::string_view text) {
  const std::vector<std::string_view> lines = Lines(text);
  const std::optional<AddressRange> range = AddressRange::Parse(lines[0]);
  if (!range) return;
  fuzz::Check(range->PrefixLength() >= 0 && range->PrefixLength() <= 128, "a prefix length out of range");
  const std::string_view cidr = lines[0];
  const size_t slash = cidr.find('/');
  if (slash != std::string_view::npos) fuzz::Check(range->Contains(cidr.substr(0, slash)), "a range misses its own base");
  if (lines.size() > 1) (void)range->Contains(lines[1]);
}

void FuzzHandle(std::uint8_t pathChoice, std::uint8_t methodChoice, std::string_view text) {
  static const std::string_view paths[] = {BackendApi::PRODUCT_INFO_PATH, BackendApi::CHECK_PATH,
                                           BackendApi::CONFIRM_PATH, BackendApi::LOCATION_PATH,
                                           BackendApi::HEALTH_PATH};
  std::vector<std::string_view> lines = Lines(text);
  size_t next = 0;
  const auto take = [&]() -> std::string_view { return next < lines.size() ? lines[next++] : std::string_view{}; };

  ApiRequest request;
  const size_t pick = pathChoice % (std::size(paths) + 1);
  request.path = pick < std::size(paths) ? std::string(paths[pick]) : std::string(take());
  if (methodChoice % 2 != 0) request.method = std::string(take());
  request.remoteAddress = std::string(take());
  while (next < lines.size()) {
    const std::string_view pair = take();
    const size_t equals = pair.find('=');
    request.query.emplace(std::string(pair.substr(0, equals)),
                          equals == std::string_view::npos ? std::string() : std::string(pair.substr(equals + 1)));
  }

  const BackendApi api(Store());
  const ApiAnswer answer = api.Handle(request);
  static const std::set<int> statuses = {200, 400, 404, 405, 500};
  fuzz::Check(statuses.count(answer.status) == 1, "an unexpected status " + std::to_string(answer.status));
  fuzz::Check(answer.body.is_object(), "an answer body that is not an object");
  try {
    (void)answer.body.dump();
  } catch (const std::exception& e) {
    fuzz::Broken(std::string("an answer that cannot be written: ") + e.what());
  }
  if (answer.status == 200 && request.path != BackendApi::HEALTH_PATH)
    fuzz::Check(answer.body.contains("code"), "a success answer without a code");

  for (unsigned char c : BackendApi::LogText(request))
    fuzz::Check(c >= 0x20 && c < 0x7f, "a log text with a byte outside printable ASCII");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::SilenceLog();
  MemoryStore& store = Store();
  store.SetProduct("slots", {{"af_rv_switch", "on"}, {"packb_version", "1.2.0"}});
  store.SetAttribution("gaid-1", 10000, "", "");
  store.SetAttribution("gaid-2", 20000, "com.example.slots", "1");
  store.AddLocationRule({"10.0.0.0/8", "BR"});
  store.AddLocationRule({"10.1.0.0/16", "US"});
  store.AddLocationRule({"2001:db8::/32", "DE"});
  store.AddLocationRule({"not a range", "XX"});
  store.SetDefaultCountry("US");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view rest = fuzz::AsText(data + 2, size - 2);
  if (data[0] & 0x80)
    FuzzAddressRange(fuzz::AsText(data + 1, size - 1));
  else
    FuzzHandle(data[0], data[1], rest);
  return 0;
}
