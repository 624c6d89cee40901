// An H5 page standing in for a rewarded video, end to end: a real
// slots-backend serves the product settings (one H5 kind for the US), the
// attribution that moves the install to pack B, the location and the pages
// themselves; the game plays with no rewarded fill. The token window's
// video request waits its 3 s, then the page opens; its close pays the ten
// tokens and counts a watched ad.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "ScriptRun.h"
#include "support/CommandOutput.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

const std::string kH5Backend = std::string(SLOTS_TEST_BINARY_DIR) + "/apps/slots-backend";
const std::string kH5PlayerId = "38400000-8cf0-11bd-b23e-10b96e40000d";

// slots-backend serving the built pages on a free loopback port until destroyed.
class H5BackendProcess {
 public:
  H5BackendProcess(const std::string& db, const std::string& pages) {
    int out[2];
    if (pipe(out) != 0) return;
    mPid = fork();
    if (mPid == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      execl(kH5Backend.c_str(), kH5Backend.c_str(), "--db", db.c_str(), "serve", "--port", "0", "--pages",
            pages.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    mOut = fdopen(out[0], "r");
    char line[256];
    if (mOut && fgets(line, sizeof line, mOut)) {
      const std::string text(line);
      const size_t colon = text.rfind(':');
      if (text.find("listening on") != std::string::npos && colon != std::string::npos)
        mPort = std::stoi(text.substr(colon + 1));
    }
  }
  ~H5BackendProcess() {
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      int status = 0;
      waitpid(mPid, &status, 0);
    }
    if (mOut) fclose(mOut);
  }
  int port() const { return mPort; }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(mPort); }
  // Every request line the server logged (read once it has stopped).
  std::string Log() {
    std::string text;
    if (mPid > 0) {
      kill(mPid, SIGTERM);
      int status = 0;
      waitpid(mPid, &status, 0);
      mPid = -1;
    }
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

// The events of one kind the session wrote.
std::vector<nlohmann::json> H5EventsNamed(const e2e::GameDir& dir, const std::string& name) {
  std::vector<nlohmann::json> found;
  std::ifstream in(dir.data() / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
    if (event.is_object() && event.value("event", "") == name) found.push_back(event);
  }
  return found;
}

TEST(H5AdE2ETest, WithNoRewardedFillTheVideoRequestIsServedByAnH5PageThatPaysOnClose) {
  e2e::GameDir dir;
  const std::string db = "sqlite:" + (dir.root() / "backend.sqlite").string();
  H5BackendProcess backend(db, std::string(SLOTS_TEST_BINARY_DIR) + "/assets/h5");
  ASSERT_GT(backend.port(), 0);

  // Kind "a" for the US: eCPM 80, after 5 ads seen (so the first offer, not
  // forced, is refused), 3 a day, no countdown.
  const nlohmann::json product = {
      {"af_rv_switch", "on"},
      {"confirm_conversion_need_count", 3},
      {"show_h5_forced", "a"},
      {"a_h5_country", "US"},
      {"ad_a_url", backend.Base() + "/h5/offer.html?gaid={0}"},
      {"show_h5_condition3", "a_US_80_5_3_0"}};
  std::ofstream(dir.root() / "product.json") << product.dump();
  const auto set = RunCommand(kH5Backend + " --db '" + db + "' product set slots '" +
                              (dir.root() / "product.json").string() + "' 2>&1 && " + kH5Backend + " --db '" + db +
                              "' attribution set " + kH5PlayerId + " 10000 2>&1 && " + kH5Backend + " --db '" + db +
                              "' location add 127.0.0.0/8 US 2>&1");
  ASSERT_EQ(set.exitCode, 0) << set.text;

  e2e::RunOptions options;
  options.extraArgs = "--backend " + backend.Base() + "/";
  options.deviceJson = R"({"advertisingId": ")" + kH5PlayerId + R"("})";
  const ScriptRun run = RunScript(dir,
                                  "set ads.fill 0\n"
                                  "wait 16\n" +
                                      e2e::Spins(33, false) +
                                      "tap UI_Menu/Bottom/SpinBtn\n"
                                      "wait 1\n"
                                      "dump player\n"
                                      "tap UI_GetToken/Base/Btn1\n"
                                      "wait 1\n"
                                      "dump windows\n"
                                      "wait 3\n"
                                      "dump windows\n"
                                      "dump active UI_AdH5/Image/Button\n"
                                      "dump text UICanvas/AdH5/Title\n"
                                      "dump player\n"
                                      "tap UI_AdH5/Image/Button\n"
                                      "wait 1\n"
                                      "dump player\n"
                                      "dump windows\n",
                                  options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 8u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("Token", -1), 0);
  EXPECT_EQ(WindowsOn(run.dumps[1], "LoadingLayer"), std::vector<std::string>{"UI_ADMask"}) << "the wait first";
  EXPECT_EQ(WindowsOn(run.dumps[2], "LoadingLayer"), std::vector<std::string>{"UI_AdH5"}) << run.dumps[2];
  EXPECT_EQ(run.dumps[3].value("active", false), true) << "no countdown: the close button at once";
  EXPECT_EQ(run.dumps[4].value("text", ""), "Lucky Reels Bonus") << "the served page is on the view";
  EXPECT_EQ(run.dumps[5].value("Token", -1), 0) << "paid on close, not on show";
  EXPECT_EQ(run.dumps[5].value("ShowRvTimes", -1), 1);
  EXPECT_EQ(run.dumps[6].value("Token", -1), 10);
  EXPECT_EQ(run.dumps[6].value("WatchAdTimes", -1), 1);
  EXPECT_TRUE(WindowsOn(run.dumps[7], "LoadingLayer").empty()) << run.dumps[7];

  for (const char* name : {"rv_h5", "rv_h5_close"}) {
    const auto events = H5EventsNamed(dir, name);
    EXPECT_EQ(events.size(), 1u) << name;
  }
  const std::string log = backend.Log();
  EXPECT_NE(log.find("GET /h5/offer.html 200"), std::string::npos) << log;
  EXPECT_EQ(log.find(kH5PlayerId + "&"), std::string::npos) << "the id stays out of the page log";
}

}  // namespace
