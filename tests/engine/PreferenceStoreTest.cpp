/*
 * Drives a key/value store of ints, floats and strings, kept in a SQLite file, through real files
 * on disk. Many tests save with one store, destroy it and open a second on the same path, so the
 * assertions see what reached the file and not what was left in memory. Others prepare the file
 * with raw bytes, direct SQL, a lock or a killed child process, then check what the next store
 * loads, logs and keeps aside. Opening reads the file and may log, so a LogCapture has to exist
 * before the store whose messages are checked.
 */
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/log/PlatformLog.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogSeverity;
using engine::PreferenceStore;

namespace {

// Binary mode keeps each byte as stored, which the byte-for-byte comparisons of damaged files
// need. A file that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement; a store
  // can open the file as soon as the helper returns.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs SQL on the file directly, as another program would.
void RawSql(const fs::path& path, const char* sql) {
  sqlite3* db = nullptr;
  // ASSERT macros return from the function they stand in, which must be void. A failure here ends
  // this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Gives each test a folder of its own, so that a journal, a damaged copy or a second store file
// from one test cannot be seen by another.
class PreferenceStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time apart, and the suite and test
    // names keep the tests within one program apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("prefs-") + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" +
                       info->name();
    std::replace(name.begin(), name.end(), '/', '_');  // parameterised names hold slashes
    dir_ = fs::temp_directory_path() / name;
    // A run that was killed never reached TearDown, and process ids come round again, so a folder
    // of the same name may still hold old files.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    file_ = dir_ / "prefs.sqlite";
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Finds what the store set aside. rfind with position 0 can match only at the start of the name,
  // so prefs.sqlite itself and prefs.sqlite-journal are not counted.
  std::vector<fs::path> DamagedCopies() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0) found.push_back(entry.path());
    return found;
  }

  fs::path dir_;
  fs::path file_;
};

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsThroughTheFile) {
  // Keys and texts that would break a store that pasted them into SQL.
  const std::string tricky_key = "name'); DROP TABLE prefs; --";
  // The length is given because a plain C string would end at the zero byte and leave just "a".
  const std::string with_nul("a\0b", 3);
  {
    PreferenceStore store(file_);
    store.SetInt("int_max", std::numeric_limits<int>::max());
    store.SetInt("int_min", std::numeric_limits<int>::min());
    store.SetInt("zero", 0);
    store.SetFloat("tenth", 0.1f);
    store.SetFloat("negative", -12345.678f);
    // The smallest positive float; a conversion that rounds tiny values to zero would lose it.
    store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    store.SetFloat("infinite", std::numeric_limits<float>::infinity());
    store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    store.SetString("empty", "");
    store.SetString("chinese", "从后台返回插屏");
    store.SetString("json", R"({"UID":"ab\"cd","Gold":12})");
    store.SetString("nul", with_nul);
    store.SetString(tricky_key, "it's fine");
    EXPECT_TRUE(store.HasUnsavedChanges());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
  }

  PreferenceStore store(file_);
  EXPECT_EQ(store.GetInt("int_max"), std::numeric_limits<int>::max());
  EXPECT_EQ(store.GetInt("int_min"), std::numeric_limits<int>::min());
  // Has tells a stored 0 from a missing key, which a getter's fallback could hide.
  EXPECT_TRUE(store.Has("zero"));
  EXPECT_EQ(store.GetFloat("tenth"), 0.1f);
  EXPECT_EQ(store.GetFloat("negative"), -12345.678f);
  EXPECT_EQ(store.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(store.GetFloat("infinite"), std::numeric_limits<float>::infinity());
  // NaN is unequal to itself, so EXPECT_EQ would fail even on a correct round trip.
  EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
  EXPECT_TRUE(store.Has("empty"));
  // The fallback differs from the stored value, so this passes only if the empty string was kept
  // as a real value.
  EXPECT_EQ(store.GetString("empty", "fallback"), "");
  EXPECT_EQ(store.GetString("chinese"), "从后台返回插屏");
  EXPECT_EQ(store.GetString("json"), R"({"UID":"ab\"cd","Gold":12})");
  EXPECT_EQ(store.GetString("nul"), with_nul);
  EXPECT_EQ(store.GetString(tricky_key), "it's fine");
  // Three ints, five floats and five strings. A lost key or a split one would change the total
  // even where the getters above pass.
  EXPECT_EQ(store.AllKeys().size(), 13u);
}

