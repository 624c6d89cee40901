// The analytics event log of a session as the script run leaves it: thirty
// spins in pack B send the start events, the page events, `every_spin` for
// the first twenty spins and `stage_end` every third, and the interstitial
// on the return from a pause its ad events, each with the common player
// properties in their order; the attribution events follow. The log holds
// no key or device id the game was given.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "ScriptRun.h"

namespace {

using e2e::GameDir;
using e2e::RunOptions;
using e2e::RunScript;
using e2e::ScriptRun;

std::vector<nlohmann::ordered_json> ReadEventLog(const GameDir& dir) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(dir.data() / "events.jsonl");
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

std::vector<std::string> PropertyKeys(const nlohmann::ordered_json& properties) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : properties.items()) keys.push_back(key);
  return keys;
}

// The position of each name of `wanted` in `names`, in order; -1 when missing.
std::vector<long> PositionsOfEvents(const std::vector<std::string>& names, const std::vector<std::string>& wanted) {
  std::vector<long> at;
  size_t from = 0;
  for (const std::string& name : wanted) {
    long found = -1;
    for (size_t i = from; i < names.size(); ++i)
      if (names[i] == name) {
        found = static_cast<long>(i);
        from = i + 1;
        break;
      }
    at.push_back(found);
  }
  return at;
}

