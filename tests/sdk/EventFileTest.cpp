// The event log of the analytics and attribution stand-ins: one JSON object
// per line, appended per flush, moved aside at its rotation size.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/attribution/AttributionSdk.h"

namespace {

using sdk::AnalyticsProperties;
using sdk::AnalyticsSdk;
using sdk::EventFile;

std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

class EventFileTest : public engine::testing::EngineTest {
 protected:
  EventFileTest() { Reset(); }
  ~EventFileTest() override { Reset(); }
  static void Reset() {
    AnalyticsSdk::ResetForTests();
    EventFile::ResetForTests();
    sdk::AttributionSdk::ResetForTests();
  }
  std::filesystem::path DefaultFile() const { return dataDir_ / EventFile::DefaultName; }
};

TEST_F(EventFileTest, EveryEventIsOneJsonLineWithItsPropertiesInOrder) {
  AnalyticsSdk& analytics = AnalyticsSdk::Instance();
  analytics.SetSuperProperties({{"channel", "GP"}, {"group_id", "A"}});
  AnalyticsProperties properties = AnalyticsProperties::object();
  properties["type"] = "game";
  properties["id"] = 0;
  properties["group_id"] = "B";  // the event's own value wins and keeps its place
  analytics.Track("ad_close", properties);
  EXPECT_TRUE(ReadLines(DefaultFile()).empty()) << "nothing is written before the flush";
  analytics.Flush();
  sdk::AttributionSdk::Instance().SendEvent("ltv_10", {});

  const std::vector<nlohmann::ordered_json> lines = ReadLines(DefaultFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "track");
  EXPECT_EQ(lines[0]["event"], "ad_close");
  EXPECT_EQ(lines[0]["properties"].dump(), R"({"channel":"GP","type":"game","id":0,"group_id":"B"})");
  EXPECT_EQ(lines[0]["time"], "2026-03-14 09:30:00.000");
  EXPECT_EQ(lines[0]["distinct_id"].get<std::string>().size(), 32u);
  EXPECT_EQ(lines[1]["type"], "attribution");
  EXPECT_EQ(lines[1]["event"], "ltv_10");

  // The distinct id is the installation's: the next process keeps it.
  const std::string id = analytics.DistinctId();
  AnalyticsSdk::ResetForTests();
  EXPECT_EQ(AnalyticsSdk::Instance().DistinctId(), id);
}

TEST_F(EventFileTest, AFullLogIsMovedAsideBeforeItGrowsPastItsSize) {
  const std::filesystem::path file = dataDir_ / "elsewhere" / "log.jsonl";
  std::filesystem::create_directories(file.parent_path());
  EventFile::Instance().SetPath(file);
  EventFile::Instance().SetRotateBytes(300);
  for (int i = 0; i < 6; ++i) {
    AnalyticsSdk::Instance().Track("every_spin", {{"id", i}});
    AnalyticsSdk::Instance().Flush();
  }
  std::filesystem::path old = file;
  old += ".1";
  ASSERT_TRUE(std::filesystem::exists(old));
  EXPECT_LE(std::filesystem::file_size(file), 300u);
  EXPECT_LE(std::filesystem::file_size(old), 300u);
  // The newest event is in the current file, none is lost between the two but
  // those of older rotations.
  const auto current = ReadLines(file);
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(current.back()["properties"]["id"], 5);
  const auto previous = ReadLines(old);
  ASSERT_FALSE(previous.empty());
  EXPECT_EQ(previous.back()["properties"]["id"].get<int>() + 1, current.front()["properties"]["id"].get<int>());
  EXPECT_FALSE(std::filesystem::exists(DefaultFile()));
}

TEST_F(EventFileTest, AnUnwritableLogIsReportedOnceAndTheGameGoesOn) {
  EventFile::Instance().SetPath(dataDir_ / "no-such-folder" / "events.jsonl");
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) {
    AnalyticsSdk::Instance().Track("open", AnalyticsProperties::object());
    AnalyticsSdk::Instance().Flush();
  }
  size_t reports = 0;
  for (const auto& line : log.Lines()) reports += line.text.find("event log: cannot write") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  EXPECT_EQ(AnalyticsSdk::Instance().Recent().size(), 3u);
}

TEST_F(EventFileTest, HalfALineLeftByACutWriteLosesOnlyItselfNotTheNextEvent) {
  {
    std::ofstream damaged(DefaultFile(), std::ios::binary);
    damaged << R"({"type":"track","event":"whole"})" << '\n' << R"({"type":"track","eve)";
  }
  AnalyticsSdk::Instance().Track("after_the_cut", {{"id", 1}});
  AnalyticsSdk::Instance().Flush();
  AnalyticsSdk::Instance().Track("next_batch", {{"id", 2}});
  AnalyticsSdk::Instance().Flush();

  std::vector<std::string> raw;
  std::ifstream in(DefaultFile());
  for (std::string line; std::getline(in, line);) raw.push_back(line);
  ASSERT_EQ(raw.size(), 4u);
  EXPECT_EQ(raw[1], R"({"type":"track","eve)") << "the cut line stays as it was, alone";
  std::vector<std::string> events;
  for (const size_t i : {0u, 2u, 3u}) {
    const auto parsed = nlohmann::json::parse(raw[i], nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << raw[i];
    events.push_back(parsed["event"]);
  }
  EXPECT_EQ(events, (std::vector<std::string>{"whole", "after_the_cut", "next_batch"}));
}

TEST_F(EventFileTest, FirstTimeEventsAreSentOncePerInstallation) {
  AnalyticsSdk::Instance().EnableAutoTrack(AnalyticsSdk::AllAutoTrack);
  AnalyticsSdk::Instance().TrackFirst("USER_FIRST", AnalyticsProperties::object());
  AnalyticsSdk::Instance().TrackFirst("USER_FIRST", AnalyticsProperties::object());
  std::vector<std::string> names;
  for (const auto& event : AnalyticsSdk::Instance().Recent()) names.push_back(event.name);
  EXPECT_EQ(names, (std::vector<std::string>{"app_install", "app_start", "USER_FIRST"}));

  AnalyticsSdk::ResetForTests();
  AnalyticsSdk::Instance().EnableAutoTrack(AnalyticsSdk::AllAutoTrack);
  AnalyticsSdk::Instance().TrackFirst("USER_FIRST", AnalyticsProperties::object());
  ASSERT_EQ(AnalyticsSdk::Instance().Recent().size(), 1u);
  EXPECT_EQ(AnalyticsSdk::Instance().Recent().front().name, "app_start");
}

}  // namespace