TEST_F(PreferenceStoreTest, MissingKeyOrOtherTypeGivesTheFallback) {
  PreferenceStore store(file_);
  store.SetInt("count", 7);
  store.SetString("name", "x");
  EXPECT_EQ(store.GetInt("absent", -1), -1);
  // The stored int 7 is not converted to 7.0: a getter answers only for a value of its own type,
  // and otherwise gives the caller's fallback.
  EXPECT_EQ(store.GetFloat("count", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("count", "none"), "none");
  EXPECT_EQ(store.GetInt("name", 4), 4);
  EXPECT_EQ(store.Find("absent"), nullptr);
}

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
  {
    PreferenceStore store(file_);
    store.SetInt("last_get_time", 5);
    ASSERT_TRUE(store.Save());
    store.SetString("last_get_time", "05/01/2024 10:00:00");
    // The old int is gone from memory as soon as the string is set, before the second save.
    EXPECT_EQ(store.GetInt("last_get_time", -1), -1);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file_);
  ASSERT_NE(store.Find("last_get_time"), nullptr);
  EXPECT_TRUE(std::holds_alternative<std::string>(*store.Find("last_get_time")));
  EXPECT_EQ(store.GetString("last_get_time"), "05/01/2024 10:00:00");
  // A single key shows that the string took over the int's row and was not stored beside it.
  EXPECT_EQ(store.AllKeys().size(), 1u);
}

TEST_F(PreferenceStoreTest, KillAfterSaveKeepsOnlyWhatWasSaved) {
  // This store outlives the reader below, because locals are destroyed in reverse order. Nothing
  // it might do on destruction can reach the file before the checks run.
  PreferenceStore first(file_);
  first.SetInt("Gold", 100);
  first.SetString("UID", "AB12CD34");
  ASSERT_TRUE(first.Save());
  first.SetInt("Gold", 250);      // changed but never saved
  first.SetInt("Token", 29);      // new but never saved
  first.Delete("UID");            // deleted but never saved

  // A second process starting after the first was killed sees the file as it
  // was at the last save.
  PreferenceStore after_kill(file_);
  EXPECT_EQ(after_kill.GetInt("Gold"), 100);
  EXPECT_FALSE(after_kill.Has("Token"));
  EXPECT_EQ(after_kill.GetString("UID"), "AB12CD34");
}

TEST_F(PreferenceStoreTest, DeleteIsWrittenBySave) {
  {
    PreferenceStore store(file_);
    store.SetInt("HasReview", 1);
    store.SetInt("haptic_open", 0);
    ASSERT_TRUE(store.Save());
    store.Delete("HasReview");
    // Deleting a key that does not exist must neither fail nor spoil the save that follows.
    store.Delete("never_there");
    EXPECT_FALSE(store.Has("HasReview"));
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file_);
  EXPECT_FALSE(store.Has("HasReview"));
  EXPECT_EQ(store.AllKeys(), std::vector<std::string>{"haptic_open"});
}

