// The back-end under load, measured as it is deployed: the real
// slots-backend program (request log included, written to a file) pinned to
// its own cores, N keep-alive clients on loopback pinned to other cores,
// every client sending one endpoint's request as soon as the last answer
// came. Reports requests per second and the p50/p99 latency per endpoint and
// store, and the server's processor time per request; each figure is taken
// over several runs after a warm-up.
//
//   build/bench/backend/backend_bench --benchmark_filter='ProductInfo'
//   build/bench/backend/backend_bench --server_cpus=0-3 --database_cpus=4-7 --client_cpus=8-14
//
// (those are the defaults on a machine of 12 cores or more).
//
// The PostgreSQL runs start a throw-away cluster in a temporary folder, as
// the tests do, pinned to the database cores; without PostgreSQL they report
// an error and the SQLite runs still count. The machine's load average at
// the start is printed with the context, since other work on the machine
// shows in the figures.

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "server/StoreFixtures.h"  // the throw-away PostgreSQL cluster of the tests

namespace {

using backend::testing::PostgresCluster;
using backend::testing::TempFolder;

struct Endpoint {
  const char* name;
  const char* target;
};

const Endpoint ENDPOINTS[] = {
    {"ProductInfo", "/prod-dataeye-api/dataeye/overseas/api/v1.0/queryProductInfo?biName=slots"},
    {"Check", "/check?idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7"},
    {"Confirm", "/confirm?uuid=u-1&idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7&notice=true"},
    {"Location", "/v1/location"},
};

const char* const SEED = R"({
  "products": {"slots": {"af_rv_switch": "on", "packb_version": "1.2.0"}},
  "attributions": [{"id": "gaid-1", "code": 10000}],
  "locations": [{"cidr": "127.0.0.0/8", "country": "US"}],
  "default_country": "BR"
})";

// Which cores each side runs on ("0-3", "4,6,8-9").
struct CoreSets {
  cpu_set_t server;
  cpu_set_t database;
  cpu_set_t clients;
  std::string serverText;
  std::string databaseText;
  std::string clientsText;
};

