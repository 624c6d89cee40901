// Kill harness: plays the headless game on one save folder again and again,
// killing it with SIGKILL at a random moment of each run, and after every kill
// checks what a player would find on the next start:
//  - the preference store opens without being reported damaged (no file
//    moved aside, no error line while opening);
//  - the player record ("X028Data") and its backup both read, and hold the
//    same text (they are written in one save);
//  - nothing from before the last completed save is lost: the same player
//    (id and registration), and no counter or balance below what that save
//    held.
// A save counts as completed when the game printed the line that follows it
// in the script (the game runs the script in order and each save finishes
// before the next command), so the harness knows which saves landed.
//
// Every run, killed or not, must also print no error line (reports of
// windows the game does not have yet are tallied apart) and, when it ends by
// itself, exit cleanly.
//
// With --redeem the script redeems cash cards instead of spinning: each round
// credits cash and redeems the first redeemable card (which saves the player
// record and the cash-out record in one commit), then leaves. After every
// kill the stored balance and the stored tasks must agree: the cash is what
// was ever credited less the price of each redeemed card, once. When every
// card is redeemed the folder starts over with a new player.
//
//   slots-kill --trials 30               the quick mode the test suite runs
//   slots-kill --trials 1000             the long run by hand
//   slots-kill --redeem --trials 200     redemptions, by hand (the suite runs a few)
//
// Exit code 0 when every trial held, 1 otherwise (each failure is printed).

#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MissingWindows.h"
#include "cashout/CashOutRow.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutTasks.h"
#include "data/EEDataManager.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/log/PlatformLog.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DateTime.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kPrefsFile = "prefs.sqlite";

struct Options {
  int trials = 30;
  std::uint64_t seed = 0;  // 0: drawn from the system (printed, so a failure can be replayed)
  std::string program;
  std::string assets;
  std::string dataDir;  // empty: a fresh temporary folder, removed when every trial passed
  int rounds = 10;      // spin-and-leave rounds in one run's script
  bool redeem = false;  // redeem cash cards instead of spinning
};

// What one round credits before it redeems: enough for any shipped cash card.
constexpr int kRedeemGrant = 300000;

// One session of the game: the loading wait, then rounds of a spin followed
// by leaving and coming back, each leaving saving the record. The line after
// each save (a player dump) tells the harness that save completed.
std::string SessionScript(int rounds, bool redeem) {
  const std::string play = redeem ? "set cashout.grant Cash " + std::to_string(kRedeemGrant) +
                                        "\n"
                                        "wait 0.2\n"
                                        "set cashout.redeem Cash\n"
                                        "wait 0.3\n"
                                  : "tap UI_Menu/Bottom/SpinBtn\n"
                                    "wait 13\n"
                                    // The spin that fills the gift-box gauge opens the gift box: leave it.
                                    "tap-if UI_GiftBox/Base/MainPanel/ContinueBtnA\n"
                                    "tap-if UI_GiftBox/Base/MainPanel/ContinueBtnB\n"
                                    // The eighth spin asks for a rating: later.
                                    "tap-if UI_Rate/Base/CancelBtn\n";
  // Until the install's first spin the spin guide covers the button; its
  // tap area is that first spin.
  std::string s = redeem ? "wait 3\n" : "wait 3\ntap-if UI_Guide/ClickArea\nwait 13\n";
  for (int i = 0; i < rounds; ++i) {
    // The spinning bot plays none of the windows a spin may open over the
    // main screen (a big win, the wheel the diamonds open, the chests a third
    // key opens, the key popup and the prize popups of the reward games, the
    // five-cash popup, a gift box or rating prompt its buttons did not leave,
    // a guide): before each spin it leaves them, twice, since leaving one can
    // uncover another.
    if (!redeem)
      for (int pass = 0; pass < 2; ++pass)
        s += "close UI_BigWin\n"
             "close UI_MultiplicityReward\n"
             "close UI_GetCash\n"
             "close UI_GetReward\n"
             "close UI_FiveCash\n"
             "close UI_Wheel\n"
             "close UI_DrawBox\n"
             "close UI_GetKey\n"
             "close UI_GiftBox\n"
             "close UI_Rate\n"
             "close UI_Guide\n"
             "wait 1\n";
    s += play +
         "focus lost\n"
         "dump player\n"
         "focus gained\n"
         "wait 0.5\n"
         "pause\n"
         "dump player\n"
         "resume\n"
         "wait 0.5\n";
  }
  return s + "quit\n";
}