// What a reader keeps from the values is right while the stamp stands: it
// moves with every change and never with a read, a save or a delete of a
// missing key, and no two stores ever show the same stamp.
TEST_F(PreferenceStoreTest, TheStampMovesWithEveryChangeOnlyAndIsNeverSharedBetweenStores) {
  PreferenceStore store(file_);
  std::uint64_t last = store.version();
  // Compares the stamp with the last one seen and then adopts it, so each call answers only for
  // the steps since the previous call. Calling it twice after one change would give true, then
  // false.
  const auto moved = [&] {
    const bool changed = store.version() != last;
    last = store.version();
    return changed;
  };
  store.SetInt("Token", 3);
  EXPECT_TRUE(moved()) << "set";
  store.SetInt("Token", 3);
  EXPECT_TRUE(moved()) << "the same value set again";
  store.SetString("Token", "3");
  EXPECT_TRUE(moved()) << "another type";
  store.SetFloat("Volume", 0.5f);
  EXPECT_TRUE(moved()) << "a new key";
  (void)store.GetInt("Token");
  (void)store.Find("Volume");
  (void)store.AllKeys();
  EXPECT_FALSE(moved()) << "reads";
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(moved()) << "a save";
  store.Delete("never_there");
  EXPECT_FALSE(moved()) << "a delete of a missing key";
  store.Delete("Token");
  EXPECT_TRUE(moved()) << "a delete";

  PreferenceStore reopened(file_);
  // The three stores are alive together here. If two could share a stamp, something cached from
  // one store would pass as current for another.
  EXPECT_NE(reopened.version(), store.version());
  PreferenceStore other(dir_ / "other.sqlite");
  EXPECT_NE(other.version(), reopened.version());
  EXPECT_NE(other.version(), store.version());
}

TEST_F(PreferenceStoreTest, SetThenDeleteBeforeSaveLeavesNoTrace) {
  {
    PreferenceStore store(file_);
    store.SetInt("temp", 1);
    // The file has no row for this key yet, so the delete has to cancel the pending set; otherwise
    // the save would still write it.
    store.Delete("temp");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file_);
  EXPECT_TRUE(store.AllKeys().empty());
}

TEST_F(PreferenceStoreTest, DumpShowsStoredBytesThatAreNotUtf8Escaped) {
  PreferenceStore store(file_);
  // The byte FF never occurs in UTF-8, and the C3 in the key below starts a two-byte character
  // that has no second byte. By default nlohmann's dump() throws on such text, so ToJson has to
  // escape it beforehand.
  store.SetString("name", "ab\xFF");
  store.SetString("k\xC3", "x");
  const nlohmann::json dump = store.ToJson();
  // In JSON text a backslash is itself escaped, so the doubled one here stands for a single
  // backslash in the value: ab, then the four characters \xFF.
  EXPECT_EQ(dump.dump(), R"({"k\\xC3":"x","name":"ab\\xFF"})");
  EXPECT_EQ(store.GetString("name"), "ab\xFF");  // the value itself is unchanged
}

TEST_F(PreferenceStoreTest, DumpListsEveryKeyWithItsValue) {
  PreferenceStore store(file_);
  store.SetString("country_code", "US");
  store.SetInt("bingo_sound_on", 1);
  store.SetFloat("volume", 0.1f);
  // The keys were set in another order, so this also fixes that AllKeys answers them sorted.
  EXPECT_EQ(store.AllKeys(), (std::vector<std::string>{"bingo_sound_on", "country_code", "volume"}));
  // Widened to double, 0.1f would print as 0.10000000149011612. Expecting 0.1 means the dump has
  // to use the short form of the float.
  EXPECT_EQ(store.ToJson().dump(), R"({"bingo_sound_on":1,"country_code":"US","volume":0.1})");
}

