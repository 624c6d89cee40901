// The event log of the analytics and attribution stand-ins: one JSON object
// per line, appended per flush, moved aside at its rotation size.

#include <gtest/gtest.h>

#include <fstream>
#include <string_view>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/EngineFixture.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Clock.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "sdk/analytics/EventFile.h"
#include "sdk/attribution/AttributionSdk.h"

namespace {

using sdk::AnalyticsProperties;
using sdk::AnalyticsSdk;
using sdk::EventFile;

// Parses the log one line at a time and keeps the key order, so that a later dump shows the order
// the log wrote. A file that does not exist gives an empty list, since the stream fails to open
// and the first getline ends the loop. A line that is not JSON makes parse throw, which fails the
// calling test.
std::vector<nlohmann::ordered_json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::ordered_json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  return lines;
}

class EventFileTest : public engine::testing::EngineTest {
 protected:
  // The three classes keep one instance for the whole process, so state is cleared on both sides
  // of a test. The base fixture is built before this constructor runs and goes away after the
  // destructor, so both resets happen while the engine still exists.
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
  // At this point the file need not exist at all: ReadLines gives an empty list in that case too.
  EXPECT_TRUE(ReadLines(DefaultFile()).empty()) << "nothing is written before the flush";
  analytics.Flush();
  // The attribution event needs no Flush of its own: its line is expected right after the call,
  // behind the analytics line that was flushed before it.
  sdk::AttributionSdk::Instance().SendEvent("ltv_10", {});

  const std::vector<nlohmann::ordered_json> lines = ReadLines(DefaultFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["type"], "track");
  EXPECT_EQ(lines[0]["event"], "ad_close");
  // The super properties the event lacks come first, then its own. Here group_id is the event's
  // own, so only channel is taken from the super properties, followed by type, id and group_id
  // with the value B.
  EXPECT_EQ(lines[0]["properties"].dump(), R"({"channel":"GP","type":"game","id":0,"group_id":"B"})");
  EXPECT_EQ(lines[0]["time"], "2026-03-14 09:30:00.000");
  EXPECT_EQ(lines[0]["distinct_id"].get<std::string>().size(), 32u);
  EXPECT_EQ(lines[1]["type"], "attribution");
  EXPECT_EQ(lines[1]["event"], "ltv_10");

  // The distinct id is the installation's: the next process keeps it.
  const std::string id = analytics.DistinctId();
  // The reset drops the instance and stands in for a restart, so an equal id afterwards must have
  // come from something stored outside the object.
  AnalyticsSdk::ResetForTests();
  EXPECT_EQ(AnalyticsSdk::Instance().DistinctId(), id);
}

// The line as one ordered object dumped whole: what an event's line must read.
std::string DumpedLine(std::string_view type, std::string_view name, const AnalyticsProperties& properties,
                       const std::string& time, const std::string& distinctId) {
  AnalyticsProperties line = AnalyticsProperties::object();
  line["type"] = type;
  // A user_set line has no event key, and the caller says so with an empty name.
  if (!name.empty()) line["event"] = name;
  line["properties"] = properties;
  line["time"] = time;
  line["distinct_id"] = distinctId;
  // An indent of -1 puts the object on one line, and false leaves characters outside ASCII as they
  // are. With the replace handler, bytes that are not UTF-8 become the replacement character; the
  // default handler would throw on them.
  return line.dump(-1, ' ', false, AnalyticsProperties::error_handler_t::replace);
}

// Unlike ReadLines this keeps the text unparsed, because parsing and dumping again would hide
// differences in escaping or number format. Binary mode keeps the bytes as they are in the file.
std::vector<std::string> RawLines(const std::filesystem::path& file) {
  std::vector<std::string> raw;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) raw.push_back(line);
  return raw;
}

