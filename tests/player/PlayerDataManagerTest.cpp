// The player record's life: creation, load with catch-up, save, damaged
// saves, the daily reset, and every reward kind's credit with its events.

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>
#include <set>

#include "PlayerFixture.h"
#include "core/Prefs.h"
#include "engine/prefs/PreferenceStore.h"
#include "player/ICashOutTaskHooks.h"
#include "player/IRewardFlight.h"

namespace {

using engine::DateTime;
using engine::LogCapture;
using engine::LogSeverity;
using player_testing::CountrySheet;
using player_testing::EventRecorder;
using player_testing::PlayerTest;
using player_testing::UserGroupSheet;
using Names = std::vector<std::string>;

// Writes down each call to the cash-out tasks as a word, in order, so a test can compare the whole
// sequence. The manager is given a pointer to it, so it has to be declared before the calls that
// use it and stay alive through them.
class RecordingCashOutHooks : public ICashOutTaskHooks {
 public:
  void CheckGoldTasks() override { calls.push_back("gold"); }
  void CheckCashTasks() override { calls.push_back("cash"); }
  void CheckAmazonTasks() override { calls.push_back("amazon"); }
  void OnAdWatched() override { calls.push_back("ad"); }
  Names calls;
};

// Records each flight with the balance it started from.
class RecordingFlight : public IRewardFlight {
 public:
  struct Flight {
    RewardType reward;
    int count;
    engine::Vec3 start;
    // The balance at the moment the flight began. It equals the old balance only if the manager
    // starts the flight before it credits the reward.
    int balanceBefore;
  };
  void FlyReward(RewardType reward, int count, engine::Vec3 start) override {
    // The balance is read inside the callback, through the manager itself; reading it after the
    // call would show the credited amount.
    flights.push_back({reward, count, start, PlayerDataManager::Instance().GetRewardNum(reward)});
  }
  std::vector<Flight> flights;
};

// A test usually stores a record as text, loads it through NewPlayer, and compares the live
// record, the events, the log and the stored copies. ResetForTests drops the manager's record but
// not the stored preferences, so it stands for a restart.
class PlayerDataManagerTest : public PlayerTest {
 protected:
  // Stores a record as an earlier run would have left it.
  static void StoreRecord(const GameData& data) {
    // Main copy and backup get the same text, as after a normal save. Tests of damage then
    // overwrite the main copy alone.
    Prefs::SetString(PlayerDataManager::SAVE_KEY, data.ToText());
    Prefs::SetString(PlayerDataManager::BACKUP_KEY, data.ToText());
  }

  // A player saved earlier with a few balances and every list in place.
  GameData EarlierPlayer() {
    // The values are chosen so that loading changes nothing but the login time, and each test
    // alters only the field it is about.
    GameData d;
    d.UID = "Earlier1";
    d.RegisterTime = Now().AddDays(-20);
    d.LastRefreshDataTime = Now().AddDays(-1);
    d.LoginDay = 4;
    d.GroupId = "A";
    d.Gold = 900;
    d.Token = 30;
    // The token time is three hours past, but 30 tokens is the cap, so no catch-up follows. A test
    // that lowers Token has to set this time as well.
    d.NextGetTokenTime = Now().AddHours(-3);
    d.GiveawaysToken = 0;
    d.GiveawaysFirstGet.assign(GameData::PRIZE_COUNT, false);
    d.FragmentNums.assign(GameData::PRIZE_COUNT, 1);
    // The fragment reset lies ahead, so loading keeps the one fragment per prize set above.
    d.GiveawaysRefreshTime = Now().AddDays(3);
    d.HasBg = {1};
    d.CurBg = 1;
    return d;
  }
};

// --- first run -----------------------------------------------------------------

TEST_F(PlayerDataManagerTest, FirstRunCreatesTheNewPlayerAndSavesIt) {
  // GB is listed by group A alone, which makes the group check below independent of the random
  // draw.
  UseTables({{"UserGroup_UserGroup_Sheet", UserGroupSheet({"A\tUS|GB\t50\t2\tfalse", "B\tBR\t50\t1\ttrue"})}});
  SetCountry("GB");
  EXPECT_EQ(Manager().Data(), nullptr);

  GameData& d = NewPlayer();

  EXPECT_EQ(d.UID.size(), 8u);
  EXPECT_EQ(d.RegisterTime, Now());
  EXPECT_EQ(d.LastLoginTime, Now());
  EXPECT_EQ(d.LastRefreshDataTime, Now());
  EXPECT_EQ(d.Token, 30);
  // The token time is simply now: at the cap no token is due, and the time is set anew when a
  // token is spent.
  EXPECT_EQ(d.NextGetTokenTime, Now());
  EXPECT_EQ(d.GiveawaysToken, 1);
  EXPECT_EQ(d.LoginDay, 1);
  EXPECT_EQ(d.CurBg, 1);
  EXPECT_EQ(d.HasBg, std::vector<int>{1});
  // There is one slot for each of the 11 prizes, from Macbook to CashCard. Both prize lists must
  // have this length, because credits index into them by reward type.
  EXPECT_EQ(d.FragmentNums, std::vector<int>(11, 0));
  EXPECT_EQ(d.GiveawaysFirstGet, std::vector<bool>(11, false));
  // 691200 seconds are 8 days, the interval between two fragment resets.
  EXPECT_EQ(d.GiveawaysRefreshTime, Now().AddSeconds(691200));
  EXPECT_EQ(d.PigRewardLv, 1);
  EXPECT_EQ(d.NextFiveCash, 3);
  EXPECT_EQ(d.NextCanBigWin, -1);
  EXPECT_EQ(d.BigRewardBeginTime3, Now());
  EXPECT_EQ(d.Gold, 0);
  EXPECT_EQ(d.ADID, "");
  EXPECT_EQ(d.GroupId, "A");  // the only group listing GB

  // Written at once, and flushed.
  EXPECT_EQ(Prefs::GetString(PlayerDataManager::SAVE_KEY), d.ToText());
  EXPECT_FALSE(engine_.prefs().HasUnsavedChanges());
}

// Rows that list the player's country are candidates whatever their weight: A, B and D have weight
// 0 and are still drawn. The weights count only when no row lists the country, and then over all
// rows.
TEST_F(PlayerDataManagerTest, NewPlayerGroupComesFromTheCountryElseFromTheWeights) {
  const std::string groups = UserGroupSheet({
      "A\tUS|JP\t0\t2\tfalse",
      "B\tJP\t0\t1\ttrue",
      "C\t\t1\t1\tfalse",  // lists no country
      "D\tUS\t0\t1\tfalse",
  });
  const struct {
    const char* country;
    std::vector<std::string> allowed;
  } cases[] = {
      {"JP", {"A", "B"}},  // every listing group is a candidate
      {"US", {"A", "D"}},
      {"", {"C"}},    // no country: only C has weight
      {"FR", {"C"}},  // listed nowhere: drawn by weight over all rows
  };
  for (const auto& c : cases) {
    std::set<std::string> seen;
    // For JP and US two groups are possible. If both are equally likely, 20 runs miss one of them
    // about twice in a million.
    for (int run = 0; run < 20; ++run) {
      // Without the reset the manager would keep its record, and without deleting both copies it
      // would load the old one. Either way the group would be drawn only once.
      PlayerDataManager::ResetForTests();
      Prefs::DeleteKey(PlayerDataManager::SAVE_KEY);  // a fresh install: no record, no backup
      Prefs::DeleteKey(PlayerDataManager::BACKUP_KEY);
      UseTables({{"UserGroup_UserGroup_Sheet", groups}});
      SetCountry(c.country);
      seen.insert(NewPlayer().GroupId);
    }
    EXPECT_EQ(seen, std::set<std::string>(c.allowed.begin(), c.allowed.end())) << "country " << c.country;
  }
}

// A missing table does not stop the player's creation; the group stays empty and an error is
// logged.
TEST_F(PlayerDataManagerTest, WithoutGroupRowsTheNewPlayerHasNoGroupAndItIsReported) {
  UseTables({});
  LogCapture log;
  EXPECT_EQ(NewPlayer().GroupId, "");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "no UserGroup row"));
}