// A crash in the middle of a save leaves a hot journal and a half-written
// file; the next start must roll it back to the last completed save.
TEST_F(PreferenceStoreTest, CrashDuringSaveKeepsTheLastCompleteSave) {
  {
    PreferenceStore store(file_);
    // 500 values of 200 bytes make 100,000 bytes, far more than the two cached pages the child is
    // given below. Its update therefore has to spill changed pages into the file.
    for (int i = 0; i < 500; ++i) store.SetString("key" + std::to_string(i), std::string(200, 'a'));
    ASSERT_TRUE(store.Save());
  }

  // The store above is closed before the fork, since an open SQLite connection must not be carried
  // into a child process. The child opens its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(file_.c_str(), &db);
    // A tiny page cache forces changed pages into the file before commit.
    sqlite3_exec(db, "PRAGMA cache_size=2; BEGIN; UPDATE prefs SET value = 'half-written'", nullptr, nullptr,
                 nullptr);
    // _exit runs no destructors or exit handlers, so the connection is never closed and the open
    // transaction is not rolled back. The journal stays behind as after a real kill.
    _exit(0);  // killed before COMMIT
  }
  int status = 0;
  // Waiting makes sure that the child is gone and its file locks are released before the store
  // opens the file.
  waitpid(child, &status, 0);
  // Without a journal there would be nothing to roll back, and the checks below could pass without
  // testing recovery.
  ASSERT_TRUE(fs::exists(fs::path(file_.string() + "-journal"))) << "the crash left no journal to recover from";

  LogCapture cap;
  PreferenceStore store(file_);
  // SQLite rolls the journal back by itself at the first read, so the store must neither report an
  // error nor set the file aside.
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
  EXPECT_TRUE(DamagedCopies().empty());
  ASSERT_EQ(store.AllKeys().size(), 500u);
  EXPECT_EQ(store.GetString("key0"), std::string(200, 'a'));
  EXPECT_EQ(store.GetString("key499"), std::string(200, 'a'));
}

// One way to spoil a store file. The name becomes part of the test name, so it may hold only
// letters, digits and underscores; make is a plain function pointer, so a lambda used for it
// cannot capture.
struct DamageCase {
  const char* name;
  void (*make)(const fs::path& file);
};

class DamagedStoreTest : public PreferenceStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsReportedKeptAsideAndReplaced) {
  GetParam().make(file_);
  // Taken before the store opens the path, because opening it replaces the file.
  const std::string original = ReadFile(file_);

  LogCapture cap;
  {
    PreferenceStore store(file_);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "damaged")) << GetParam().name;
    EXPECT_TRUE(store.AllKeys().empty());
    store.SetInt("Gold", 5);
    ASSERT_TRUE(store.Save());
  }

  const auto copies = DamagedCopies();
  ASSERT_EQ(copies.size(), 1u);
  // The copy has to match the damaged file byte for byte, so whatever it held can still be
  // examined or recovered.
  EXPECT_EQ(ReadFile(copies[0]), original);

  // The fresh store is a healthy one.
  cap.Clear();
  PreferenceStore reopened(file_);
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
  EXPECT_EQ(reopened.GetInt("Gold"), 5);
}

// Builds a real store first and then spoils it, so the file keeps a valid SQLite header and the
// fault shows only when the table is read.
void CorruptFirstTablePage(const fs::path& file) {
  {
    PreferenceStore store(file);
    for (int i = 0; i < 50; ++i) store.SetInt("k" + std::to_string(i), i);
    store.Save();
  }
  // Opening for both reading and writing keeps the contents; an output stream alone would cut the
  // file to nothing.
  std::fstream io(file, std::ios::binary | std::ios::in | std::ios::out);
  // Pages count from 1 and are taken to be 4096 bytes long, so page n starts at (n - 1) * 4096.
  // The 64 bytes written cover the header at the start of the page, without which its rows cannot
  // be located.
  io.seekp(4096);  // page 2: the preference table
  io << std::string(64, '\xff');
}

// ForeignSchema and WrongColumns are sound SQLite files without the table the store expects; the
// other two cannot be read as a database or as a table. All of them must be handled the same way.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedStoreTest,
    ::testing::Values(
        DamageCase{"NotADatabase",
                   [](const fs::path& f) { WriteFile(f, std::string(3000, 'x').append("this is not sqlite")); }},
        DamageCase{"ForeignSchema",
                   [](const fs::path& f) { RawSql(f, "CREATE TABLE scores(name TEXT, points INTEGER)"); }},
        DamageCase{"WrongColumns", [](const fs::path& f) { RawSql(f, "CREATE TABLE prefs(k TEXT, v TEXT)"); }},
        DamageCase{"CorruptPage", CorruptFirstTablePage}),
    [](const auto& info) { return std::string(info.param.name); });

