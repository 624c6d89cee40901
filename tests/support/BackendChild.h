#pragma once
// A real slots-backend program serving on a free loopback port until it is
// stopped (SIGTERM) or destroyed; the tests that need the program itself,
// not the server inside the test, start it through this.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

namespace test_support {

inline const std::string kBackendProgram = std::string(SLOTS_TEST_BINARY_DIR) + "/apps/slots-backend";

class BackendChild {
 public:
  // `arguments` follow the program's name ("--db", DB, "serve", "--port", "0", ...).
  explicit BackendChild(const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe(out) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv{const_cast<char*>(kBackendProgram.c_str())};
      for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
      argv.push_back(nullptr);
      execv(kBackendProgram.c_str(), argv.data());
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
  ~BackendChild() {
    Stop();
    if (mOut) fclose(mOut);
  }
  BackendChild(const BackendChild&) = delete;
  BackendChild& operator=(const BackendChild&) = delete;

  int port() const { return mPort; }

  // Ends the program (once) and waits for it.
  void Stop() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      int status = 0;
      waitpid(mPid, &status, 0);
      mPid = -1;
    }
  }

  // What the program wrote after its first line (it stops first).
  std::string Output() {
    Stop();
    std::string text;
    char buffer[4096];
    size_t n;
    while (mOut && (n = fread(buffer, 1, sizeof buffer, mOut)) > 0) text.append(buffer, n);
    return text;
  }

 private:
  pid_t mPid = -1;
  FILE* mOut = nullptr;
  int mPort = 0;
};

}  // namespace test_support
