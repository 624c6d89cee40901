#pragma once
// Where the game's back-end requests go: the base addresses ("http://host:port",
// scheme, host and port) of the product-info, attribution and location
// servers.
//
// An address given in the settings is used as it is. Every address left open
// is served by the game's own embedded back-end: the same server as
// slots-backend, in-process on a free loopback port, over a SQLite file in
// the data directory that gets the built assets' backend/seed.json when it is
// new. The port is bound at once, so the addresses are known before the first
// frame; the store is opened (and seeded) on the server's own thread, and a
// request that comes meanwhile waits in the port's queue. Stop (and the
// destructor) ends the server and its thread.
//
// Scenario values drive the embedded server's faults from the command line
// and from scripts (they change nothing for a server given in the settings):
//   backend.mode normal|down|slow|error|nonjson|huge
//   backend.packb_version TEXT    the product's listed versions ("" lists none)
//   backend.attribution CODE      the check's code for the running device's
//                                 advertising id as it is when the value is
//                                 set (for every id when the device has
//                                 none); "CODE *": for every id;
//                                 "store": the store's codes again

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// The addresses the settings give; an empty one is left to the embedded server.
struct BackendSettings {
  std::string all;  // every base not named below
  std::string productInfo;
  std::string attribution;
  std::string location;
};

// What the embedded server needs.
struct EmbeddedBackendSetup {
  std::filesystem::path storeFile;  // created when missing
  std::filesystem::path seedFile;   // written into a new store
  // How long a slow scenario holds each answer: past the client's time-out.
  std::chrono::milliseconds slowDelay{11000};
};

class BackendEndpoints {
 public:
  // "http://host[:port]" or https, without path, query or credentials, a
  // trailing '/' dropped; nothing for any other text.
  static std::optional<std::string> NormalizeBase(std::string_view text);

  // Settings must hold normalised addresses (or empty ones).
  BackendEndpoints(const BackendSettings& settings, EmbeddedBackendSetup embedded);
  ~BackendEndpoints();
  BackendEndpoints(const BackendEndpoints&) = delete;
  BackendEndpoints& operator=(const BackendEndpoints&) = delete;

  // Empty when there is none (the embedded server could not bind).
  const std::string& ProductInfoBase() const { return mProductInfo; }
  const std::string& AttributionBase() const { return mAttribution; }
  const std::string& LocationBase() const { return mLocation; }
  // True while some address is the embedded server's.
  bool IsEmbedded() const;

  // A backend.* value (see above); false with the reason for an unknown key,
  // a bad value or no embedded server.
  bool SetScenario(std::string_view key, std::string_view value, std::string& why);

  // Ends the embedded server; safe to call more than once.
  void Stop();

  // The endpoints of the running program; null when none were made.
  static const BackendEndpoints* Current();
  static BackendEndpoints* CurrentMutable();

 private:
  class Embedded;
  std::unique_ptr<Embedded> mEmbedded;
  std::string mProductInfo;
  std::string mAttribution;
  std::string mLocation;
  BackendEndpoints* mPrevious = nullptr;
};