TEST_F(EventFileTest, AnEventLineReadsByteForByteAsTheWholeObjectDumped) {
  AnalyticsSdk& analytics = AnalyticsSdk::Instance();
  analytics.SetSuperProperties({{"channel", "GP"}, {"group_id", "A"}, {"app_version", "1.0.0"}});
  analytics.SetUserProperties({{"group_id", "A"}});

  AnalyticsProperties nested = AnalyticsProperties::object();
  nested["list"] = {1, 2.5, "x"};
  nested["empty"] = AnalyticsProperties::object();
  nested["no_list"] = AnalyticsProperties::array();
  nested["no_text"] = "";
  // The dump escapes control characters below 0x20 but writes 0x7f as it is, so an escaper that
  // treats the two alike would differ here.
  nested["delete"] = "\x7f";
  struct Case {
    const char* name;
    AnalyticsProperties properties;
  };
  std::vector<Case> cases;
  cases.push_back({"every_spin", {{"id", 12}}});
  cases.push_back({"no_properties", AnalyticsProperties::object()});
  // An array has no keys to merge, so the event is expected to carry the super properties alone.
  cases.push_back({"not_an_object", AnalyticsProperties::array({1, 2})});
  // A null value still counts as the event's own: channel stays null and is not filled in with GP.
  // Only app_version is taken from the super properties, and it stands first.
  cases.push_back({"own_wins", {{"group_id", "B"}, {"channel", nullptr}, {"type", "game"}}});
  // The last literal is split because a hex escape takes in as many hex digits as follow, and the
  // e of end would become part of it.
  cases.push_back({"texts", {{"quote", "a\"b\\c/\n\t\u0001"}, {"cjk", "看广告获得体力"}, {"bad", "ok\xff\xfe" "end"}}});
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
  // largest unsigned 64-bit value, past the signed range. Either would change if numbers passed
  // through another type. The whole number 1.0 must keep its fraction.
  cases.push_back({"numbers", {{"revenue", 0.000123}, {"whole", 1.0}, {"big", 9007199254740993LL}, {"neg", -7},
                              {"unsigned", 18446744073709551615ULL}, {"yes", true}}});
  cases.push_back({"nested", {{"inner", nested}}});
  cases.push_back({"quote\"in name", {{"id", 1}}});

  // The expected objects are built before any event is tracked, because the loop further down
  // moves the properties out of half the cases.
  std::vector<AnalyticsProperties> expected;
  for (Case& c : cases) {
    // What the event is sent with: the super properties it lacks, then its own.
    AnalyticsProperties all = AnalyticsProperties::object();
    for (const auto& [key, value] : analytics.superProperties().items())
      if (!c.properties.is_object() || !c.properties.contains(key)) all[key] = value;
    if (c.properties.is_object())
      for (const auto& [key, value] : c.properties.items()) all[key] = value;
    expected.push_back(all);
  }
  // Half the events hand their properties over, half lend them.
  for (size_t i = 0; i < cases.size(); ++i) {
    // Even positions go through the call that takes the object over and odd ones through the call
    // that only reads it; both must lead to the same line. The name is a plain pointer and stays
    // usable after the move.
    if (i % 2 == 0)
      analytics.Track(cases[i].name, std::move(cases[i].properties));
    else
      analytics.Track(cases[i].name, cases[i].properties);
  }
  analytics.Flush();

  const std::string time = "2026-03-14 09:30:00.000";
  const std::vector<std::string> raw = RawLines(DefaultFile());
  // The extra line is user_set. It comes first because the user properties were set before the
  // first Track, which is why event i is on line i + 1 but at position i of Recent.
  ASSERT_EQ(raw.size(), cases.size() + 1);
  EXPECT_EQ(raw[0], DumpedLine("user_set", {}, {{"group_id", "A"}}, time, analytics.DistinctId()));
  const auto& recent = analytics.Recent();
  ASSERT_EQ(recent.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(raw[i + 1], DumpedLine("track", cases[i].name, expected[i], time, analytics.DistinctId()));
    EXPECT_EQ(recent[i].properties, expected[i]);
    // The texts case still holds its broken bytes in Recent, so these dumps need the replace
    // handler as well or they would throw.
    const auto replace = AnalyticsProperties::error_handler_t::replace;
    EXPECT_EQ(recent[i].properties.dump(-1, ' ', false, replace), expected[i].dump(-1, ' ', false, replace))
        << "the same order";
  }
}