// --- load and catch-up ---------------------------------------------------------

TEST_F(PlayerDataManagerTest, LoadReadsTheStoredRecordAndMarksTheLogin) {
  // A stored record whose schedules are not due comes back as it was. The login day stays 4
  // although the last refresh was a day ago, because counting days is the work of DailyRefresh.
  GameData earlier = EarlierPlayer();
  StoreRecord(earlier);
  EventRecorder events;

  GameData& d = NewPlayer();

  EXPECT_EQ(d.UID, "Earlier1");
  EXPECT_EQ(d.Gold, 900);
  EXPECT_EQ(d.LoginDay, 4);
  EXPECT_EQ(d.LastLoginTime, Now());
  EXPECT_EQ(d.FragmentNums, std::vector<int>(11, 1));  // reset not due yet
  // Nothing was due, so nothing is published.
  EXPECT_TRUE(events.Names().empty());

  // Loaded once: the record is never replaced.
  d.Gold = 1;
  LogCapture log;
  // A second load only warns. The address is compared too, because callers hold references into
  // the record that a replacement would leave dangling.
  Manager().LoadData();
  EXPECT_EQ(Manager().Data(), &d);
  EXPECT_EQ(d.Gold, 1);
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "already loaded"));
}

// Tokens fall due at the stored time and every 120 s after it. At 250 s late those of 0, 120 and
// 240 s are due, so 20 becomes 23, and the next one at 360 s is 110 s away. With 29 tokens the cap
// of 30 cuts the gain, yet the schedule still moves on: 10000 mod 120 = 40, which leaves 80 s.
TEST_F(PlayerDataManagerTest, TokensRegeneratedWhileClosedAreCaughtUp) {
  const struct {
    int tokens;
    double secondsLate;
    int expectedTokens;
    double expectedNextIn;
  } cases[] = {
      {20, 250, 23, 110},                         // 2 full intervals after the due one
      {20, 249.5, 23, 110.5},                     // the next one stays on the stored schedule
      {20, 240, 23, 120},                         // exactly on the schedule: that token is in
      {20, 1, 21, 119},     {29, 10000, 30, 80},  // capped; 10000 s is 40 s into an interval
      {-5, 0.001, 0, 119.999},                    // an overspent balance is lifted to 0 at least
  };
  for (const auto& c : cases) {
    PlayerDataManager::ResetForTests();
    GameData earlier = EarlierPlayer();
    earlier.Token = c.tokens;
    earlier.NextGetTokenTime = DateTime::FromParts(2026, 3, 14, 9, 0, 0);
    StoreRecord(earlier);
    // The delay is turned into whole milliseconds so that the cases with half a second and with
    // one millisecond are kept exactly.
    Clock().Set(earlier.NextGetTokenTime.AddMilliseconds(static_cast<std::int64_t>(c.secondsLate * 1000)));

    GameData& d = NewPlayer();
    EXPECT_EQ(d.Token, c.expectedTokens) << c.tokens << " tokens, " << c.secondsLate << " s";
    EXPECT_EQ(d.NextGetTokenTime, Now().AddSeconds(c.expectedNextIn))
        << c.tokens << " tokens, " << c.secondsLate << " s";
  }
}

