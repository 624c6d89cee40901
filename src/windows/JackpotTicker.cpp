#include "windows/JackpotTicker.h"

#include <algorithm>

#include "engine/random/Random.h"
#include "player/GameConst.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/TimeUtil.h"
#include "slot/LinesController.h"  // the slot headers read these inline
#include "slot/WinController.h"
#include "slot/SlotController.h"

namespace {

struct JackpotRule {
  int minTime;
  int maxTime;
  int baseValue;
  int period;      // the opening value grows with the seconds into this period
  int openingMin;  // per-second growth drawn at opening, [min, max)
  int openingMax;
};

// Jackpot 3 grows a fixed 10 a second at opening: its range holds one value
// and nothing is drawn for it.
constexpr JackpotRule kRules[JackpotTicker::COUNT] = {
    {3000, 3600, GameConst::BigReward1, 3600, 200, 501},
    {1200, 1800, GameConst::BigReward2, 1800, 100, 301},
    {300, 600, GameConst::BigReward3, 600, 10, 11},
};

std::array<int, JackpotTicker::COUNT>& Values() { return SlotController::BigRewardNum; }

}  // namespace

int JackpotTicker::Value(int n) const { return Values()[n]; }

int JackpotTicker::MinTime(int n) { return kRules[n].minTime; }
int JackpotTicker::MaxTime(int n) { return kRules[n].maxTime; }
int JackpotTicker::BaseValue(int n) { return kRules[n].baseValue; }

engine::DateTime& JackpotTicker::BeginTime(GameData& data, int n) {
  switch (n) {
    case 0: return data.BigRewardBeginTime1;
    case 1: return data.BigRewardBeginTime2;
    default: return data.BigRewardBeginTime3;
  }
}

int JackpotTicker::Growth(int n) {
  switch (n) {
    case 0: return GameUtil::Random().Range(40, 101);
    case 1: return GameUtil::Random().Range(20, 61);
    default: return 2;
  }
}

int JackpotTicker::DrawEndTime(int n) { return GameUtil::Random().Range(kRules[n].minTime, kRules[n].maxTime + 1); }

void JackpotTicker::Start(GameData& data) {
  const engine::DateTime now = TimeUtil::Now();
  for (int n = 0; n < COUNT; ++n) {
    const JackpotRule& rule = kRules[n];
    // A begin time in the future (the clock was set back) counts as a period just begun.
    const std::int64_t elapsed = std::max<std::int64_t>(0, TimeUtil::SecondsSince(BeginTime(data, n)));
    const int intoPeriod = static_cast<int>(elapsed % rule.period);
    const int perSecond = rule.openingMax - rule.openingMin == 1
                              ? rule.openingMin
                              : GameUtil::Random().Range(rule.openingMin, rule.openingMax);
    Values()[n] = perSecond * intoPeriod + rule.baseValue;
    BeginTime(data, n) = now.AddSeconds(-intoPeriod);
  }
  for (int n = 0; n < COUNT; ++n) mEndTimes[n] = DrawEndTime(n);
}

int JackpotTicker::Step(int n, GameData& data, const NoticeSink& notice) {
  // A begin time in the future means the clock was set back while the
  // screen showed: the period starts again now, as at opening. Left alone,
  // the elapsed time would stay 0 and the jackpot grow past its period's
  // range for as long as the clock stays behind.
  if (TimeUtil::Now() < BeginTime(data, n)) {
    Values()[n] = kRules[n].baseValue;
    BeginTime(data, n) = TimeUtil::Now();
    mEndTimes[n] = DrawEndTime(n);
    return Values()[n];
  }
  Values()[n] += Growth(n);
  const std::int64_t elapsed = TimeUtil::SecondsSince(BeginTime(data, n));
  if (elapsed >= mEndTimes[n]) {
    const bool recent = elapsed - mEndTimes[n] < NOTICE_WINDOW;
    if (recent && notice) {
      if (n == 0) notice(Values()[n]);
      if (n == 1) notice(-Values()[n]);
    }
    Values()[n] = kRules[n].baseValue;
    BeginTime(data, n) = TimeUtil::Now();
    mEndTimes[n] = DrawEndTime(n);
  }
  return Values()[n];
}