struct RunResult {
  bool killed = false;  // by the harness
  int exitCode = -1;    // when it ended by itself
  int signal = 0;       // when something else ended it
  double seconds = 0;
  double firstDumpSeconds = -1;    // when the first player dump arrived
  std::vector<std::string> dumps;  // player dumps seen before the end
  std::string errors;              // its standard error
};

// Runs the program with its output on a pipe; kills it after `killAfter`
// seconds unless it ended first.
RunResult RunGame(const std::vector<std::string>& args, const fs::path& errFile, std::optional<double> killAfter) {
  RunResult result;
  int out[2];
  if (pipe(out) != 0) {
    result.errors = std::string("pipe: ") + std::strerror(errno);
    return result;
  }
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    ::close(out[0]);
    ::dup2(out[1], STDOUT_FILENO);
    const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, STDERR_FILENO);
    const int none = ::open("/dev/null", O_RDONLY);
    if (none >= 0) ::dup2(none, STDIN_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    _exit(127);
  }
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    result.errors = std::string("fork: ") + std::strerror(errno);
    return result;
  }

  std::string pending;
  auto takeLines = [&] {
    size_t newline;
    while ((newline = pending.find('\n')) != std::string::npos) {
      std::string line = pending.substr(0, newline);
      pending.erase(0, newline + 1);
      if (line.empty() || line[0] != '{') continue;
      if (result.dumps.empty())
        result.firstDumpSeconds = std::chrono::duration<double>(Clock::now() - start).count();
      result.dumps.push_back(std::move(line));
    }
  };
  for (bool open = true; open;) {
    int timeoutMs = -1;
    if (killAfter) {
      const double left = *killAfter - std::chrono::duration<double>(Clock::now() - start).count();
      if (left <= 0) {
        ::kill(pid, SIGKILL);
        result.killed = true;
        break;
      }
      timeoutMs = static_cast<int>(left * 1000) + 1;
    }
    pollfd fd{out[0], POLLIN, 0};
    if (::poll(&fd, 1, timeoutMs) > 0) {
      char buffer[4096];
      const ssize_t n = ::read(out[0], buffer, sizeof buffer);
      if (n <= 0) open = false;
      else pending.append(buffer, static_cast<size_t>(n));
      takeLines();
    }
  }
  // What the program wrote before it died is still in the pipe: a dump there
  // was printed after its save completed.
  for (char buffer[4096];;) {
    const ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<size_t>(n));
  }
  takeLines();
  ::close(out[0]);

  int status = 0;
  ::waitpid(pid, &status, 0);
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (WIFEXITED(status)) {
    result.exitCode = WEXITSTATUS(status);
    result.killed = false;  // it finished before the kill landed
  } else if (WIFSIGNALED(status) && !(result.killed && WTERMSIG(status) == SIGKILL)) {
    result.signal = WTERMSIG(status);
    result.killed = false;
  }
  std::ifstream err(errFile);
  result.errors.assign(std::istreambuf_iterator<char>(err), {});
  return result;
}

// The error lines of a run's standard error.
std::vector<std::string> ErrorLines(const std::string& errors) {
  std::vector<std::string> lines;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("[E]", 0) == 0 || line.find("line ") == 0) lines.push_back(line);
  return lines;
}

// The fields a later save can only keep or raise, while this script plays.
struct Progress {
  std::string uid;
  std::string registered;
  int spins = 0, gold = 0, cash = 0, amazon = 0, totalCash = 0, playTimes = 0;

  static Progress Of(const GameData& d) {
    return {d.UID, d.RegisterTime.ToSaveText(), d.TotalSpinTimes, d.Gold, d.Cash, d.Amazon, d.TotalGetCash,
            d.PlayGameTimes};
  }
  // What `later` lost of this; empty when nothing. Redeeming spends the
  // balances, so then only the rest is compared.
  std::string LostIn(const Progress& later, bool balancesSpent) const {
    std::string lost;
    auto check = [&](const char* name, int before, int after) {
      if (after < before)
        lost += std::string(" ") + name + " " + std::to_string(before) + " -> " + std::to_string(after);
    };
    if (later.uid != uid) lost += " a different player (" + uid + " -> " + later.uid + ")";
    if (later.registered != registered) lost += " registration " + registered + " -> " + later.registered;
    check("TotalSpinTimes", spins, later.spins);
    if (!balancesSpent) {
      check("Gold", gold, later.gold);
      check("Cash", cash, later.cash);
      check("Amazon", amazon, later.amazon);
    }
    check("TotalGetCash", totalCash, later.totalCash);
    check("PlayGameTimes", playTimes, later.playTimes);
    return lost;
  }
};