// Three reasons to leave the schedule alone: at the cap, above the cap, and not due yet. The 35
// tokens are also not cut down to 30.
TEST_F(PlayerDataManagerTest, NoCatchUpAtTheCapOrBeforeTheTokenIsDue) {
  for (const auto& [tokens, nextIn] : {std::pair{30, -500.0}, std::pair{35, -500.0}, std::pair{10, 30.0}}) {
    PlayerDataManager::ResetForTests();
    GameData earlier = EarlierPlayer();
    earlier.Token = tokens;
    earlier.NextGetTokenTime = Now().AddSeconds(nextIn);
    StoreRecord(earlier);
    GameData& d = NewPlayer();
    EXPECT_EQ(d.Token, tokens);
    // Save texts are compared because they hold whole seconds; a fraction in the clock's time
    // would be lost in the stored record.
    EXPECT_EQ(d.NextGetTokenTime.ToSaveText(), earlier.NextGetTokenTime.ToSaveText());
  }
}

// Resets fell due 17, 9 and 1 days ago. They are made up for by a single reset with a single
// event, since zeroing the counts again would change nothing. The next one is 8 days after the
// last missed one, so 7 days from now.
TEST_F(PlayerDataManagerTest, AMissedFragmentResetHappensOnceAndKeepsItsRhythm) {
  GameData earlier = EarlierPlayer();
  earlier.GiveawaysRefreshTime = Now().AddDays(-17);
  StoreRecord(earlier);
  EventRecorder events;

  GameData& d = NewPlayer();

  EXPECT_EQ(d.FragmentNums, std::vector<int>(11, 0));
  EXPECT_EQ(d.GiveawaysRefreshTime, Now().AddDays(7));  // 17 days mod 8 days = 1 day into the interval
  EXPECT_EQ(events.Names(), Names{"Fragment"});
}

// Loading often, a fraction of a second into each second, never brings the
// next token or the next fragment reset forward: both stay on their grid.
TEST_F(PlayerDataManagerTest, RepeatedLoadsKeepTheTokenAndResetSchedulesOnTheirGrid) {
  GameData earlier = EarlierPlayer();
  earlier.Token = 10;
  const DateTime tokenGrid = DateTime::FromParts(2026, 3, 14, 9, 0, 0);
  const DateTime resetGrid = DateTime::FromParts(2026, 3, 1, 12, 0, 0);
  earlier.NextGetTokenTime = tokenGrid;
  earlier.GiveawaysRefreshTime = resetGrid;
  StoreRecord(earlier);

  // The loads start 0.3 s past the grid and are 37.7 s apart, so they fall on ever different
  // fractions of a second. A schedule counted from the moment of loading would drift off the grid
  // at once.
  DateTime at = DateTime::FromParts(2026, 3, 14, 9, 0, 0, 300);
  for (int load = 0; load < 20; ++load) {
    PlayerDataManager::ResetForTests();
    Clock().Set(at);
    GameData& d = NewPlayer();
    // Saving makes each load start from the schedule the one before it left, so a small error
    // would add up over the 20 loads.
    Manager().SaveData();
    // The stored schedule plus whole intervals, whatever the moment of loading.
    EXPECT_EQ((d.NextGetTokenTime - tokenGrid).TotalMilliseconds() % 120000, 0) << d.NextGetTokenTime.ToSaveText();
    EXPECT_EQ((d.GiveawaysRefreshTime - resetGrid).TotalMilliseconds() % (691200LL * 1000), 0)
        << d.GiveawaysRefreshTime.ToSaveText();
    // The next token lies strictly in the future and at most one interval ahead. A load exactly on
    // the grid must take that token and point to the next.
    EXPECT_GT(d.NextGetTokenTime, at);
    EXPECT_LE(d.NextGetTokenTime, at.AddSeconds(120));
    at = at.AddSeconds(37.7);
  }
  GameData& last = *Manager().Data();
  // The last load at 9:11:56.6: the tokens due at 9:00, 9:02, ... 9:10.
  EXPECT_EQ(last.Token, 10 + 6);
  EXPECT_EQ(last.NextGetTokenTime.ToSaveText(), "03/14/2026 09:12:00");
  EXPECT_EQ(last.GiveawaysRefreshTime.ToSaveText(), "03/17/2026 12:00:00");  // 03/01 + 2 intervals of 8 days
}

// Missing entries are appended with zero or false and existing ones keep their place, since the
// position says which prize a count belongs to.
TEST_F(PlayerDataManagerTest, AnOldRecordWithShortPrizeListsGetsTheMissingEntries) {
  GameData earlier = EarlierPlayer();
  earlier.FragmentNums = {4, 5};
  earlier.GiveawaysFirstGet.clear();
  StoreRecord(earlier);

  GameData& d = NewPlayer();
  EXPECT_EQ(d.FragmentNums, (std::vector<int>{4, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d.GiveawaysFirstGet, std::vector<bool>(11, false));
  // CashCard uses the last slot, 10. With the stored list of two entries this credit would write
  // past its end, so the lists must be filled up before the first credit.
  Manager().AddReward(RewardType::CashCard, 2, true);
  EXPECT_EQ(d.FragmentNums[10], 2);
}

// --- save ------------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, SaveStoresTheRecordAndFlushesTheStore) {
  GameData& d = NewPlayer();
  d.Gold = 4321;
  Manager().SaveData();

  EXPECT_FALSE(engine_.prefs().HasUnsavedChanges());
  // What another run would read from disk.
  engine::PreferenceStore onDisk(engine_.prefs().File());
  std::string error;
  const std::optional<GameData> read = GameData::FromText(onDisk.GetString(PlayerDataManager::SAVE_KEY), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->Gold, 4321);
  // A save writes both copies with the same text, so the backup is as recent as the main copy.
  EXPECT_EQ(onDisk.GetString(PlayerDataManager::BACKUP_KEY), onDisk.GetString(PlayerDataManager::SAVE_KEY));
}

// Before loading there is no record to write. An empty one stored here would take the place of the
// player's earlier record.
TEST_F(PlayerDataManagerTest, SaveBeforeLoadWritesNoRecord) {
  Manager().SaveData();
  EXPECT_FALSE(Prefs::HasKey(PlayerDataManager::SAVE_KEY));
}

// --- damaged saves -------------------------------------------------------------

TEST_F(PlayerDataManagerTest, ADamagedRecordIsRecoveredFromTheBackup) {
  GameData earlier = EarlierPlayer();
  StoreRecord(earlier);
  // The first 40 characters of the text are a JSON object cut off in the middle, as an interrupted
  // write would leave it.
  const std::string damaged = earlier.ToText().substr(0, 40);
  Prefs::SetString(PlayerDataManager::SAVE_KEY, damaged);
  LogCapture log;

  GameData& d = NewPlayer();

  EXPECT_EQ(d.UID, "Earlier1");
  EXPECT_EQ(d.Gold, 900);
  EXPECT_EQ(d.LastLoginTime, Now());
  // The unreadable text is kept character for character under its own key, because the save that
  // follows the recovery overwrites the main copy.
  EXPECT_EQ(Prefs::GetString(PlayerDataManager::DAMAGED_KEY), damaged);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "cannot be read"));
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "recovered from \"X028Data_Backup\""));
  // The healthy record is back in place, so the next start is clean.
  EXPECT_EQ(Prefs::GetString(PlayerDataManager::SAVE_KEY), d.ToText());
  EXPECT_FALSE(engine_.prefs().HasUnsavedChanges());
}