// Damage that leaves rows readable: a flipped byte in the key index (every
// row is whole), a file cut short (the rows before the cut are whole). What
// can be read is carried over to the fresh store and written at once; the
// damaged file is kept as it was.
TEST_F(PreferenceStoreTest, ADamagedStoreCarriesItsReadableRowsOverToTheFreshOne) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& file);
    // True when the damage leaves all table rows whole, so the full set must come back; false when
    // it is enough that some do.
    bool everyRow;
  };
  const Case cases[] = {
      {"a byte flipped in the key index",
       [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         sqlite3_stmt* stmt = nullptr;
         // An index is a tree of its own, and rootpage is the number of the page where that tree
         // begins.
         sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &stmt, nullptr);
         ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
         const int page = sqlite3_column_int(stmt, 0);
         // The statement has to be finalized first, because sqlite3_close refuses to close a
         // connection that still has one.
         sqlite3_finalize(stmt);
         sqlite3_close(db);
         // Page number times page size is the offset just past that page. For page 5 that is
         // 20480, so the byte changed is 20470, ten before the page's end. Flipping 0x40 would
         // turn a '1' (0x31) into a 'q' (0x71).
         std::string bytes = ReadFile(file);
         // The index's last cell holds the highest key; flip a bit of its text.
         bytes[static_cast<size_t>(page) * 4096 - 10] ^= 0x40;
         WriteFile(file, bytes);
       },
       true},
      {"a file cut short",
       [](const fs::path& file) {
         const std::string bytes = ReadFile(file);
         // The first page survives with the table definitions and the header, so the file still
         // opens as a database, but pages in the second half are gone.
         WriteFile(file, bytes.substr(0, bytes.size() / 2));
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts in an empty folder; a damaged copy left by the case before would break the
    // count of exactly one.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    {
      PreferenceStore store(file_);
      // The value can be worked out from the key: i = 27 gives key1027 and a hundred times 'b', as
      // 27 % 26 is 1. The check after the damage relies on this, since it cannot know which rows
      // survive.
      for (int i = 0; i < 300; ++i) store.SetString("key" + std::to_string(1000 + i), std::string(100, 'a' + i % 26));
      store.SetInt("Gold", 77);
      ASSERT_TRUE(store.Save());
    }
    c.damage(file_);
    const std::string damaged = ReadFile(file_);

    LogCapture cap;
    size_t carried = 0;
    {
      PreferenceStore store(file_);
      EXPECT_TRUE(cap.Contains(LogSeverity::Error, "damaged"));
      EXPECT_TRUE(cap.Contains(LogSeverity::Error, "readable preferences over"));
      carried = store.AllKeys().size();
      EXPECT_GT(carried, 0u);
      if (c.everyRow) {
        // The 300 numbered keys and Gold.
        EXPECT_EQ(carried, 301u);
        EXPECT_EQ(store.GetInt("Gold"), 77);
      }
      for (const std::string& key : store.AllKeys()) {
        // Gold has no number after its third letter, and stoi would throw on it.
        if (key == "Gold") continue;
        const int i = std::stoi(key.substr(3)) - 1000;
        // Fewer rows may come back, but a row that does must hold its own value and not a mangled
        // one.
        EXPECT_EQ(store.GetString(key), std::string(100, 'a' + i % 26)) << key;
      }
    }
    const auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(ReadFile(copies[0]), damaged);

    // Written at once: the next start finds a healthy store with the same rows.
    cap.Clear();
    PreferenceStore reopened(file_);
    EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
    // No Save was called on the store that did the rescue, so equal counts show that opening it
    // wrote the rows by itself.
    EXPECT_EQ(reopened.AllKeys().size(), carried);
  }
}

