#include "config/BackendEndpoints.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"
#include "server/FaultPlan.h"
#include "server/SeedFile.h"
#include "server/SqliteBackendStore.h"

namespace fs = std::filesystem;

namespace {

BackendEndpoints*& CurrentEndpoints() {
  static BackendEndpoints* current = nullptr;
  return current;
}

// The embedded server's lines go straight to the error stream: they come from
// its request threads, which must not touch the game's log sinks.
void WriteServerLine(const std::string& line) {
  static std::mutex mutex;
  std::lock_guard lock(mutex);
  std::fprintf(stderr, "[I] backend: %s\n", line.c_str());
}

// The real store arrives once the server's thread has opened it; until then,
// or when it could not be opened, every request is a store failure (an error
// answer). The server only answers after it is attached, so the wait is the
// port's queue, not this class.
class DeferredStore final : public backend::BackendStore {
 public:
  void Attach(std::unique_ptr<backend::BackendStore> store) {
    mOwned = std::move(store);
    mStore.store(mOwned.get());
  }
  void Fail(std::string problem) { mProblem = std::move(problem); }

  std::optional<nlohmann::json> Product(const std::string& biName) override { return Get().Product(biName); }
  void SetProduct(const std::string& biName, const nlohmann::json& data) override { Get().SetProduct(biName, data); }
  std::optional<int> AttributionCode(const std::string& id, const std::string& pkg, const std::string& app) override {
    return Get().AttributionCode(id, pkg, app);
  }
  void SetAttribution(const std::string& id, int code, const std::string& pkg, const std::string& app) override {
    Get().SetAttribution(id, code, pkg, app);
  }
  bool AddConfirmation(const backend::Confirmation& c) override { return Get().AddConfirmation(c); }
  std::vector<backend::Confirmation> Confirmations() override { return Get().Confirmations(); }
  void AddLocationRule(const backend::LocationRule& rule) override { Get().AddLocationRule(rule); }
  std::vector<backend::LocationRule> LocationRules() override { return Get().LocationRules(); }
  void SetDefaultCountry(const std::string& code) override { Get().SetDefaultCountry(code); }
  std::string DefaultCountry() override { return Get().DefaultCountry(); }

 private:
  backend::BackendStore& Get() {
    backend::BackendStore* store = mStore.load();
    if (!store) throw backend::StoreError("the embedded store is not open: " + mProblem);
    return *store;
  }

  std::unique_ptr<backend::BackendStore> mOwned;
  std::atomic<backend::BackendStore*> mStore{nullptr};
  std::string mProblem = "it could not be opened";
};

std::string ReadSeedProblem(const fs::path& seedFile, nlohmann::json& seed) {
  std::ifstream in(seedFile, std::ios::binary);
  if (!in) return "cannot read " + seedFile.string();
  seed = nlohmann::json::parse(in, nullptr, false);
  if (seed.is_discarded()) return seedFile.string() + " is not JSON";
  return {};
}

// A rename is durable only once its folder is written out: without this a
// power cut right after a first start can bring the store back under its
// temporary name, which the next start clears and seeds again, losing what
// was written since.
bool SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

void RemoveDatabase(const fs::path& file) {
  std::error_code ignored;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(file.string() + suffix, ignored);
}

// The store of the data directory. A new one is built and seeded under a
// temporary name and only then takes the store's name, so an interrupted
// first start never leaves an unseeded store behind; a seed that cannot be
// written leaves the new store unnamed (tried again at the next start) and
// still serves it.
std::unique_ptr<backend::BackendStore> OpenEmbeddedStore(const fs::path& file, const fs::path& seedFile) {
  if (fs::exists(file)) return std::make_unique<backend::SqliteBackendStore>(file);
  const fs::path fresh = file.string() + ".new";
  RemoveDatabase(fresh);
  std::string problem;
  {
    backend::SqliteBackendStore store(fresh);
    nlohmann::json seed;
    problem = ReadSeedProblem(seedFile, seed);
    if (problem.empty()) problem = backend::ApplySeed(store, seed);
  }  // closed: its write-ahead log is folded into the file
  if (!problem.empty()) {
    WriteServerLine("the seed was not written (" + problem + "); the store starts empty");
    return std::make_unique<backend::SqliteBackendStore>(fresh);
  }
  std::error_code ec;
  fs::rename(fresh, file, ec);
  if (ec) {
    WriteServerLine("cannot name the seeded store " + file.string() + ": " + ec.message());
    return std::make_unique<backend::SqliteBackendStore>(fresh);
  }
  if (!SyncFolder(file.parent_path()))
    WriteServerLine("cannot write out the folder of " + file.string() + "; its name may not survive a power cut");
  return std::make_unique<backend::SqliteBackendStore>(file);
}

bool ParseCode(std::string_view text, int& code) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// The server, its fault plan, its store and the thread it answers on.
class BackendEndpoints::Embedded {
 public:
  explicit Embedded(const EmbeddedBackendSetup& setup) : mFaults(std::make_shared<backend::FaultPlan>()) {
    mFaults->SetSlowDelay(setup.slowDelay);
    backend::ServerOptions options;
    options.threads = 4;
    options.log = WriteServerLine;
    options.faults = mFaults;
    mServer = std::make_unique<backend::BackendServer>(mStore, options);
    mPort = mServer->Bind("127.0.0.1", 0);
    if (mPort < 0) {
      WriteServerLine("cannot listen on a loopback port; the game runs without its back-end");
      return;
    }
    mThread = std::thread([this, setup, done = std::move(mDonePromise)]() mutable {
      try {
        mStore.Attach(OpenEmbeddedStore(setup.storeFile, setup.seedFile));
      } catch (const std::exception& e) {
        mStore.Fail(e.what());
        WriteServerLine(std::string("the store could not be opened: ") + e.what());
      }
      mServer->Run();
      done.set_value();
    });
  }