// The main copy gone or unusable while the backup is intact: the player
// keeps everything, what the main copy held is kept aside, and it is said.
TEST_F(PlayerDataManagerTest, AMissingOrUnusableMainCopyIsRestoredFromTheBackup) {
  // Each case breaks the main copy in another way: gone, readable but without a UID, of the wrong
  // type, or no JSON object. A record without a UID counts as unusable even though it parses;
  // otherwise "{}" would load as a player with nothing.
  const struct {
    const char* name;
    std::function<void()> damage;
    std::string kept;  // expected under DAMAGED_KEY; null-free text
    const char* reason;
  } cases[] = {
      {"row deleted", [] { Prefs::DeleteKey(PlayerDataManager::SAVE_KEY); }, "", "is missing"},
      {"empty record", [] { Prefs::SetString(PlayerDataManager::SAVE_KEY, "{}"); }, "{}", "has no UID"},
      {"empty UID", [] { Prefs::SetString(PlayerDataManager::SAVE_KEY, "{\"UID\":\"\",\"Gold\":5}"); },
       "{\"UID\":\"\",\"Gold\":5}", "has no UID"},
      {"an integer", [] { Prefs::SetInt(PlayerDataManager::SAVE_KEY, 42); }, "42", "holds an integer"},
      {"not a record", [] { Prefs::SetString(PlayerDataManager::SAVE_KEY, "[1,2]"); }, "[1,2]", "not a JSON object"},
  };
  for (const auto& c : cases) {
    PlayerDataManager::ResetForTests();
    // The copy kept aside by the case before has to go, or the check that nothing was kept for a
    // deleted row would find it.
    Prefs::DeleteKey(PlayerDataManager::DAMAGED_KEY);
    StoreRecord(EarlierPlayer());
    // The damage comes after both copies are stored, so the backup stays intact.
    c.damage();
    LogCapture log;

    GameData& d = NewPlayer();

    EXPECT_EQ(d.UID, "Earlier1") << c.name;
    EXPECT_EQ(d.Gold, 900) << c.name;
    EXPECT_EQ(d.LoginDay, 4) << c.name;
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.reason)) << c.name;
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "recovered from \"X028Data_Backup\"")) << c.name;
    EXPECT_FALSE(log.Contains("a new record is started")) << c.name;
    // A deleted row leaves nothing to keep, and no empty entry is made for it. The integer 42 is
    // kept as the text "42".
    if (c.kept.empty())
      EXPECT_FALSE(Prefs::HasKey(PlayerDataManager::DAMAGED_KEY)) << c.name;
    else
      EXPECT_EQ(Prefs::GetString(PlayerDataManager::DAMAGED_KEY), c.kept) << c.name;
    EXPECT_EQ(Prefs::GetString(PlayerDataManager::SAVE_KEY), d.ToText()) << c.name;
  }
}

// A blob where the record's text belongs is not even a value of the store;
// its bytes are still kept aside before the restored record replaces it.
TEST_F(PlayerDataManagerTest, ABlobInPlaceOfTheRecordIsKeptAsideAndTheBackupRestored) {
  StoreRecord(EarlierPlayer());
  // The row must be in the file before the statement below can change it, so the store is flushed
  // first.
  ASSERT_TRUE(Prefs::Save());
  {
    // The file is changed through a connection of its own, behind the store's back. The block
    // closes it before the next start opens the file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(engine_.prefs().File().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "UPDATE prefs SET value = x'7B0055FF' WHERE key = 'X028Data'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  // The next start, on the same data folder.
  engine::LogCapture log;
  // A new engine reads the file afresh; the store of the first one still holds the old text in
  // memory. The manager is reset after it, so that the load goes through the new store.
  engine::Engine nextStart(Options(dataDir_));
  PlayerDataManager::ResetForTests();

  GameData& d = NewPlayer();

  EXPECT_EQ(d.UID, "Earlier1");
  EXPECT_EQ(d.Gold, 900);
  // The length of 4 is passed because the second byte is zero: a string built from the literal
  // alone would end after the brace. The bytes 7B 00 55 FF are the brace, the zero, U and FF.
  EXPECT_EQ(Prefs::GetString(PlayerDataManager::DAMAGED_KEY), std::string("{\0U\xFF", 4));
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "holds a blob of 4 bytes"));
  engine::PreferenceStore onDisk(nextStart.prefs().File());
  EXPECT_EQ(onDisk.GetString(PlayerDataManager::SAVE_KEY), d.ToText());
}