TEST_F(PreferenceStoreTest, EmptyFileBecomesAStore) {
  // To SQLite a file of zero bytes is a valid, empty database, so it must count as new and not as
  // damaged.
  WriteFile(file_, "");
  LogCapture cap;
  PreferenceStore store(file_);
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
  store.SetInt("a", 1);
  EXPECT_TRUE(store.Save());
  EXPECT_TRUE(DamagedCopies().empty());
}

// The file's change counter: big-endian at byte 24, one more for every
// transaction that wrote the file.
std::uint32_t ChangeCounter(const fs::path& file) {
  const std::string bytes = ReadFile(file);
  // A file too short to hold the counter, an empty one included, counts as never written.
  if (bytes.size() < 28) return 0;
  std::uint32_t counter = 0;
  // The bytes 00 00 01 02 give 1 * 256 + 2 = 258. Without the cast, a byte of 0x80 or more could
  // turn negative where char is signed and set all the higher bits.
  for (int i = 24; i < 28; ++i) counter = (counter << 8) | static_cast<unsigned char>(bytes[i]);
  return counter;
}

TEST_F(PreferenceStoreTest, AFreshFileIsWrittenOnlyByTheFirstSaveInOneCommit) {
  {
    PreferenceStore store(file_);
    store.SetInt("Gold", 3);
  }  // gone before any save, as a kill would leave it
  // Opening creates the file but writes nothing into it, not even the table. file_size throws if
  // the file is missing, so this also shows that it exists.
  EXPECT_EQ(fs::file_size(file_), 0u);

  LogCapture cap;
  {
    PreferenceStore store(file_);
    EXPECT_FALSE(store.Has("Gold"));
    store.SetInt("Gold", 4);
    store.SetString("Name", "Ann");
    ASSERT_TRUE(store.Save());
    // Creating the table in a transaction of its own would make this 2. A kill between the two
    // commits would then leave a table without values.
    EXPECT_EQ(ChangeCounter(file_), 1u) << "the table and the values land in one commit";
    store.SetInt("Gold", 5);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetInt("Gold"), 5);
  EXPECT_EQ(reopened.GetString("Name"), "Ann");
  EXPECT_EQ(cap.Count(LogSeverity::Error), 0u);
  EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(PreferenceStoreTest, UnreadableRowIsSkippedAndTheRestKept) {
  {
    PreferenceStore store(file_);
    store.SetInt("good", 3);
    store.SetInt("bad", 4);
    ASSERT_TRUE(store.Save());
  }
  // Changes one row behind the store's back while the file itself stays a sound database.
  RawSql(file_, "UPDATE prefs SET kind = 9 WHERE key = 'bad'");

  LogCapture cap;
  PreferenceStore store(file_);
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "\"bad\""));
  EXPECT_EQ(store.GetInt("good"), 3);
  EXPECT_FALSE(store.Has("bad"));
  // One bad row is no reason to set the whole file aside: the log names the key and the other rows
  // load as usual.
  EXPECT_TRUE(DamagedCopies().empty());
}

