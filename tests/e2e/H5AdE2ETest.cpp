// An H5 page standing in for a rewarded video, end to end: a real
// slots-backend serves the product settings (one H5 kind for the US, the
// running version listed for pack B), the location and the pages
// themselves; the game plays with no rewarded fill. The token window's
// video request waits its 3 s, then the page opens; its close pays the ten
// tokens and counts a watched ad.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "H5Backend.h"
#include "ScriptRun.h"

namespace {

using e2e::RunScript;
using e2e::ScriptRun;
using e2e::WindowsOn;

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
  e2e::H5BackendProcess backend(dir);
  ASSERT_GT(backend.port(), 0);

  // Kind "a" for the US: eCPM 80, after 5 ads seen (so the first offer, not
  // forced, is refused), 3 a day, no countdown.
  ASSERT_EQ(backend.SetUp(dir, {{"show_h5_condition3", "a_US_80_5_3_0"}}), "");

  e2e::RunOptions options;
  options.extraArgs = backend.GameArgs();
  options.deviceJson = e2e::H5Device("English", "en-US");
  const ScriptRun run = RunScript(dir,
                                  "set ads.fill 0\n"
                                  "wait 16\n" +
                                      e2e::SpinsPastRewardGames(33, false) +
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
  EXPECT_EQ(log.find(e2e::kH5PlayerId + "&"), std::string::npos) << "the id stays out of the page log";
}

}  // namespace