// Balances no play can reach are brought back into range, each with a warning.
TEST_F(PlayerDataManagerTest, OutOfRangeBalancesAreBroughtIntoRangeOnLoad) {
  // Four balances are below zero and Key is above its maximum of 3. Gem is in range and has to
  // come through without a warning, which the exact count of five confirms.
  GameData earlier = EarlierPlayer();
  earlier.Gold = -50;
  earlier.Cash = -1;
  earlier.Amazon = -7;
  earlier.WheelDiamond = -2;
  earlier.Key = 9;
  earlier.Gem = 12;
  StoreRecord(earlier);
  LogCapture log;

  GameData& d = NewPlayer();

  EXPECT_EQ(d.Gold, 0);
  EXPECT_EQ(d.Cash, 0);
  EXPECT_EQ(d.Amazon, 0);
  EXPECT_EQ(d.WheelDiamond, 0);
  EXPECT_EQ(d.Key, 3);
  EXPECT_EQ(d.Gem, 12);
  for (const char* line : {"stored Gold -50 is out of range; it is read as 0", "stored Cash -1",
                           "stored Amazon -7", "stored WheelDiamond -2", "stored Key 9 is out of range; it is read as 3"})
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, line)) << line;
  EXPECT_EQ(log.Count(LogSeverity::Warning), 5u);

  // Key has bounds on both sides, so a second load tests the lower one: -4 becomes 0.
  PlayerDataManager::ResetForTests();
  GameData keys = EarlierPlayer();
  keys.Key = -4;
  StoreRecord(keys);
  EXPECT_EQ(NewPlayer().Key, 0);
}

// These counts get the same treatment as the balances, and fragments are mended slot by slot: slot
// 4 becomes 0 while the others keep their 2.
TEST_F(PlayerDataManagerTest, NegativeCountsAreReadAsZeroOnLoad) {
  GameData earlier = EarlierPlayer();
  earlier.Token = -7;
  earlier.NextGetTokenTime = Clock().Now().AddSeconds(60);  // no catch-up mends it
  earlier.GiveawaysToken = -3;
  earlier.CurPigRewardNum = -5;
  earlier.FragmentNums.assign(GameData::PRIZE_COUNT, 2);
  earlier.FragmentNums[4] = -9;
  // The reset must not be due, or it would zero all the slots and hide whether only the bad one
  // was mended.
  earlier.GiveawaysRefreshTime = Clock().Now().AddDays(1);
  StoreRecord(earlier);
  LogCapture log;

  GameData& d = NewPlayer();

  EXPECT_EQ(d.Token, 0);
  EXPECT_EQ(d.GiveawaysToken, 0);
  EXPECT_EQ(d.CurPigRewardNum, 0);
  std::vector<int> fragments(GameData::PRIZE_COUNT, 2);
  fragments[4] = 0;
  EXPECT_EQ(d.FragmentNums, fragments);
  for (const char* line : {"stored Token -7 is out of range; it is read as 0", "stored GiveawaysToken -3",
                           "stored CurPigRewardNum -5", "stored FragmentNums[4] -9"})
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, line)) << line;
  EXPECT_EQ(log.Count(LogSeverity::Warning), 4u);
  // The day's giveaways ticket comes back as for any player without one.
  Manager().DailyRefresh();
  EXPECT_EQ(d.GiveawaysToken, 1);
}

// The list is cleaned without changing the order of what remains, and background 1 is put in front
// if it is missing. From {3, 0, -2, 99, 3} the unsold 0, -2 and 99 and the second 3 go, and 1 is
// added: {1, 3}. The background in use must then be one that is owned, else it becomes 1.
TEST_F(PlayerDataManagerTest, OwnedBackgroundsTheShopCannotHaveSoldAreDroppedOnLoad) {
  const struct {
    std::vector<int> stored;
    int curBg;
    std::vector<int> owned;
    int inUse;
    size_t warnings;
  } cases[] = {
      {{1, 4, 2}, 4, {1, 4, 2}, 4, 0},           // a shop's own order is kept
      {{}, 1, {1}, 1, 1},                        // the free one is always owned
      {{1, 1, 1, 1, 1, 1}, 1, {1}, 1, 1},        // repeats would count as six owned and close the shop
      {{3, 0, -2, 99, 3}, 99, {1, 3}, 1, 2},     // a number not sold, and one not owned in use
      {{1, 2}, 5, {1, 2}, 1, 1},
  };
  for (const auto& c : cases) {
    PlayerDataManager::ResetForTests();
    GameData earlier = EarlierPlayer();
    earlier.HasBg = c.stored;
    earlier.CurBg = c.curBg;
    StoreRecord(earlier);
    LogCapture log;
    GameData& d = NewPlayer();
    EXPECT_EQ(d.HasBg, c.owned) << ::testing::PrintToString(c.stored);
    EXPECT_EQ(d.CurBg, c.inUse) << ::testing::PrintToString(c.stored);
    // There is one warning for the list and one for the background in use, however many numbers
    // were dropped: the fourth case loses four entries and gives two.
    EXPECT_EQ(log.Count(LogSeverity::Warning), c.warnings) << ::testing::PrintToString(c.stored);
  }
}

