// slots-backend: the game's back-end. Serves the product info, attribution
// check and confirm, and location requests over HTTP from a SQLite file or a
// PostgreSQL database, and manages what the store holds.
//
//   slots-backend serve --db sqlite:/var/lib/slots/backend.sqlite --port 8080
//   slots-backend product set slots product.json
//   slots-backend attribution set GAID 10000
//   slots-backend location add 203.0.113.0/24 BR
//   slots-backend location default US
//   slots-backend confirmations list

#include <CLI/CLI.hpp>

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "server/AddressRange.h"
#include "server/BackendServer.h"
#include "server/BackendStore.h"
#include "server/SeedFile.h"

namespace {

// An environment variable that is set but empty counts as unset. XDG_DATA_HOME wins over HOME, so
// HOME=/home/u alone gives sqlite:/home/u/.local/share/slots/backend.sqlite. With neither, the
// path stays relative and depends on the working directory.
std::string DefaultStoreAddress() {
  std::filesystem::path dir = "slots-data";
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    dir = std::filesystem::path(xdg) / "slots";
  else if (const char* home = std::getenv("HOME"); home && *home)
    dir = std::filesystem::path(home) / ".local" / "share" / "slots";
  return "sqlite:" + (dir / "backend.sqlite").string();
}

// Reports its own failure on the error stream, so callers only turn false into an exit code. After
// false, `out` must not be used: a failed parse leaves a discarded value in it.
bool ReadJsonFile(const std::string& path, nlohmann::json& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "slots-backend: cannot read " << path << "\n";
    return false;
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, tested below.
  out = nlohmann::json::parse(in, nullptr, false);
  if (out.is_discarded()) {
    std::cerr << "slots-backend: " << path << " is not JSON\n";
    return false;
  }
  return true;
}

// Blocks until a stop signal arrives or the server ends, and returns the process's exit code. The
// store is only borrowed and must outlive the call.
int Serve(backend::BackendStore& store, const std::string& host, int port, int threads, bool trustForwardedFor) {
  // SIGINT and SIGTERM are blocked before any thread starts, so no request
  // thread takes them: the main thread waits for them below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Threads inherit the mask of the thread that creates them, so this has to come before the
  // server and its thread. sigtimedwait also relies on it: an unblocked SIGTERM would end the
  // process by its default action instead of staying pending.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  // Declared before the server, whose log callback refers to it, so it is destroyed after the
  // server.
  std::mutex logMutex;
  backend::ServerOptions options;
  options.threads = threads;
  options.trustForwardedFor = trustForwardedFor;
  options.log = [&logMutex](const std::string& line) {
    // Keeps a line and its newline together when several threads log at once.
    std::lock_guard lock(logMutex);
    std::cout << line << "\n" << std::flush;
  };
  backend::BackendServer server(store, options);
  // Port 0 asks for any free port, so the result, not `port`, is the number to announce. A
  // negative result means failure.
  const int bound = server.Bind(host, port);
  if (bound < 0) {
    std::cerr << "slots-backend: cannot listen on " << host << ":" << port << "\n";
    return 1;
  }
  std::cout << "slots-backend: listening on " << host << ":" << bound << std::endl;

  // The server answers on its own threads; this one waits for a stop signal,
  // or for the server to end by itself (it could not listen).
  std::atomic<bool> ended{false};
  // A plain bool is enough: the serving thread writes it before it finishes, and it is read only
  // after join().
  bool ok = true;
  std::thread serving([&] {
    ok = server.Run();
    ended = true;
  });
  // 0 s and 200,000,000 ns, or 200 ms: the longest the loop takes to notice that the server ended
  // by itself.
  const timespec poll{0, 200'000'000};
  while (!ended) {
    // A positive result is the number of the signal taken. A time-out or an interrupted wait gives
    // -1, and the loop checks `ended` again.
    if (sigtimedwait(&stopSignals, nullptr, &poll) > 0) break;
  }
  // Must come before join(): after a signal Run() is still going, and join() would wait for it.
  server.Stop();
  serving.join();
  std::cout << "slots-backend: stopped" << std::endl;
  return ok ? 0 : 1;
}

}  // namespace

