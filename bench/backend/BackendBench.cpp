// The back-end under load: N keep-alive clients on loopback against the
// server on each store, every client sending one endpoint's request as fast
// as its answers come. Reports requests per second and the p50/p99 latency.
//
//   build/bench/backend_bench --benchmark_filter='ProductInfo'
//
// The PostgreSQL runs need PostgreSQL installed (a throw-away cluster is
// started in a temporary folder, as in the tests); without it they report an
// error and the SQLite runs still count.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/BackendServer.h"
#include "server/SeedFile.h"
#include "server/StoreFixtures.h"  // the throw-away PostgreSQL cluster of the tests

namespace {

using backend::testing::PostgresCluster;
using backend::testing::TempFolder;

const char* const TARGETS[] = {
    "/prod-dataeye-api/dataeye/overseas/api/v1.0/queryProductInfo?biName=slots",
    "/check?idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7",
    "/confirm?uuid=u-1&idField=gaid&idValue=gaid-1&pkg=com.studio.slots&app_id=app7&notice=true",
    "/v1/location",
};

// One running server per store kind and client count, kept for every run.
struct RunningBackend {
  std::unique_ptr<TempFolder> folder;
  std::unique_ptr<backend::BackendStore> store;
  std::unique_ptr<backend::BackendServer> server;
  std::thread thread;
  int port = 0;

  ~RunningBackend() {
    if (server) server->Stop();
    if (thread.joinable()) thread.join();
  }
};

RunningBackend* Backend(bool postgres, int clients, std::string& whyNot) {
  static std::map<std::pair<bool, int>, std::unique_ptr<RunningBackend>> running;
  auto& slot = running[{postgres, clients}];
  if (slot) return slot.get();
  auto backendRun = std::make_unique<RunningBackend>();
  std::string address;
  if (postgres) {
    PostgresCluster* cluster = PostgresCluster::Get(whyNot);
    if (!cluster) return nullptr;
    address = cluster->NewDatabase();
  } else {
    backendRun->folder = std::make_unique<TempFolder>();
    address = "sqlite:" + (backendRun->folder->path() / "bench.sqlite").string();
  }
  backendRun->store = backend::OpenStore(address);
  backend::ApplySeed(*backendRun->store,
                     {{"products", {{"slots", {{"af_rv_switch", "on"}, {"packb_version", "1.2.0"}}}}},
                      {"attributions", {{{"id", "gaid-1"}, {"code", 10000}}}},
                      {"locations", {{{"cidr", "127.0.0.0/8"}, {"country", "US"}}}},
                      {"default_country", "BR"}});
  backend::ServerOptions options;
  options.threads = clients;  // a keep-alive connection holds its thread
  backendRun->server = std::make_unique<backend::BackendServer>(*backendRun->store, options);
  backendRun->port = backendRun->server->Bind("127.0.0.1", 0);
  backendRun->thread = std::thread([server = backendRun->server.get()] { server->Run(); });
  slot = std::move(backendRun);
  return slot.get();
}

void BM_Backend(benchmark::State& state) {
  const int endpoint = static_cast<int>(state.range(0));
  const bool postgres = state.range(1) != 0;
  const int clients = static_cast<int>(state.range(2));
  constexpr int REQUESTS_PER_CLIENT = 500;

  std::string whyNot;
  RunningBackend* backendRun = Backend(postgres, clients, whyNot);
  if (!backendRun) {
    state.SkipWithError(whyNot.c_str());
    return;
  }

  std::vector<double> latencies;
  std::mutex latenciesMutex;
  long long failures = 0;
  for (auto _ : state) {
    std::vector<std::thread> threads;
    const auto start = std::chrono::steady_clock::now();
    for (int c = 0; c < clients; ++c)
      threads.emplace_back([&, port = backendRun->port] {
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);
        std::vector<double> mine;
        mine.reserve(REQUESTS_PER_CLIENT);
        long long failed = 0;
        for (int i = 0; i < REQUESTS_PER_CLIENT; ++i) {
          const auto sent = std::chrono::steady_clock::now();
          httplib::Result result = client.Get(TARGETS[endpoint]);
          mine.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
          if (!result || result->status != 200) ++failed;
        }
        std::lock_guard lock(latenciesMutex);
        latencies.insert(latencies.end(), mine.begin(), mine.end());
        failures += failed;
      });
    for (std::thread& t : threads) t.join();
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }

  std::sort(latencies.begin(), latencies.end());
  const auto percentile = [&](double p) {
    return latencies.empty() ? 0.0 : latencies[static_cast<size_t>(p * static_cast<double>(latencies.size() - 1))];
  };
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * clients * REQUESTS_PER_CLIENT);
  state.counters["p50_ms"] = percentile(0.50);
  state.counters["p99_ms"] = percentile(0.99);
  state.counters["failed"] = static_cast<double>(failures);
  state.SetLabel(std::string(postgres ? "postgresql " : "sqlite ") + TARGETS[endpoint]);
}

void Arguments(benchmark::internal::Benchmark* bench) {
  for (int store : {0, 1})
    for (int endpoint = 0; endpoint < 4; ++endpoint) bench->Args({endpoint, store, 8});
}

BENCHMARK(BM_Backend)->Apply(Arguments)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

BENCHMARK_MAIN();