// A player whose clock ran to the last day the save can hold keeps the
// record: every date written reads back on the next start.
TEST_F(PlayerDataManagerTest, ARecordSavedOnTheLastSavedDayReadsBack) {
  // One minute before the end of the year 9999, the last year a four-digit date can hold. The
  // fragment reset in 8 days and the next token in 120 s both lie beyond it.
  Clock().Set(DateTime::FromParts(9999, 12, 31, 23, 59, 0));
  GameData& d = NewPlayer();
  d.Gold = 77;
  Manager().AddReward(RewardType::Token, -1, true);  // the next token 120 s on: past the last day
  Frames(60 * 120);
  Manager().SaveData();

  std::string error;
  const std::optional<GameData> read = GameData::FromText(Prefs::GetString(PlayerDataManager::SAVE_KEY), error);
  ASSERT_TRUE(read) << error << " in " << Prefs::GetString(PlayerDataManager::SAVE_KEY);
  EXPECT_EQ(read->UID, d.UID);
  EXPECT_EQ(read->Gold, 77);
  // Dates past the end are held at the last second. A year of five digits in the text could make
  // the whole record unreadable on the next start.
  EXPECT_EQ(read->GiveawaysRefreshTime.ToSaveText(), "12/31/9999 23:59:59");
  EXPECT_EQ(read->NextGetTokenTime.ToSaveText(), "12/31/9999 23:59:59");
}

// With both copies unusable the player starts anew, but both texts are kept, each under its own
// key. The third case is valid JSON with a text where Gold needs a number, which is as unreadable
// as a cut-off record.
TEST_F(PlayerDataManagerTest, WithNoReadableCopyANewRecordStartsAndTheDamageIsKept) {
  const struct {
    const char* main;     // null: no main copy at all
    const char* backup;   // null: no backup at all
    const char* kept;        // expected under X028Data_Damaged
    const char* keptBackup;  // expected under X028Data_Backup_Damaged; null: absent
  } cases[] = {
      {"{\"Gold\": 9", nullptr, "{\"Gold\": 9", nullptr},
      {"{\"Gold\": 9", "not json", "{\"Gold\": 9", "not json"},
      {"{\"Gold\": 9", "{\"Gold\": \"lots\"}", "{\"Gold\": 9", "{\"Gold\": \"lots\"}"},
      {"{\"Gold\": 9", "{\"Gold\": 9", "{\"Gold\": 9", nullptr},  // the same text is kept once
      {nullptr, "{}", "{}", nullptr},                               // only the backup was left, and it is empty
  };
  for (const auto& c : cases) {
    PlayerDataManager::ResetForTests();
    // All four keys are cleared, because the previous case has saved a healthy record under two of
    // them and its damaged texts under the others.
    for (std::string_view key : {PlayerDataManager::SAVE_KEY, PlayerDataManager::BACKUP_KEY,
                                 PlayerDataManager::DAMAGED_KEY, PlayerDataManager::DAMAGED_BACKUP_KEY})
      Prefs::DeleteKey(key);
    if (c.main) Prefs::SetString(PlayerDataManager::SAVE_KEY, c.main);
    if (c.backup) Prefs::SetString(PlayerDataManager::BACKUP_KEY, c.backup);
    LogCapture log;

    GameData& d = NewPlayer();

    EXPECT_EQ(d.Token, 30);
    EXPECT_EQ(d.RegisterTime, Now());
    EXPECT_EQ(Prefs::GetString(PlayerDataManager::DAMAGED_KEY), c.kept);
    if (c.keptBackup)
      EXPECT_EQ(Prefs::GetString(PlayerDataManager::DAMAGED_BACKUP_KEY), c.keptBackup);
    else
      EXPECT_FALSE(Prefs::HasKey(PlayerDataManager::DAMAGED_BACKUP_KEY)) << c.kept;
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "a new record is started"));
    // The new record is saved straight away, so the next start finds a readable main copy.
    EXPECT_EQ(Prefs::GetString(PlayerDataManager::SAVE_KEY), d.ToText());
  }
}

// --- daily refresh and ads -----------------------------------------------------

TEST_F(PlayerDataManagerTest, DailyRefreshResetsTheDayAndCountsTheLoginDay) {
  // The flag and the spin count are set to values a new day must clear, and the stored record has
  // no giveaways ticket.
  GameData earlier = EarlierPlayer();
  earlier.HasBuyPigReward = true;
  earlier.TodaySpinTimes = 57;
  StoreRecord(earlier);
  GameData& d = NewPlayer();
  // Five hours pass between loading and refreshing, so the refresh time can be told apart from the
  // login time.
  Clock().Set(Now().AddHours(5));
  EventRecorder events;

  Manager().DailyRefresh();

  EXPECT_EQ(d.LastRefreshDataTime, Now());
  EXPECT_FALSE(d.HasBuyPigReward);
  EXPECT_EQ(d.TodaySpinTimes, 0);
  EXPECT_EQ(d.GiveawaysToken, 1);
  EXPECT_EQ(d.LoginDay, 5);
  // The ticket's event comes before the event for the day, which is published last, when the
  // record is already complete.
  EXPECT_EQ(events.Names(), (Names{"GiveawaysToken", "Day"}));

  // A giveaways ticket still held is not topped up.
  d.GiveawaysToken = 2;
  events.Clear();
  // The clock has not moved since the first refresh and the day is announced again all the same.
  // DailyRefresh does not check the date itself, so its caller has to decide when a new day has
  // begun.
  Manager().DailyRefresh();
  EXPECT_EQ(d.GiveawaysToken, 2);
  EXPECT_EQ(events.Names(), Names{"Day"});
}

// The hook is called once per ad. The counter is raised first, so a task that reads it in the hook
// sees the ad just watched.
TEST_F(PlayerDataManagerTest, CountAdWatchedCountsThenTellsTheCashOutTasks) {
  RecordingCashOutHooks hooks;
  Manager().SetCashOutHooks(&hooks);
  GameData& d = NewPlayer();

  Manager().CountAdWatched();
  Manager().CountAdWatched();

  EXPECT_EQ(d.WatchAdTimes, 2);
  EXPECT_EQ(hooks.calls, (Names{"ad", "ad"}));
}

// --- rewards ---------------------------------------------------------------------

