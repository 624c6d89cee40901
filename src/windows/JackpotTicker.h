#pragma once
// The three running jackpot counters above the reels. Each jackpot grows a
// little every 0.2 s from its base and, once its period is over, "is won":
// it falls back to its base and starts a new period. The moments a period
// began are kept in the player record (BigRewardBeginTime1..3), so the
// counters go on where they were when the game was closed.
//
// A win of jackpot 1 or 2 that happened less than 30 s ago is announced by
// the notice board (jackpot 1 with the won amount, jackpot 2 with its
// negative, which reads as the other notice text); one that passed while the
// game was closed resets silently. Jackpot 3 is never announced.
//
// The values are SlotController::BigRewardNum, which the wheel pays out.

#include <array>
#include <cstdint>
#include <functional>

struct GameData;
namespace engine {
struct DateTime;
}

class JackpotTicker {
 public:
  static constexpr int COUNT = 3;
  // A win older than this many seconds resets the jackpot without a notice.
  static constexpr int NOTICE_WINDOW = 30;
  static constexpr float STEP_INTERVAL = 0.2f;

  // Receives the signed amount of an announced win.
  using NoticeSink = std::function<void(int amount)>;

  // Fills the three values from how far each period has run (the begin times
  // move back to the start of the current period) and draws the end times.
  void Start(GameData& data);
  // One 0.2 s step of jackpot n (0 to 2); the value to show afterwards.
  int Step(int n, GameData& data, const NoticeSink& notice);

  int Value(int n) const;
  int EndTime(int n) const { return mEndTimes[n]; }

  // The bounds of jackpot n's period, in seconds: [min, max] both reachable.
  static int MinTime(int n);
  static int MaxTime(int n);
  static int BaseValue(int n);

 private:
  static engine::DateTime& BeginTime(GameData& data, int n);
  // The growth of one step of jackpot n.
  static int Growth(int n);
  static int DrawEndTime(int n);

  std::array<int, COUNT> mEndTimes{};
};