std::string CoreRange(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

// By default 0-3 for the server, 4-7 for the database and the rest for the
// clients; a machine with fewer than 12 cores gives the server and the
// database its first half and the clients the other.
CoreSets DefaultCores() {
  CoreSets cores;
  const int count = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
  if (count >= 12) {
    cores.serverText = "0-3";
    cores.databaseText = "4-7";
    cores.clientsText = CoreRange(8, count - 1);
  } else {
    const int half = std::max(1, count / 2);
    cores.serverText = cores.databaseText = CoreRange(0, half - 1);
    cores.clientsText = count > 1 ? CoreRange(half, count - 1) : "0";
  }
  return cores;
}

CoreSets& Cores() {
  static CoreSets cores = DefaultCores();
  return cores;
}

bool ParseCores(const std::string& text, cpu_set_t& set) {
  CPU_ZERO(&set);
  std::stringstream parts(text);
  for (std::string part; std::getline(parts, part, ',');) {
    int first = 0, last = 0;
    char dash = 0;
    std::stringstream range(part);
    if (!(range >> first)) return false;
    last = first;
    if (range >> dash && (dash != '-' || !(range >> last))) return false;
    if (first < 0 || last < first || last >= CPU_SETSIZE) return false;
    for (int cpu = first; cpu <= last; ++cpu) CPU_SET(cpu, &set);
  }
  return CPU_COUNT(&set) > 0;
}

// Runs `work` with the calling thread on `cores`, then puts it back on the
// client cores: whatever it starts (threads, processes) keeps `cores`.
template <class F>
auto OnCores(const cpu_set_t& cores, F&& work) {
  sched_setaffinity(0, sizeof cores, &cores);
  struct Restore {
    ~Restore() { sched_setaffinity(0, sizeof Cores().clients, &Cores().clients); }
  } restore;
  return work();
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One slots-backend process per store kind and thread count, kept for every run.
class BackendProcess {
 public:
  ~BackendProcess() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      waitpid(mPid, nullptr, 0);
    }
  }

  // Starts the program on the store and waits for the port it names.
  bool Start(const std::string& storeAddress, int threads, std::string& whyNot) {
    const std::filesystem::path seed = mFolder.path() / "seed.json";
    std::ofstream(seed) << SEED;
    const std::filesystem::path log = mFolder.path() / "requests.log";
    const std::vector<std::string> args = {SLOTS_BACKEND_PROGRAM, "serve",     "--db",      storeAddress, "--port",
                                           "0",                   "--threads", std::to_string(threads),   "--seed",
                                           seed.string()};
    // Standard output is the request log; standard error goes to /dev/null.
    mPid = OnCores(Cores().server, [&] { return bench::StartChild(args, "/dev/null", log); });
    if (mPid < 0) {
      whyNot = "cannot start " SLOTS_BACKEND_PROGRAM;
      return false;
    }
    for (int waited = 0; waited < 300; ++waited) {
      const std::string text = ReadFile(log);
      const size_t listening = text.find("listening on ");
      const size_t end = text.find('\n', listening);
      if (listening != std::string::npos && end != std::string::npos) {
        const std::string address = text.substr(listening, end - listening);
        mPort = std::stoi(address.substr(address.rfind(':') + 1));
        return true;
      }
      if (waitpid(mPid, nullptr, WNOHANG) == mPid) {
        mPid = -1;
        whyNot = "slots-backend ended before it listened: " + text;
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    whyNot = "slots-backend did not name its port within 6 s";
    return false;
  }

  int port() const { return mPort; }

  // The processor time the program has used so far, on all its threads.
  double CpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(mPid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The fields after the program's name, which stands in parentheses.
    std::istringstream fields(text.substr(text.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
      if (i >= 14) ticks += std::stod(field);  // utime, stime
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

 private:
  TempFolder mFolder;
  pid_t mPid = -1;
  int mPort = 0;
};

// The running programs by store kind and thread count; stopped at the end of
// main, before the folders and the cluster they use go.
std::map<std::pair<bool, int>, std::unique_ptr<BackendProcess>>& Running() {
  static std::map<std::pair<bool, int>, std::unique_ptr<BackendProcess>> running;
  return running;
}

BackendProcess* Backend(bool postgres, int threads, std::string& whyNot) {
  auto& slot = Running()[{postgres, threads}];
  if (slot) return slot.get();
  std::string address;
  if (postgres) {
    PostgresCluster* cluster = OnCores(Cores().database, [&] { return PostgresCluster::Get(whyNot); });
    if (!cluster) return nullptr;
    address = cluster->NewDatabase();
  } else {
    static TempFolder sqliteFolder;
    address = "sqlite:" + (sqliteFolder.path() / ("bench-" + std::to_string(threads) + ".sqlite")).string();
  }
  auto process = std::make_unique<BackendProcess>();
  if (!process->Start(address, threads, whyNot)) return nullptr;
  slot = std::move(process);
  return slot.get();
}

// What the clients saw in one run.
struct LoadResult {
  std::vector<double> latenciesMs;
  long long failures = 0;
  double seconds = 0;
};

LoadResult SendLoad(int port, const char* target, int clients, int requestsPerClient) {
  LoadResult result;
  std::mutex resultMutex;
  std::vector<std::thread> threads;
  const auto start = std::chrono::steady_clock::now();
  for (int c = 0; c < clients; ++c)
    threads.emplace_back([&] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      std::vector<double> mine;
      mine.reserve(static_cast<size_t>(requestsPerClient));
      long long failed = 0;
      for (int i = 0; i < requestsPerClient; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        httplib::Result answer = client.Get(target);
        mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        if (!answer || answer->status != 200) ++failed;
      }
      std::lock_guard lock(resultMutex);
      result.latenciesMs.insert(result.latenciesMs.end(), mine.begin(), mine.end());
      result.failures += failed;
    });
  for (std::thread& t : threads) t.join();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

// One endpoint on one store with N clients. The server has one request
// thread per client: a keep-alive connection holds its thread.
void RunLoad(benchmark::State& state, const Endpoint& endpoint, bool postgres, int clients) {
  constexpr int REQUESTS_PER_CLIENT = 500;
  std::string whyNot;
  BackendProcess* backendRun = Backend(postgres, clients, whyNot);
  if (!backendRun) {
    state.SkipWithError(whyNot.c_str());
    return;
  }

  std::vector<double> latencies;
  long long failures = 0;
  const double cpuBefore = backendRun->CpuSeconds();
  for (auto _ : state) {
    LoadResult run = SendLoad(backendRun->port(), endpoint.target, clients, REQUESTS_PER_CLIENT);
    state.SetIterationTime(run.seconds);
    latencies.insert(latencies.end(), run.latenciesMs.begin(), run.latenciesMs.end());
    failures += run.failures;
  }

  const double serverCpu = backendRun->CpuSeconds() - cpuBefore;

  std::sort(latencies.begin(), latencies.end());
  const auto percentile = [&](double p) {
    return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(p * static_cast<double>(latencies.size() - 1))];
  };
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * clients * REQUESTS_PER_CLIENT);
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["max_ms"] = latencies.empty() ? 0.0 : latencies.back();
  state.counters["failed"] = static_cast<double>(failures);
  // What the figures cannot hide: the server's processor time per request,
  // and the rate its cores would answer at if the server had them to itself.
  const double requests = static_cast<double>(latencies.size());
  const double cpuPerRequest = requests > 0 ? serverCpu / requests : 0;
  state.counters["server_cpu_us"] = cpuPerRequest * 1e6;
  state.counters["server_cores_rate"] =
      cpuPerRequest > 0 ? static_cast<double>(CPU_COUNT(&Cores().server)) / cpuPerRequest : 0;
}

// ProductInfo/sqlite/clients:8 and the like, every endpoint on both stores.
void RegisterLoads() {
  for (const Endpoint& endpoint : ENDPOINTS)
    for (const bool postgres : {false, true})
      for (const int clients : {8, 32}) {
        const std::string name = std::string(endpoint.name) + (postgres ? "/postgresql" : "/sqlite") +
                                 "/clients:" + std::to_string(clients);
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&endpoint, postgres, clients](benchmark::State& state) {
                                       RunLoad(state, endpoint, postgres, clients);
                                     })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinWarmUpTime(0.5)
            ->MinTime(1.0)
            ->Repetitions(5)
            ->DisplayAggregatesOnly(true);
      }
}

// Takes --server_cpus, --database_cpus and --client_cpus out of the
// arguments; false with a message when one is not a core list.
bool TakeCoreArguments(int& argc, char** argv) {
  CoreSets& cores = Cores();
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    std::string* text = nullptr;
    for (auto [flag, target] : {std::pair{"--server_cpus=", &cores.serverText},
                                {"--database_cpus=", &cores.databaseText},
                                {"--client_cpus=", &cores.clientsText}})
      if (argument.rfind(flag, 0) == 0) {
        *target = argument.substr(std::string(flag).size());
        text = target;
      }
    if (!text) argv[kept++] = argv[i];
  }
  argc = kept;
  const bool ok = ParseCores(cores.serverText, cores.server) && ParseCores(cores.databaseText, cores.database) &&
                  ParseCores(cores.clientsText, cores.clients);
  if (!ok) std::fprintf(stderr, "backend_bench: a core list is not of the form 0-3 or 4,6,8-9\n");
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (!TakeCoreArguments(argc, argv)) return 2;
  // The benchmark's own thread and every client thread run on the client cores.
  if (sched_setaffinity(0, sizeof Cores().clients, &Cores().clients) != 0) {
    std::perror("backend_bench: cannot run on the client cores");
    return 2;
  }
  RegisterLoads();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f %.1f", load[0], load[1], load[2]);
    benchmark::AddCustomContext("load_average", text);
  }
  benchmark::AddCustomContext("server_cpus", Cores().serverText);
  benchmark::AddCustomContext("database_cpus", Cores().databaseText);
  benchmark::AddCustomContext("client_cpus", Cores().clientsText);
  benchmark::RunSpecifiedBenchmarks();
  Running().clear();
  benchmark::Shutdown();
  return 0;
}