TEST_F(PlayerDataManagerTest, EachRewardKindCreditsItsBalanceWithItsEvents) {
  const struct {
    RewardType type;
    // A plain function pointer is enough to name the balance, because the lambdas below capture
    // nothing.
    int (*balance)(const GameData&);
    Names withText;     // events with update text
    Names withoutText;  // events without
    Names hooks;
  } cases[] = {
      {RewardType::Gold, [](const GameData& d) { return d.Gold; }, {"Gold"}, {}, {"gold"}},
      {RewardType::Cash, [](const GameData& d) { return d.Cash; }, {"Cash"}, {}, {"cash"}},
      {RewardType::Amazon,
       [](const GameData& d) { return d.Amazon; },
       {"Guide:Cashout_Amazon", "Amazon"},
       {"Guide:Cashout_Amazon"},
       {"amazon"}},
      {RewardType::Gem, [](const GameData& d) { return d.Gem; }, {}, {}, {}},
      {RewardType::Diamond, [](const GameData& d) { return d.WheelDiamond; }, {"Diamond"}, {}, {}},
      {RewardType::GiftBoxGem, [](const GameData& d) { return d.GiftBoxGem; }, {"GiftBoxGem"}, {}, {}},
      {RewardType::Macbook, [](const GameData& d) { return d.FragmentNums[0]; }, {"Fragment"}, {"Fragment"}, {}},
      {RewardType::SonyTV, [](const GameData& d) { return d.FragmentNums[2]; }, {"Fragment"}, {"Fragment"}, {}},
      {RewardType::CashCard, [](const GameData& d) { return d.FragmentNums[10]; }, {"Fragment"}, {"Fragment"}, {}},
  };
  RecordingCashOutHooks hooks;
  Manager().SetCashOutHooks(&hooks);
  GameData& d = NewPlayer();
  for (const auto& c : cases) {
    for (bool updateText : {true, false}) {
      const int before = c.balance(d);
      hooks.calls.clear();
      // A new recorder for each credit keeps the events of the previous one out of the comparison.
      EventRecorder events;
      Manager().AddReward(c.type, 7, updateText);
      EXPECT_EQ(c.balance(d), before + 7) << EnumName(c.type);
      // GetRewardNum has its own mapping from type to field, and this check keeps it in line with
      // the mapping AddReward uses.
      EXPECT_EQ(Manager().GetRewardNum(c.type), c.balance(d)) << EnumName(c.type);
      EXPECT_EQ(events.Names(), updateText ? c.withText : c.withoutText) << EnumName(c.type) << " " << updateText;
      EXPECT_EQ(hooks.calls, c.hooks) << EnumName(c.type);
    }
  }
}

// Only positive amounts are added to TotalGetCash: +500 and then -800 leave a balance of -300 and
// a total of 500. A balance may thus go below zero during play, though loading lifts it to 0.
TEST_F(PlayerDataManagerTest, CashSpendingIsNotCountedAsCashEarned) {
  GameData& d = NewPlayer();
  Manager().AddReward(RewardType::Cash, 500, true);
  Manager().AddReward(RewardType::Cash, -800, true);
  EXPECT_EQ(d.Cash, -300);  // only keys are held within bounds
  EXPECT_EQ(d.TotalGetCash, 500);
}

// A negative amount is no credit, so it does not ask for the guide, and once the flag is set a
// credit does not either. Update text is off, so the guide would be the only event.
TEST_F(PlayerDataManagerTest, TheAmazonGuideIsAskedForOnlyByAFirstCredit) {
  GameData& d = NewPlayer();
  EventRecorder events;
  Manager().AddReward(RewardType::Amazon, -1, false);
  EXPECT_TRUE(events.Names().empty());
  d.FirstGetAmazon = true;
  Manager().AddReward(RewardType::Amazon, 100, false);
  EXPECT_TRUE(events.Names().empty());
}

// The result is held between 0 and 3. The event is left out only when the player is already full
// and gains more; 0 - 1 and 3 + 0 change nothing either and are still announced.
TEST_F(PlayerDataManagerTest, KeysStayWithinZeroToThree) {
  const struct {
    int keys;
    int amount;
    int expected;
    bool changed;
  } cases[] = {
      {3, 1, 3, false},                   // a fourth key is dropped, silently
      {2, 1, 3, true},  {2, 5, 3, true},  // clamped at 3
      {0, -1, 0, true},                   // never below 0
      {3, -2, 1, true}, {3, 0, 3, true},
  };
  GameData& d = NewPlayer();
  for (const auto& c : cases) {
    d.Key = c.keys;
    EventRecorder events;
    Manager().AddReward(RewardType::Key, c.amount, true);
    EXPECT_EQ(d.Key, c.expected) << c.keys << " + " << c.amount;
    EXPECT_EQ(events.Names(), c.changed ? Names{"Key"} : Names{}) << c.keys << " + " << c.amount;
  }
}

// Regeneration starts when the balance drops from the cap or above to below it: 30 - 1 and 31 - 2
// both end at 29. With 29 - 1 the timer is already running and must not start over, and 35 - 3 =
// 32 is still above the cap.
TEST_F(PlayerDataManagerTest, SpendingATokenAtTheCapStartsTheRegeneration) {
  GameData& d = NewPlayer();
  // A date far from the clock's time, so any write to the field is noticed.
  const DateTime untouched = DateTime::FromParts(2020, 1, 1);
  const struct {
    int tokens;
    int amount;
    bool restarts;
  } cases[] = {{30, -1, true}, {31, -2, true}, {30, 1, false}, {29, -1, false}, {35, -3, false}};
  for (const auto& c : cases) {
    d.Token = c.tokens;
    d.NextGetTokenTime = untouched;
    EventRecorder events;
    Manager().AddReward(RewardType::Token, c.amount, false);
    EXPECT_EQ(d.Token, c.tokens + c.amount);
    EXPECT_EQ(d.NextGetTokenTime, c.restarts ? Now().AddSeconds(120) : untouched) << c.tokens << " " << c.amount;
    EXPECT_EQ(events.Names(), Names{"Token"});  // always, whatever update text says
  }
}