class KillHarness {
 public:
  explicit KillHarness(const Options& o) : options_(o), random_(o.seed), dataDir_(o.dataDir) {}

  bool Run() {
    std::ofstream(ScriptFile()) << SessionScript(options_.rounds, options_.redeem);
    if (options_.redeem && !ReadCashPrices()) return false;
    if (!Calibrate()) return false;
    for (int trial = 1; trial <= options_.trials && failures_ < 20; ++trial) {
      // Within the shortest whole run seen, so nearly every trial is killed
      // while it runs: one in four anywhere (start-up included), the others
      // while it plays and saves.
      const bool anywhere = std::uniform_int_distribution<int>(0, 3)(random_) == 0;
      const double from = anywhere ? 0.0 : std::min(playStartSeconds_, fullRunSeconds_);
      const double killAt = std::uniform_real_distribution<double>(from, fullRunSeconds_)(random_);
      const RunResult run = RunGame(Args(trial), dataDir_ / "err.txt", killAt);
      if (!run.killed && run.signal == 0) fullRunSeconds_ = std::min(fullRunSeconds_, run.seconds);
      Trial(trial, killAt, run);
    }
    std::cout << "kill: " << options_.trials << " trials, " << kills_ << " killed mid-run, " << completedSaves_
              << " saves confirmed, last confirmed spin count " << confirmed_.spins << "\n";
    if (options_.redeem)
      std::cout << "kill: " << playersRedeemedOut_ * static_cast<int>(cashPrices_.size()) + lastRedeemed_
                << " redemptions found stored, " << playersRedeemedOut_ << " players redeemed every card\n";
    missingWindows_.Print(std::cout, "kill");
    std::cout << "kill: " << (failures_ == 0 ? "passed" : "FAILED") << " (" << failures_ << " failures)\n";
    return failures_ == 0;
  }

 private:
  fs::path ScriptFile() const { return dataDir_ / "session.txt"; }