TEST_F(EventFileTest, TheLineTimeIsTheClockInTheEventPattern) {
  engine::VirtualClock* clock = engine_.virtualClock();
  ASSERT_NE(clock, nullptr);
  // The values try the zero padding and the edges of each field: year 5 must read 0005, 7
  // milliseconds 007 and 40 milliseconds 040. The last entry gives no time of day and stands for
  // midnight.
  const engine::DateTime times[] = {
      engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0),
      engine::DateTime::FromParts(2026, 12, 31, 23, 59, 59, 999),
      engine::DateTime::FromParts(2027, 1, 1, 0, 0, 0, 7),
      engine::DateTime::FromParts(1999, 2, 28, 12, 5, 9, 40),
      engine::DateTime::FromParts(5, 6, 7, 8, 9, 10, 11),
      engine::DateTime::FromParts(9999, 12, 31, 23, 59, 59, 999),
      engine::DateTime::FromParts(1970, 1, 1),
  };
  // The list jumps backwards as well as forwards, from 2027 to 1999 and on to year 5, so NowText
  // cannot carry over part of an earlier text on the belief that time only grows.
  for (const engine::DateTime& time : times) {
    clock->Set(time);
    EXPECT_EQ(EventFile::NowText(), time.Format("yyyy-MM-dd HH:mm:ss.fff"));
  }
}

TEST_F(EventFileTest, AFullLogIsMovedAsideBeforeItGrowsPastItsSize) {
  const std::filesystem::path file = dataDir_ / "elsewhere" / "log.jsonl";
  // The folder is made here because the log is not expected to create it, as the test of the
  // unwritable log shows.
  std::filesystem::create_directories(file.parent_path());
  EventFile::Instance().SetPath(file);
  // One of these lines is 141 bytes plus its newline, so two make 284 bytes and a third would pass
  // 300. The six flushes therefore leave ids 4 and 5 in the current file and 2 and 3 in the one
  // moved aside, while 0 and 1 went with the older rotation.
  EventFile::Instance().SetRotateBytes(300);
  for (int i = 0; i < 6; ++i) {
    AnalyticsSdk::Instance().Track("every_spin", {{"id", i}});
    AnalyticsSdk::Instance().Flush();
  }
  std::filesystem::path old = file;
  // Appending with += extends the file name to log.jsonl.1, where the / operator would have made a
  // folder of it.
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
  // The last id moved aside and the first one in the current file must follow each other, 3 and 4
  // here, so the event that set off the rotation is neither lost nor written twice.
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
  // The comparison adds 1 for a log line that holds the message and 0 otherwise. Three flushes
  // fail, yet the sum must be 1.
  for (const auto& line : log.Lines()) reports += line.text.find("event log: cannot write") != std::string::npos;
  EXPECT_EQ(reports, 1u);
  // The list in memory does not depend on the file, so the three events are there although none
  // could be written.
  EXPECT_EQ(AnalyticsSdk::Instance().Recent().size(), 3u);
}

TEST_F(EventFileTest, HalfALineLeftByACutWriteLosesOnlyItselfNotTheNextEvent) {
  {
    // The inner scope closes the stream, so its bytes are in the file before the log appends to
    // it. The second line deliberately ends without a newline.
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
  // Four lines mean that the log ended the cut line before its first append, and that the second
  // batch, which found a complete line, added no blank one.
  ASSERT_EQ(raw.size(), 4u);
  EXPECT_EQ(raw[1], R"({"type":"track","eve)") << "the cut line stays as it was, alone";
  std::vector<std::string> events;
  for (const size_t i : {0u, 2u, 3u}) {
    // With exceptions switched off, a broken line gives a discarded value, so the check below can
    // show the text instead of ending in a throw.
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
  // Recent starts empty after the reset, while the marks for app_install and USER_FIRST outlive
  // it. A new start is therefore the one event left to send.
  ASSERT_EQ(AnalyticsSdk::Instance().Recent().size(), 1u);
  EXPECT_EQ(AnalyticsSdk::Instance().Recent().front().name, "app_start");
}

}  // namespace
