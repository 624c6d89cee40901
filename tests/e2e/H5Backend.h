#pragma once
// A real slots-backend for the H5 scripts: it serves the built pages under
// /h5/ and is told the product settings and the US location. The settings
// hold an H5 ad kind "a" and an entrance kind "game" for the US, with their
// page addresses on this server, and list the running version for pack B,
// so the install plays pack B from the start.

#include <fstream>
#include <string>

#include "ScriptRun.h"
#include "support/BackendChild.h"
#include "support/CommandOutput.h"

namespace e2e {

inline const std::string& kH5Backend = test_support::kBackendProgram;
inline const std::string kH5PlayerId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// The device of the player the back-end knows.
inline std::string H5Device(const std::string& language, const std::string& locale) {
  return R"({"language":")" + language + R"(","locale":")" + locale + R"(","advertisingId":")" + kH5PlayerId +
         R"("})";
}

class H5BackendProcess {
 public:
  // Serving on a free loopback port, its store in the game folder.
  explicit H5BackendProcess(const GameDir& dir)
      : mDb("sqlite:" + (dir.root() / "backend.sqlite").string()),
        mChild({"--db", mDb, "serve", "--port", "0", "--pages", std::string(SLOTS_TEST_BINARY_DIR) + "/assets/h5"}),
        mPort(mChild.port()) {}
  H5BackendProcess(const H5BackendProcess&) = delete;
  H5BackendProcess& operator=(const H5BackendProcess&) = delete;

  int port() const { return mPort; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(mPort); }
  std::string GameArgs() const { return "--backend " + Base() + "/"; }

  // Tells the store the product (with `extra` settings over the defaults)
  // and the location; the command output when one fails.
  std::string SetUp(const GameDir& dir, const nlohmann::json& extra) {
    nlohmann::json product = {{"af_rv_switch", "on"},
                              {"packb_version", GameConfig::ApplicationVersion()},
                              {"confirm_conversion_need_count", 3},
                              {"show_h5_forced", "a"},
                              {"a_h5_country", "US"},
                              {"ad_a_url", Base() + "/h5/offer.html?gaid={0}"},
                              {"show_h5_condition3", "a_US_80_0_3_0"},
                              {"show_h5_entrance", "game"},
                              {"game_h5_country", "US"},
                              {"game_url", Base() + "/h5/offer.html?gaid={0}"}};
    product.update(extra);
    const auto file = dir.root() / "product.json";
    std::ofstream(file) << product.dump();
    const std::string tool = kH5Backend + " --db '" + mDb + "' ";
    const auto result = RunCommand(tool + "product set slots '" + file.string() + "' 2>&1 && " + tool +
                                   "location add 127.0.0.0/8 US 2>&1");
    return result.exitCode == 0 ? std::string() : result.text;
  }

  // Every request line the server logged (it stops first).
  std::string Log() { return mChild.Output(); }

 private:
  std::string mDb;
  test_support::BackendChild mChild;
  int mPort = 0;
};

}  // namespace e2e