// Parses the command line, opens the store, then carries out at most one store command and exits.
// With `serve` or no sub-command it goes on to seeding and serving.
int main(int argc, char** argv) {
  CLI::App app{"slots-backend: the game's back-end server and its store"};
  // Zero sub-commands is allowed because serving is the default.
  app.require_subcommand(0, 1);
  // --db may come before or after the sub-command.
  app.fallthrough();
  std::string db = DefaultStoreAddress();
  app.add_option("--db", db, "sqlite:PATH or postgresql://... (default: the game's data directory)");

  CLI::App* serve = app.add_subcommand("serve", "answer the game's requests (the default)");
  std::string host = "127.0.0.1";
  int port = 8080;
  int threads = 8;
  std::string seedFile;
  bool trustForwardedFor = false;
  // Both commands bind the same variables, so `slots-backend --port 9000` and `slots-backend serve
  // --port 9000` have the same effect.
  for (CLI::App* command : {static_cast<CLI::App*>(&app), serve}) {
    command->add_option("--host", host, "address to listen on")->capture_default_str();
    command->add_option("--port", port, "port (0: any free one)")->check(CLI::Range(0, 65535))->capture_default_str();
    command
        ->add_option("--threads", threads,
                     "request threads started up front (more start while every one holds a connection)")
        ->check(CLI::Range(1, 256))
        ->capture_default_str();
    command->add_option("--seed", seedFile, "a JSON file of products, attributions and locations to add first");
    command->add_flag("--trust-forwarded-for", trustForwardedFor,
                      "take the client address from X-Forwarded-For (only behind a balancer that sets it)");
  }

  CLI::App* product = app.add_subcommand("product", "products and their data")->require_subcommand(1);
  CLI::App* productSet = product->add_subcommand("set", "set a product's data object from a JSON file");
  std::string productName, productFile;
  productSet->add_option("NAME", productName)->required();
  productSet->add_option("FILE", productFile)->required();

  CLI::App* attribution = app.add_subcommand("attribution", "attribution codes")->require_subcommand(1);
  CLI::App* attributionSet = attribution->add_subcommand("set", "set the code of an advertising id");
  std::string attributionId, attributionPkg, attributionAppId;
  int attributionCode = 0;
  attributionSet->add_option("ID", attributionId)->required();
  attributionSet->add_option("CODE", attributionCode)->required();
  // When left out, this and --app-id reach SetAttribution as empty strings.
  attributionSet->add_option("--pkg", attributionPkg, "only for this package name");
  attributionSet->add_option("--app-id", attributionAppId, "only for this app id");

  CLI::App* location = app.add_subcommand("location", "location rules")->require_subcommand(1);
  CLI::App* locationAdd = location->add_subcommand("add", "give an address range a country code");
  std::string cidr, country;
  locationAdd->add_option("CIDR", cidr)->required();
  locationAdd->add_option("CC", country)->required();
  CLI::App* locationDefault = location->add_subcommand("default", "the country of every other address");
  // Shares `country` with `location add`; `location` takes exactly one sub-command, so the two
  // never compete for it.
  locationDefault->add_option("CC", country)->required();

  CLI::App* confirmations = app.add_subcommand("confirmations", "conversion confirmations")->require_subcommand(1);
  CLI::App* confirmationsList = confirmations->add_subcommand("list", "print every confirmation as a JSON line");

  // Returns from main here on a bad command line or --help, before the store is opened.
  CLI11_PARSE(app, argc, argv);

  std::unique_ptr<backend::BackendStore> store;
  try {
    store = backend::OpenStore(db);
  } catch (const std::exception& e) {
    std::cerr << "slots-backend: " << e.what() << "\n";
    return 1;
  }

  try {
    // Each store command returns from its own branch, so the code after the last one runs only for
    // serving.
    if (productSet->parsed()) {
      nlohmann::json data;
      if (!ReadJsonFile(productFile, data)) return 1;
      // Valid JSON such as [1, 2] or 5 is refused here, before the store is changed.
      if (!data.is_object()) {
        std::cerr << "slots-backend: " << productFile << " must hold a JSON object\n";
        return 1;
      }
      store->SetProduct(productName, data);
      return 0;
    }
    if (attributionSet->parsed()) {
      store->SetAttribution(attributionId, attributionCode, attributionPkg, attributionAppId);
      return 0;
    }
    if (locationAdd->parsed()) {
      // Parsed only as a check: the rule keeps the text as typed. The country code is not checked
      // here.
      if (!backend::AddressRange::Parse(cidr)) {
        std::cerr << "slots-backend: " << cidr << " is not an address range\n";
        return 1;
      }
      store->AddLocationRule({cidr, country});
      return 0;
    }
    if (locationDefault->parsed()) {
      store->SetDefaultCountry(country);
      return 0;
    }
    if (confirmationsList->parsed()) {
      // Indent -1 keeps each confirmation on one line, and the replace handler substitutes invalid
      // UTF-8, where the default handler would throw and cut the list short.
      for (const backend::Confirmation& c : store->Confirmations())
        std::cout << nlohmann::json{{"uuid", c.uuid}, {"id", c.advertisingId}, {"pkg", c.packageName}, {"app_id", c.appId},
                                    {"confirmed_at", c.confirmedAt}}
                         .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                  << "\n";
      return 0;
    }
    // Applied on every start that names a seed file, and before the port is opened, so the first
    // request already sees the seeded data.
    if (!seedFile.empty()) {
      nlohmann::json seed;
      if (!ReadJsonFile(seedFile, seed)) return 1;
      // ApplySeed reports a problem as text; an empty string means success.
      if (const std::string problem = backend::ApplySeed(*store, seed); !problem.empty()) {
        std::cerr << "slots-backend: " << seedFile << ": " << problem << "\n";
        return 1;
      }
    }
  } catch (const std::exception& e) {
    std::cerr << "slots-backend: " << e.what() << "\n";
    return 1;
  }
  return Serve(*store, host, port, threads, trustForwardedFor);
}