// Comparing the save text before and after covers every saved field at once, not just those a
// wrong credit would be expected to touch.
TEST_F(PlayerDataManagerTest, KindsWithoutABalanceCreditNothing) {
  GameData& d = NewPlayer();
  const std::string before = d.ToText();
  EventRecorder events;
  for (RewardType type : {RewardType::Empty, RewardType::Giveaways, RewardType::BigReward1, RewardType::BigReward2,
                          RewardType::BigReward3}) {
    Manager().AddReward(type, 10, true);
    EXPECT_EQ(Manager().GetRewardNum(type), 0) << EnumName(type);
  }
  EXPECT_EQ(d.ToText(), before);
  EXPECT_TRUE(events.Names().empty());
}

// Giveaways has no balance of its own; its number is the sum of the fragments, here 2 + 3. For
// Token the answer is 0 although 30 are held, so the token count has to be read from the record.
TEST_F(PlayerDataManagerTest, RewardNumbersOfTheGiveawaysAndTokens) {
  GameData& d = NewPlayer();
  Manager().AddReward(RewardType::Macbook, 2, true);
  Manager().AddReward(RewardType::Switch, 3, true);
  EXPECT_EQ(Manager().GetRewardNum(RewardType::Giveaways), 5);
  EXPECT_EQ(Manager().GetRewardNum(RewardType::Switch), 3);
  EXPECT_EQ(d.Token, 30);
  EXPECT_EQ(Manager().GetRewardNum(RewardType::Token), 0);
}

// One event covers the reset of all slots, not one event for each prize.
TEST_F(PlayerDataManagerTest, ResetFragmentsZeroesEveryPrize) {
  GameData& d = NewPlayer();
  Manager().AddReward(RewardType::iPad, 4, true);
  EventRecorder events;
  Manager().ResetFragments();
  EXPECT_EQ(d.FragmentNums, std::vector<int>(11, 0));
  EXPECT_EQ(events.Names(), Names{"Fragment"});
}

// Every entry point has to cope with having no record: the changes are dropped with an error and
// the balance reads as 0.
TEST_F(PlayerDataManagerTest, BeforeLoadNothingIsCreditedAndItIsReported) {
  LogCapture log;
  Manager().AddReward(RewardType::Gold, 10, true);
  Manager().DailyRefresh();
  Manager().CountAdWatched();
  EXPECT_EQ(Manager().GetRewardNum(RewardType::Gold), 0);
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "before the player record is loaded"));
}

// The sum would be 2148483000, which is 999353 above the largest int. The balance stops at that
// maximum instead of turning negative.
TEST_F(PlayerDataManagerTest, BalancesDoNotWrapAround) {
  GameData& d = NewPlayer();
  d.Gold = 2147483000;
  Manager().AddReward(RewardType::Gold, 1000000, false);
  EXPECT_EQ(d.Gold, 2147483647);
}

// --- rewards with a flight -----------------------------------------------------

TEST_F(PlayerDataManagerTest, BalanceRewardsFlyBeforeTheyAreCreditedAndTheFlightShowsTheChange) {
  RecordingFlight flight;
  Manager().SetRewardFlight(&flight);
  GameData& d = NewPlayer();
  d.Gold = 100;
  d.Key = 1;
  const engine::Vec3 chest(12, -40, 0);
  for (RewardType type : {RewardType::Gold, RewardType::Cash, RewardType::Key, RewardType::Amazon, RewardType::Gem,
                          RewardType::Diamond, RewardType::GiftBoxGem}) {
    d.FirstGetAmazon = true;  // keep the guide out of the event list
    flight.flights.clear();
    EventRecorder events;
    // Read through the same function the recording flight uses, so the two values can be compared
    // directly for each type.
    const int before = Manager().GetRewardNum(type);

    Manager().AddRewardWithFlight(type, 2, chest);

    ASSERT_EQ(flight.flights.size(), 1u) << EnumName(type);
    EXPECT_EQ(flight.flights[0].reward, type);
    EXPECT_EQ(flight.flights[0].count, 2);
    EXPECT_EQ(flight.flights[0].start, chest);
    EXPECT_EQ(flight.flights[0].balanceBefore, before) << EnumName(type);
    EXPECT_EQ(Manager().GetRewardNum(type), before + 2) << EnumName(type);
    EXPECT_TRUE(events.Names().empty()) << EnumName(type);  // the flight publishes on arrival
  }
}

// Fragments and tokens do not go through the flight even when one is set. Their own event is
// published at once, because no arrival will do it later; this also holds for a negative amount
// such as the spent token.
TEST_F(PlayerDataManagerTest, OtherRewardsWithAFlightAreCreditedAtOnceWithTheirEvent) {
  RecordingFlight flight;
  Manager().SetRewardFlight(&flight);
  GameData& d = NewPlayer();
  EventRecorder events;

  Manager().AddRewardWithFlight(RewardType::Macbook, 1, {5, 5, 0});
  Manager().AddRewardWithFlight(RewardType::Token, -1, {5, 5, 0});

  EXPECT_TRUE(flight.flights.empty());
  EXPECT_EQ(d.FragmentNums[0], 1);
  EXPECT_EQ(d.Token, 29);
  EXPECT_EQ(events.Names(), (Names{"Fragment", "Token"}));
}

// No flight is set here, so nothing would publish the change on arrival. The manager credits and
// publishes itself, and the shown balance stays in step with the record.
TEST_F(PlayerDataManagerTest, WithoutAFlightTheChangeIsShownAtOnce) {
  GameData& d = NewPlayer();
  EventRecorder events;
  Manager().AddRewardWithFlight(RewardType::Gold, 50, {0, 0, 0});
  EXPECT_EQ(d.Gold, 50);
  EXPECT_EQ(events.Names(), Names{"Gold"});
}

}  // namespace