  ~Embedded() { Stop(); }

  int Port() const { return mPort; }
  backend::FaultPlan& Faults() { return *mFaults; }

  void Stop() {
    if (!mThread.joinable()) return;
    // A stop that comes just before the server starts listening is missed by
    // it; it is sent again until the thread has ended.
    do mServer->Stop();
    while (mDone.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready);
    mThread.join();
  }

 private:
  std::shared_ptr<backend::FaultPlan> mFaults;
  DeferredStore mStore;
  std::unique_ptr<backend::BackendServer> mServer;
  int mPort = -1;
  std::promise<void> mDonePromise;
  std::future<void> mDone = mDonePromise.get_future();
  std::thread mThread;
};

std::optional<std::string> BackendEndpoints::NormalizeBase(std::string_view text) {
  std::string base(text);
  while (!base.empty() && base.back() == '/') base.pop_back();
  const size_t sep = base.find("://");
  if (sep == std::string::npos) return std::nullopt;
  std::string scheme = base.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return std::nullopt;
  const std::string host = base.substr(sep + 3);
  // Only a host and a port: a path, query, fragment or user name would be
  // glued into every request.
  if (host.empty() || host.find_first_of("/?#@ \t\r\n") != std::string::npos) return std::nullopt;
  for (const char c : host)
    if (static_cast<unsigned char>(c) < 0x21 || static_cast<unsigned char>(c) > 0x7e) return std::nullopt;
  return scheme + "://" + host;
}

BackendEndpoints::BackendEndpoints(const BackendSettings& settings, EmbeddedBackendSetup embedded) {
  const auto pick = [&settings](const std::string& own) { return !own.empty() ? own : settings.all; };
  mProductInfo = pick(settings.productInfo);
  mAttribution = pick(settings.attribution);
  mLocation = pick(settings.location);
  if (mProductInfo.empty() || mAttribution.empty() || mLocation.empty()) {
    mEmbedded = std::make_unique<Embedded>(embedded);
    const std::string local =
        mEmbedded->Port() >= 0 ? "http://127.0.0.1:" + std::to_string(mEmbedded->Port()) : std::string();
    for (std::string* base : {&mProductInfo, &mAttribution, &mLocation})
      if (base->empty()) *base = local;
  }
  mPrevious = CurrentEndpoints();
  CurrentEndpoints() = this;
}

BackendEndpoints::~BackendEndpoints() {
  Stop();
  if (CurrentEndpoints() == this) CurrentEndpoints() = mPrevious;
}

bool BackendEndpoints::IsEmbedded() const { return mEmbedded && mEmbedded->Port() >= 0; }

void BackendEndpoints::Stop() {
  if (mEmbedded) mEmbedded->Stop();
}

bool BackendEndpoints::SetScenario(std::string_view key, std::string_view value, std::string& why) {
  if (key != "backend.mode" && key != "backend.packb_version" && key != "backend.attribution") {
    why = "unknown back-end value " + std::string(key);
    return false;
  }
  if (!IsEmbedded()) {
    why = std::string(key) + ": the game has no embedded back-end (its addresses were given)";
    return false;
  }
  backend::FaultPlan& faults = mEmbedded->Faults();
  if (key == "backend.mode") {
    const auto mode = backend::ParseFaultMode(value);
    if (!mode) {
      why = "backend.mode: expected normal, down, slow, error, nonjson or huge";
      return false;
    }
    faults.SetMode(*mode);
    return true;
  }
  if (key == "backend.packb_version") {
    faults.SetListedVersions(std::string(value));
    return true;
  }
  // backend.attribution
  if (value == "store") {
    faults.SetAttributionCode(std::nullopt);
    return true;
  }
  const size_t blank = value.find_first_of(" \t");
  const std::string_view codeText = value.substr(0, blank);
  std::string_view scope = blank == std::string_view::npos ? std::string_view() : value.substr(blank + 1);
  while (!scope.empty() && (scope.front() == ' ' || scope.front() == '\t')) scope.remove_prefix(1);
  int code = 0;
  if (!ParseCode(codeText, code) || (!scope.empty() && scope != "*")) {
    why = "backend.attribution: expected CODE, \"CODE *\" or store";
    return false;
  }
  std::string id;
  if (scope.empty() && engine::Engine::HasCurrent()) id = engine::Engine::Current().device().advertisingId();
  faults.SetAttributionCode(code, id);
  return true;
}

const BackendEndpoints* BackendEndpoints::Current() { return CurrentEndpoints(); }
BackendEndpoints* BackendEndpoints::CurrentMutable() { return CurrentEndpoints(); }
