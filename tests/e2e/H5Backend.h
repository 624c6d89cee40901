#pragma once
// A real slots-backend for the H5 scripts: it serves the built pages under
// /h5/ and is told the product settings and the US location. The settings
// hold an H5 ad kind "a" and an entrance kind "game" for the US, with their
// page addresses on this server, and list the running version for pack B,
// so the install plays pack B from the start.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ScriptRun.h"
#include "support/CommandOutput.h"

namespace e2e {

inline const std::string kH5Backend = std::string(SLOTS_TEST_BINARY_DIR) + "/apps/slots-backend";
inline const std::string kH5PlayerId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// The device of the player the back-end knows.
inline std::string H5Device(const std::string& language, const std::string& locale) {
  return R"({"language":")" + language + R"(","locale":")" + locale + R"(","advertisingId":")" + kH5PlayerId +
         R"("})";
}

class H5BackendProcess {
 public:
  // Serving on a free loopback port, its store in the game folder.
  explicit H5BackendProcess(const GameDir& dir) : mDb("sqlite:" + (dir.root() / "backend.sqlite").string()) {
    const std::string pages = std::string(SLOTS_TEST_BINARY_DIR) + "/assets/h5";
    int out[2];
    if (pipe(out) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(kH5Backend.c_str(), kH5Backend.c_str(), "--db", mDb.c_str(), "serve", "--port", "0", "--pages",
            pages.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    mOut = fdopen(out[0], "r");
    // The first line names the port: "slots-backend: listening on 127.0.0.1:PORT".
    char line[256];
    if (mOut && fgets(line, sizeof line, mOut)) {
      const std::string text(line);
      const size_t colon = text.rfind(':');
      if (text.find("listening on") != std::string::npos && colon != std::string::npos)
        mPort = std::stoi(text.substr(colon + 1));
    }
  }
  ~H5BackendProcess() {
    Stop();
    if (mOut) fclose(mOut);
  }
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
  std::string Log() {
    Stop();
    std::string text;
    char buffer[4096];
    size_t n;
    while (mOut && (n = fread(buffer, 1, sizeof buffer, mOut)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  void Stop() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      int status = 0;
      waitpid(mPid, &status, 0);
      mPid = -1;
    }
  }

  std::string mDb;
  pid_t mPid = -1;
  FILE* mOut = nullptr;
  int mPort = 0;
};

}  // namespace e2e