// What an unreadable row held stays reachable, so the key's owner can keep
// it aside; the row is replaced only once the key is set (or deleted) and saved.
TEST_F(PreferenceStoreTest, AnUnreadableRowKeepsItsBytesUntilTheKeyIsReplaced) {
  {
    PreferenceStore store(file_);
    for (const char* key : {"blob", "number", "nul", "gone"}) store.SetString(key, "text");
    ASSERT_TRUE(store.Save());
  }
  // SQLite lets a column hold a value of another type, so these updates succeed and leave rows
  // whose kind still says text. The eight bytes here are {"UID" followed by FF and 00.
  RawSql(file_, "UPDATE prefs SET value = x'7B2255494422FF00' WHERE key = 'blob'");
  RawSql(file_, "UPDATE prefs SET value = 42 WHERE key = 'number'");
  RawSql(file_, "UPDATE prefs SET value = NULL WHERE key = 'nul'");
  RawSql(file_, "UPDATE prefs SET value = x'01' WHERE key = 'gone'");

  const struct {
    const char* key;
    // A std::string with a given length, because the blob ends in a zero byte that a C string
    // would drop.
    std::string bytes;
    const char* what;
  } cases[] = {
      {"blob", std::string("{\"UID\"\xFF\0", 8), "a blob of 8 bytes"},
      {"number", "42", "an integer where text belongs"},
      {"nul", "", "nothing where text belongs"},
  };
  {
    LogCapture quiet;
    PreferenceStore store(file_);
    for (const auto& c : cases) {
      // An unreadable key is absent for Has, yet its raw bytes and a description of the problem
      // can be fetched here.
      const PreferenceStore::UnreadableRow* row = store.Unreadable(c.key);
      ASSERT_NE(row, nullptr) << c.key;
      EXPECT_EQ(row->bytes, c.bytes) << c.key;
      EXPECT_EQ(row->what, c.what) << c.key;
      EXPECT_FALSE(store.Has(c.key));
    }
    store.SetString("blob", "healthy");
    store.Delete("gone");
    // Setting or deleting the key drops the kept bytes at once, before the save, so an owner who
    // wants them has to copy them first.
    EXPECT_EQ(store.Unreadable("blob"), nullptr);
    EXPECT_EQ(store.Unreadable("gone"), nullptr);
    ASSERT_TRUE(store.Save());
  }
  LogCapture quiet;
  PreferenceStore reopened(file_);
  EXPECT_EQ(reopened.GetString("blob"), "healthy");
  EXPECT_EQ(reopened.Unreadable("gone"), nullptr);
  EXPECT_NE(reopened.Unreadable("number"), nullptr);  // untouched rows are left as they were
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeOpenedStillAnswersAndReportsSaves) {
  // A path below a regular file can be neither opened nor created.
  WriteFile(dir_ / "blocker", "file");
  LogCapture cap;
  PreferenceStore store(dir_ / "blocker" / "prefs.sqlite");
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "cannot open"));

  store.SetString("k", "v");
  EXPECT_EQ(store.GetString("k"), "v");
  // Forgets the messages from opening, so that "not saved" must come from Save itself.
  cap.Clear();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(cap.Contains(LogSeverity::Error, "not saved"));
  // A failed save leaves the changes marked as unsaved, so the caller can tell they are still only
  // in memory.
  EXPECT_TRUE(store.HasUnsavedChanges());
}

TEST_F(PreferenceStoreTest, FileLockedByAnotherWriterIsNotTakenForDamaged) {
  {
    PreferenceStore store(file_);
    store.SetInt("Gold", 7);
    ASSERT_TRUE(store.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // Takes the lock at once instead of at the first write, and with a rollback journal it keeps
  // readers out too. The store below cannot even load its rows.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture cap;
    PreferenceStore blocked(file_);
    EXPECT_TRUE(cap.Contains(LogSeverity::Error, "in use"));
    // Taking a lock for damage would move a good file aside while another program is using it.
    EXPECT_FALSE(cap.Contains("damaged"));
  }
  // The lock has to go before the last check, which opens the file again and expects the saved
  // value.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  EXPECT_TRUE(DamagedCopies().empty());
  EXPECT_EQ(PreferenceStore(file_).GetInt("Gold"), 7);
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
  // SQLite creates a missing file but not missing folders, so the store has to make a and b itself
  // before opening.
  const fs::path nested = dir_ / "a" / "b" / "prefs.sqlite";
  {
    PreferenceStore store(nested);
    store.SetInt("x", 1);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(PreferenceStore(nested).GetInt("x"), 1);
}

}  // namespace