TEST(EventLogE2ETest, ThirtySpinsInPackBLeaveTheExpectedEventsWithTheirCommonProperties) {
  GameDir dir;
  RunOptions options;
  options.extraArgs = e2e::PackBFromTheStart();
  options.deviceJson = R"({"advertisingId": "5f1c2a9e-ad-id-of-this-phone"})";
  // Thirty spins, then a while away from the game: back in pack B it shows an interstitial.
  const ScriptRun run = RunScript(
      dir, "wait 16\n" + e2e::SpinsPastRewardGames(30, false) + "dump player\nfocus lost\nwait 20\nfocus gained\nwait 30\n", options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 1u) << run.errors;
  EXPECT_EQ(run.dumps[0].value("TotalSpinTimes", -1), 30);

  const std::vector<nlohmann::ordered_json> lines = ReadEventLog(dir);
  std::vector<std::string> events, attribution;
  std::vector<nlohmann::ordered_json> tracked;
  for (const nlohmann::ordered_json& line : lines) {
    if (line["type"] == "track") {
      events.push_back(line["event"]);
      tracked.push_back(line);
    } else if (line["type"] == "attribution") {
      attribution.push_back(line["event"]);
    }
  }

  // The start, the move to pack B (the server lists the version), the pages.
  std::vector<std::string> opening;
  for (size_t i = 0; i < tracked.size() && i < 9; ++i)
    opening.push_back(tracked[i]["event"].get<std::string>() + " " + tracked[i]["properties"].value("id", ""));
  EXPECT_EQ(opening, (std::vector<std::string>{"app_install ", "app_start ", "USER_FIRST ", "open ",
                                               "show_page UI_Loading", "packb ", "packc ", "close_page UI_Loading",
                                               "show_page UI_Menu"}));

  std::vector<int> spinIds, stageIds;
  for (const nlohmann::ordered_json& line : tracked) {
    const nlohmann::ordered_json& properties = line["properties"];
    SCOPED_TRACE(line.dump());
    // Every event carries the common properties, after its own, in this order.
    const std::vector<std::string> keys = PropertyKeys(properties);
    if (line["event"] != "app_install" && line["event"] != "app_start" && line["event"] != "USER_FIRST") {
      ASSERT_GE(keys.size(), 11u);
      const std::vector<std::string> tail(keys.end() - 11, keys.end());
      EXPECT_EQ(tail, (std::vector<std::string>{"total_gold", "total_crash", "total_amazon", "total_gameplaytimes",
                                                "total_rv", "total_iv", "group_id", "real_user", "cash_user",
                                                "acc_cash", "cash_progress"}));
    }
    EXPECT_EQ(properties.value("channel", ""), "GP");
    if (line["event"] == "every_spin") spinIds.push_back(properties["id"]);
    if (line["event"] == "stage_end") {
      stageIds.push_back(properties["id"]);
      EXPECT_EQ(properties["total_gameplaytimes"], properties["id"]);
    }
  }
  std::vector<int> oneToTwenty, oneToTen;
  for (int i = 1; i <= 20; ++i) oneToTwenty.push_back(i);
  for (int i = 1; i <= 10; ++i) oneToTen.push_back(i);
  EXPECT_EQ(spinIds, oneToTwenty);
  EXPECT_EQ(stageIds, oneToTen);
  EXPECT_EQ(std::count(events.begin(), events.end(), "packb"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "open"), 1);

  // The interstitial on the return, from its request to its close, each
  // with "id" 0 and the attribution events it makes.
  const std::vector<long> adEvents = PositionsOfEvents(
      events, {"stage_end", "iv_request", "start_ad", "ad_inventory", "ad", "ad_impression", "ad_imp", "ad_close"});
  for (size_t i = 0; i < adEvents.size(); ++i) EXPECT_GE(adEvents[i], 0) << "ad event " << i << " after the spins";
  for (const nlohmann::ordered_json& line : tracked) {
    const std::string name = line["event"];
    if (name == "ad_impression" || name == "ad_imp" || name == "ad_close" || name == "ad") {
      EXPECT_EQ(line["properties"]["id"], 0) << line.dump();
    }
    if (name == "ad_imp") {
      EXPECT_EQ(line["properties"]["ad_type"], "Interstitial");
      EXPECT_EQ(line["properties"]["Currency"], "USD");
    }
  }
  for (const char* name : {"ad_start", "iv_start", "ad_result", "iv_result", "ad_impression", "iv_impression",
                           "ad_close", "iv_close"})
    EXPECT_EQ(std::count(attribution.begin(), attribution.end(), name), 1) << name;

  // The taps of the session made the player a real one; pack B a cash user.
  const nlohmann::ordered_json& last = tracked.back()["properties"];
  EXPECT_EQ(last["real_user"], 1);
  EXPECT_EQ(last["cash_user"], 1);
  EXPECT_EQ(last["total_gameplaytimes"], 10);

  // The attribution events, one every tenth of a second.
  const std::vector<long> attributed =
      PositionsOfEvents(attribution, {"game_open", "register", "pack_b", "pack_c", "stage_end", "d1_stage_end_3"});
  for (size_t i = 0; i < attributed.size(); ++i) EXPECT_GE(attributed[i], 0) << "attribution event " << i;
  EXPECT_EQ(std::count(attribution.begin(), attribution.end(), "stage_end"), 10);

  // Neither the log nor the event file holds the device's advertising id or the attribution key.
  std::ifstream in(dir.data() / "events.jsonl");
  const std::string file((std::istreambuf_iterator<char>(in)), {});
  for (const std::string secret : {"5f1c2a9e-ad-id-of-this-phone", "appsflyer-dev-key-placeholder"}) {
    EXPECT_EQ(file.find(secret), std::string::npos) << secret;
    EXPECT_EQ(run.errors.find(secret), std::string::npos) << secret;
  }
}

TEST(EventLogE2ETest, TheEventLogGoesWhereTheCommandLineSays) {
  GameDir dir;
  RunOptions options;
  const auto moved = dir.root() / "moved-events.jsonl";
  options.extraArgs = "--events '" + moved.string() + "' --events-max-bytes 4000";
  const ScriptRun run = RunScript(dir, "wait 16\n" + e2e::FirstSpins(3, false), options);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(std::filesystem::exists(dir.data() / "events.jsonl"));
  ASSERT_TRUE(std::filesystem::exists(moved));
  auto rotated = moved;
  rotated += ".1";
  EXPECT_TRUE(std::filesystem::exists(rotated)) << "a session's events pass 4000 bytes";
  EXPECT_LE(std::filesystem::file_size(moved), 4000u);
}

}  // namespace