  // Each run starts an hour later than the one before: the tokens spent in
  // one run have come back by the next, and runs cross days.
  std::vector<std::string> Args(int run) const {
    const engine::DateTime start = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0).AddSeconds(3600.0 * run);
    std::vector<std::string> args = {options_.program,        "--script", ScriptFile().string(),
                                     "--data-dir",            (dataDir_ / "data").string(),
                                     "--seed",                std::to_string(run),
                                     "--now",                 start.ToSaveText(),
                                     "--loading-seconds",     "1"};
    if (!options_.assets.empty()) args.insert(args.end(), {"--assets", options_.assets});
    return args;
  }

  // One undisturbed run: it must succeed, and its length is the range the
  // kills are spread over.
  bool Calibrate() {
    const RunResult run = RunGame(Args(0), dataDir_ / "err.txt", std::nullopt);
    fullRunSeconds_ = run.seconds;
    // Play starts a little before the first save is reported.
    playStartSeconds_ = std::max(0.0, run.firstDumpSeconds - 0.05);
    const size_t expected = 2 * static_cast<size_t>(options_.rounds);
    if (run.exitCode != 0 || run.dumps.size() != expected) {
      std::cout << "kill: FAILURE the undisturbed run did not complete (exit " << run.exitCode << ", signal "
                << run.signal << ", " << run.dumps.size() << " of " << expected << " saves):\n"
                << run.errors << "\n";
      return false;
    }
    TakeConfirmed(run);
    for (const std::string& line : ErrorLines(run.errors)) {
      if (missingWindows_.Count(line)) continue;
      std::cout << "kill: FAILURE the undisturbed run printed an error: " << line << "\n";
      return false;
    }
    std::cout << "kill: an undisturbed run takes " << fullRunSeconds_ << " s, its first save after "
              << run.firstDumpSeconds << " s; kills spread over that\n";
    return CheckStore(0);
  }

  void Trial(int trial, double killAt, const RunResult& run) {
    const std::string at = "trial " + std::to_string(trial) + " (kill at " + std::to_string(killAt) + " s): ";
    if (run.killed) ++kills_;
    if (run.signal != 0) Failure(at + "the game died by signal " + std::to_string(run.signal));
    if (!run.killed && run.signal == 0 && run.exitCode != 0)
      Failure(at + "the game exited with " + std::to_string(run.exitCode) + ": " + run.errors);
    for (const std::string& line : ErrorLines(run.errors))
      if (!missingWindows_.Count(line)) Failure(at + "error line: " + line);
    TakeConfirmed(run);
    CheckStore(trial);
    if (options_.redeem && everyCardRedeemed_) StartOver();
  }

  // The shipped cash card prices, as the game reads them.
  bool ReadCashPrices() {
    const fs::path assets = options_.assets.empty() ? fs::path(SLOTS_DEFAULT_ASSETS) : fs::path(options_.assets);
    EEDataManager tables(SheetDirectoryLoader(assets / "sheets"));
    {
      engine::LogCapture quiet;  // sheets this check does not read are reported missing
      tables.Load();
    }
    for (const CashOutRow& row : ReadCashOutRows(tables, CashOutKind::Cash)) cashPrices_.push_back(row.Price);
    if (cashPrices_.empty()) {
      std::cout << "kill: FAILURE no cash card rows under " << (assets / "sheets").string() << "\n";
      return false;
    }
    return true;
  }

  // Every card is redeemed: a new player in a fresh folder goes on redeeming.
  void StartOver() {
    ++playersRedeemedOut_;
    lastRedeemed_ = 0;
    std::error_code ignored;
    fs::remove_all(dataDir_ / "data", ignored);
    fs::create_directories(dataDir_ / "data");
    confirmed_ = {};
    haveConfirmed_ = false;
    everyCardRedeemed_ = false;
  }

  // The stored cash and the stored cash tasks agree: each redeemed card's
  // price left the balance exactly once.
  void CheckRedemptions(const engine::PreferenceStore& store, const GameData& player, const std::string& at) {
    everyCardRedeemed_ = false;
    if (!store.Has(CashOutTaskManager::SAVE_KEY)) {
      if (player.Cash != player.TotalGetCash)
        Failure(at + "no cash-out record, yet cash " + std::to_string(player.Cash) + " is not all that was credited (" +
                std::to_string(player.TotalGetCash) + ")");
      return;
    }
    if (store.Has(CashOutTaskManager::DAMAGED_KEY)) Failure(at + "a damaged cash-out record was kept aside");
    std::string error;
    const std::optional<CashOutTasks> tasks =
        CashOutTasks::FromText(store.GetString(CashOutTaskManager::SAVE_KEY), error);
    if (!tasks) return Failure(at + "the cash-out record does not read: " + error);
    long long spent = 0;
    int redeemed = 0;
    for (const CashOutTaskData& task : tasks->CashTasks) {
      const bool waiting = task.CurState() == CashOutTaskState::None ||
                           (task.CurState() == CashOutTaskState::CanCashOut && task.TaskIndex == 0);
      if (waiting) continue;
      ++redeemed;
      if (task.Index >= 0 && task.Index < static_cast<int>(cashPrices_.size()))
        spent += cashPrices_[static_cast<size_t>(task.Index)];
    }
    const long long expected = static_cast<long long>(player.TotalGetCash) - spent;
    if (player.Cash != expected)
      Failure(at + "cash " + std::to_string(player.Cash) + " disagrees with the tasks: credited " +
              std::to_string(player.TotalGetCash) + ", " + std::to_string(redeemed) + " cards redeemed for " +
              std::to_string(spent));
    lastRedeemed_ = redeemed;
    everyCardRedeemed_ = redeemed == static_cast<int>(tasks->CashTasks.size()) && redeemed > 0;
  }

  // The newest record a completed save wrote.
  void TakeConfirmed(const RunResult& run) {
    for (const std::string& dump : run.dumps) {
      std::string error;
      const std::optional<GameData> record = GameData::FromText(dump, error);
      if (!record) {
        Failure("a player dump does not read as a record: " + error);
        continue;
      }
      const Progress progress = Progress::Of(*record);
      if (haveConfirmed_) {
        const std::string lost = confirmed_.LostIn(progress, options_.redeem);
        if (!lost.empty()) Failure("the game's own record went back between saves:" + lost);
      }
      confirmed_ = progress;
      haveConfirmed_ = true;
      ++completedSaves_;
    }
  }

  // Opens the store the way the next start will and checks what is in it.
  bool CheckStore(int trial) {
    const std::string at = "after trial " + std::to_string(trial) + ": ";
    const int before = failures_;
    engine::LogCapture log;
    {
      engine::PreferenceStore store(dataDir_ / "data" / kPrefsFile);
      for (const auto& line : log.Lines())
        if (line.severity != engine::LogSeverity::Info) Failure(at + "opening the store: " + line.text);
      for (const auto& entry : fs::directory_iterator(dataDir_ / "data"))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos)
          Failure(at + "the store was moved aside as damaged: " + entry.path().string());

      const std::optional<GameData> main = ReadRecord(store, PlayerDataManager::SAVE_KEY, at);
      const std::optional<GameData> backup = ReadRecord(store, PlayerDataManager::BACKUP_KEY, at);
      if (main && backup && store.GetString(PlayerDataManager::SAVE_KEY) != store.GetString(PlayerDataManager::BACKUP_KEY))
        Failure(at + "the record and its backup differ");
      if (store.Has(PlayerDataManager::DAMAGED_KEY)) Failure(at + "a damaged record was kept aside");
      if (main && haveConfirmed_) {
        const std::string lost = confirmed_.LostIn(Progress::Of(*main), options_.redeem);
        if (!lost.empty()) Failure(at + "the stored record lost what a completed save held:" + lost);
      }
      if (main && options_.redeem) CheckRedemptions(store, *main, at);
    }
    return failures_ == before;
  }

  std::optional<GameData> ReadRecord(const engine::PreferenceStore& store, std::string_view key,
                                     const std::string& at) {
    if (!store.Has(key)) {
      // Only a run killed before the very first save may leave no record.
      if (haveConfirmed_) Failure(at + "the store holds no \"" + std::string(key) + "\"");
      return std::nullopt;
    }
    std::string error;
    std::optional<GameData> record = GameData::FromText(store.GetString(key), error);
    if (!record) Failure(at + "\"" + std::string(key) + "\" does not read: " + error);
    return record;
  }

  void Failure(const std::string& text) {
    ++failures_;
    std::cout << "kill: FAILURE " << text << std::endl;
  }

  const Options& options_;
  std::mt19937_64 random_;
  fs::path dataDir_;
  double fullRunSeconds_ = 0;
  double playStartSeconds_ = 0;
  harness::MissingWindowTally missingWindows_;
  Progress confirmed_;
  bool haveConfirmed_ = false;
  int completedSaves_ = 0;
  int kills_ = 0;
  int failures_ = 0;
  std::vector<int> cashPrices_;  // by cash card index
  bool everyCardRedeemed_ = false;
  int lastRedeemed_ = 0;  // cards the current player has redeemed, as stored
  int playersRedeemedOut_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"Kills the headless game at random moments and checks the save survives"};
  app.add_option("--trials", o.trials, "Killed runs")->capture_default_str()->check(CLI::PositiveNumber);
  app.add_option("--seed", o.seed, "Seed of the kill moments (default: drawn, and printed)");
  app.add_option("--program", o.program, "The game's executable")->required()->check(CLI::ExistingFile);
  app.add_option("--assets", o.assets, "The built asset folder (default: the program's own)");
  app.add_option("--data-dir", o.dataDir, "A folder for the save and the script (default: a fresh temporary one)");
  app.add_option("--rounds", o.rounds, "Spin-and-leave rounds in one run")->capture_default_str()->check(
      CLI::PositiveNumber);
  app.add_flag("--redeem", o.redeem, "Redeem cash cards in each round instead of spinning");
  CLI11_PARSE(app, argc, argv);

  if (o.seed == 0) o.seed = std::random_device{}() | 1u;
  std::cout << "kill: seed " << o.seed << " (replay with --seed " << o.seed << ")\n";
  o.program = fs::absolute(o.program).string();

  const bool temporary = o.dataDir.empty();
  if (temporary) o.dataDir = (fs::temp_directory_path() / ("slots-kill-" + std::to_string(o.seed))).string();
  std::error_code ignored;
  fs::remove_all(fs::path(o.dataDir) / "data", ignored);
  fs::create_directories(fs::path(o.dataDir) / "data");

  const bool passed = KillHarness(o).Run();
  if (temporary && passed) fs::remove_all(o.dataDir, ignored);
  if (!passed) std::cout << "kill: the save folder is kept at " << o.dataDir << "\n";
  return passed ? 0 : 1;
}
