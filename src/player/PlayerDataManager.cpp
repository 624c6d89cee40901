#include "player/PlayerDataManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "config/LanguageManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "data/UserGroupRecords.h"
#include "engine/random/Random.h"
#include "player/GameConst.h"
#include "player/ICashOutTaskHooks.h"
#include "player/IRewardFlight.h"
#include "player/RandomDraws.h"
#include "player/TimeUtil.h"

namespace {

// balance + amount, held within int: an overflowing balance would turn a
// rich player's balance negative.
int Added(int balance, std::int64_t amount) {
  const std::int64_t sum = static_cast<std::int64_t>(balance) + amount;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool IsFragmentPrize(RewardType type) { return type >= RewardType::Macbook && type <= RewardType::CashCard; }

size_t PrizeIndex(RewardType type) {
  return static_cast<size_t>(static_cast<int>(type) - static_cast<int>(RewardType::Macbook));
}

bool FliesToItsBalance(RewardType type) {
  switch (type) {
    case RewardType::Gold:
    case RewardType::Cash:
    case RewardType::Key:
    case RewardType::Amazon:
    case RewardType::Gem:
    case RewardType::Diamond:
    case RewardType::GiftBoxGem:
      return true;
    default:
      return false;
  }
}

// The group of a new player: one of the groups that list the player's
// country, else one drawn by the groups' weights.
std::string ChooseGroup() {
  const EEDataManager* tables = GameTables::Get();
  const auto rows = tables ? tables->GetRecordList<UserGroup_Record>() : std::nullopt;
  if (!rows || rows->empty()) {
    Log::Error("PlayerDataManager: there is no UserGroup row; the new player has no group");
    return {};
  }

  const std::string& country = LanguageManager::Instance().CountryCode();
  std::vector<const UserGroup_Record*> candidates;
  for (const UserGroup_Record* row : *rows) {
    for (const std::string& entry : row->Country()) {
      if (!entry.empty() && entry == country) {
        candidates.push_back(row);
        break;
      }
    }
  }
  if (!candidates.empty())
    return candidates[static_cast<size_t>(RandomDraws::Random().Range(0, static_cast<int>(candidates.size())))]->GroupId();

  std::vector<int> weights;
  weights.reserve(rows->size());
  for (const UserGroup_Record* row : *rows) weights.push_back(row->Weight());
  return (*rows)[static_cast<size_t>(RandomDraws::PickWeighted(weights))]->GroupId();
}

// One copy of the stored record: absent, unreadable (with what it held and
// why it cannot be read) or read.
struct StoredCopy {
  bool present = false;
  std::string text;
  std::string error;
  std::unique_ptr<GameData> record;
};

StoredCopy ReadCopy(std::string_view key) {
  StoredCopy copy;
  const std::optional<Prefs::StoredValue> stored = Prefs::Stored(key);
  if (!stored) return copy;
  copy.present = true;
  copy.text = stored->text;
  if (stored->kind != Prefs::StoredValue::Kind::Text) {
    copy.error = "it holds " + stored->what + " instead of the record's text";
    return copy;
  }
  std::optional<GameData> read = GameData::FromText(copy.text, copy.error);
  if (!read) return copy;
  // Every record ever written carries its player's id; one without is what
  // is left of a damaged one.
  if (read->UID.empty()) {
    copy.error = "the record has no UID";
    return copy;
  }
  copy.record = std::make_unique<GameData>(std::move(*read));
  return copy;
}

// A balance the stored record cannot hold, brought into [low, high] with a
// warning naming it.
void ClampBalance(int& balance, const std::string& name, int low, int high) {
  const int bounded = std::clamp(balance, low, high);
  if (bounded == balance) return;
  Log::Warning("PlayerDataManager: the stored " + name + " " + std::to_string(balance) +
               " is out of range; it is read as " + std::to_string(bounded));
  balance = bounded;
}

void BringBalancesIntoRange(GameData& data) {
  constexpr int kMost = std::numeric_limits<int>::max();
  ClampBalance(data.Gold, "Gold", 0, kMost);
  ClampBalance(data.Cash, "Cash", 0, kMost);
  ClampBalance(data.Amazon, "Amazon", 0, kMost);
  ClampBalance(data.Gem, "Gem", 0, kMost);
  ClampBalance(data.WheelDiamond, "WheelDiamond", 0, kMost);
  ClampBalance(data.GiftBoxGem, "GiftBoxGem", 0, kMost);
  ClampBalance(data.Key, "Key", 0, 3);
  // Counts no play makes negative: a negative one would show as such, and a
  // giveaways ticket below 0 would never get its daily ticket back.
  ClampBalance(data.GiveawaysToken, "GiveawaysToken", 0, kMost);
  ClampBalance(data.CurPigRewardNum, "CurPigRewardNum", 0, kMost);
  for (size_t i = 0; i < data.FragmentNums.size(); ++i)
    ClampBalance(data.FragmentNums[i], "FragmentNums[" + std::to_string(i) + "]", 0, kMost);
}

// The owned backgrounds as the shop can hold them: each number of 1 to the
// count once, number 1 always; the one in use is one of them, else number 1.
void BringBackgroundsIntoRange(GameData& data) {
  std::vector<int> owned;
  for (int number : data.HasBg)
    if (number >= 1 && number <= GameConst::BackgroundCount && std::ranges::find(owned, number) == owned.end())
      owned.push_back(number);
  if (std::ranges::find(owned, 1) == owned.end()) owned.insert(owned.begin(), 1);
  if (owned != data.HasBg) {
    Log::Warning("PlayerDataManager: the stored HasBg holds numbers the shop cannot have sold; " +
                 std::to_string(owned.size()) + " backgrounds are kept");
    data.HasBg = std::move(owned);
  }
  if (std::ranges::find(data.HasBg, data.CurBg) == data.HasBg.end()) {
    Log::Warning("PlayerDataManager: the stored CurBg " + std::to_string(data.CurBg) +
                 " is not an owned background; background 1 is used");
    data.CurBg = 1;
  }
}

// How many moments of a schedule that runs every `interval` seconds from
// `due` have come by `now` (due itself included): the whole intervals
// elapsed, plus the one due.
std::int64_t IntervalsDue(engine::DateTime due, engine::DateTime now, std::int64_t interval) {
  const std::int64_t elapsedMs = (now - due).TotalMilliseconds();
  return elapsedMs < 0 ? 0 : elapsedMs / (interval * 1000) + 1;
}

}  // namespace

std::unique_ptr<GameData> PlayerDataManager::CreateNewData() const {
  const engine::DateTime now = TimeUtil::Now();
  auto data = std::make_unique<GameData>();
  data->UID = RandomDraws::NewUID();
  data->RegisterTime = now;
  data->LastLoginTime = now;
  data->LastRefreshDataTime = now;
  data->LoginDay = 1;
  data->GiveawaysToken = 1;
  data->GiveawaysRefreshTime = now.AddSeconds(GameConst::GiveawaysRefreshInterval);
  data->CurBg = 1;
  data->HasBg = {1};
  data->Token = GameConst::InitToken;
  data->NextGetTokenTime = now;
  data->PigRewardLv = 1;
  data->BigRewardBeginTime1 = now;
  data->BigRewardBeginTime2 = now;
  data->BigRewardBeginTime3 = now;
  data->NextFiveCash = 3;
  data->NextCanBigWin = -1;
  data->GroupId = ChooseGroup();
  data->GiveawaysFirstGet.assign(GameData::PRIZE_COUNT, false);
  data->FragmentNums.assign(GameData::PRIZE_COUNT, 0);
  return data;
}

std::unique_ptr<GameData> PlayerDataManager::ReadStored(bool& recovered, bool& firstRun) {
  recovered = false;
  StoredCopy main = ReadCopy(SAVE_KEY);
  if (main.record) return std::move(main.record);
  StoredCopy backup = ReadCopy(BACKUP_KEY);
  firstRun = !main.present && !backup.present;
  if (firstRun) return nullptr;

  if (main.present) {
    // Kept for inspection before anything replaces it.
    Prefs::SetString(DAMAGED_KEY, main.text);
    Log::Error("PlayerDataManager: the player record \"" + std::string(SAVE_KEY) + "\" cannot be read (" +
               main.error + "); what it held is kept under \"" + std::string(DAMAGED_KEY) + "\"");
  } else {
    Log::Error("PlayerDataManager: the player record \"" + std::string(SAVE_KEY) + "\" is missing");
  }

  if (backup.record) {
    Log::Warning("PlayerDataManager: the player record was recovered from \"" + std::string(BACKUP_KEY) + "\"");
    recovered = true;
    return std::move(backup.record);
  }
  if (backup.present) {
    // Usually the same text as the main copy; kept too when it is not, so the
    // new record replaces nothing that is not also kept aside.
    const bool keptAlready = main.present && backup.text == main.text;
    const std::string_view keptUnder = main.present ? DAMAGED_BACKUP_KEY : DAMAGED_KEY;
    if (!keptAlready) Prefs::SetString(keptUnder, backup.text);
    Log::Error("PlayerDataManager: the backup \"" + std::string(BACKUP_KEY) + "\" cannot be read either (" +
               backup.error + "); what it held is kept under \"" +
               std::string(keptAlready ? DAMAGED_KEY : keptUnder) + "\"");
  } else {
    Log::Error("PlayerDataManager: there is no backup \"" + std::string(BACKUP_KEY) + "\"");
  }
  return nullptr;
}

void PlayerDataManager::LoadData() {
  if (mData) {
    Log::Warning("PlayerDataManager: the player record is already loaded; LoadData does nothing");
    return;
  }

  bool recovered = false;
  bool firstRun = false;
  std::unique_ptr<GameData> stored = ReadStored(recovered, firstRun);
  if (!stored) {
    if (!firstRun)
      Log::Error("PlayerDataManager: no readable copy of the player record is left; a new record is started");
    mData = CreateNewData();
    SaveData();
    return;
  }
  // Fragments are indexed by prize; a record from before a prize existed
  // (or with the list missing) gets the missing entries empty.
  if (stored->FragmentNums.size() < GameData::PRIZE_COUNT) stored->FragmentNums.resize(GameData::PRIZE_COUNT, 0);
  if (stored->GiveawaysFirstGet.size() < GameData::PRIZE_COUNT)
    stored->GiveawaysFirstGet.resize(GameData::PRIZE_COUNT, false);
  BringBalancesIntoRange(*stored);
  BringBackgroundsIntoRange(*stored);
  mData = std::move(stored);
  const engine::DateTime now = TimeUtil::Now();
  CatchUp(*mData, now);
  // After the catch-up, whose own rule lifts a due count to at least 0.
  ClampBalance(mData->Token, "Token", 0, std::numeric_limits<int>::max());
  mData->LastLoginTime = now;

  // Put the healthy record back, so the damage is met (and reported) once.
  if (recovered) SaveData();
}

void PlayerDataManager::CatchUp(GameData& data, engine::DateTime now) {
  // Tokens regenerated while the game was closed: the one due at
  // NextGetTokenTime plus one per whole interval since, up to the cap. The
  // next one stays on the stored schedule, so loading never brings it
  // forward.
  if (data.NextGetTokenTime < now && data.Token < GameConst::InitToken) {
    const std::int64_t due = IntervalsDue(data.NextGetTokenTime, now, GameConst::NextTokenNeedSeconds);
    const std::int64_t tokens = static_cast<std::int64_t>(data.Token) + due;
    data.Token = static_cast<int>(std::min<std::int64_t>(GameConst::InitToken, std::max<std::int64_t>(0, tokens)));
    data.NextGetTokenTime =
        data.NextGetTokenTime.AddSeconds(static_cast<double>(due * GameConst::NextTokenNeedSeconds));
  }

  // Fragments reset every interval; a reset missed while closed happens
  // once, and the next one keeps the original rhythm.
  if (data.GiveawaysRefreshTime < now) {
    const std::int64_t due = IntervalsDue(data.GiveawaysRefreshTime, now, GameConst::GiveawaysRefreshInterval);
    data.GiveawaysRefreshTime =
        data.GiveawaysRefreshTime.AddSeconds(static_cast<double>(due * GameConst::GiveawaysRefreshInterval));
    ResetFragments();
  }
}

void PlayerDataManager::SaveData() {
  if (mData) {
    const std::string text = mData->ToText();
    Prefs::SetString(SAVE_KEY, text);
    Prefs::SetString(BACKUP_KEY, text);
  }
  Prefs::Save();
}

void PlayerDataManager::DailyRefresh() {
  if (!mData) return;
  GameData& data = *mData;
  data.LastRefreshDataTime = TimeUtil::Now();
  data.HasBuyPigReward = false;
  data.TodaySpinTimes = 0;
  if (data.GiveawaysToken == 0) {
    data.GiveawaysToken = 1;
    EventBus::Instance().PublishNew<GiveawaysTokenChangedEvent>();
  }
  data.LoginDay = Added(data.LoginDay, 1);
  EventBus::Instance().PublishNew<DayChangedEvent>();
}

void PlayerDataManager::ResetFragments() {
  if (!mData) return;
  std::fill(mData->FragmentNums.begin(), mData->FragmentNums.end(), 0);
  EventBus::Instance().PublishNew<FragmentChangedEvent>();
}

void PlayerDataManager::CountAdWatched() {
  if (!mData) return;
  mData->WatchAdTimes = Added(mData->WatchAdTimes, 1);
  if (mCashOutHooks) mCashOutHooks->OnAdWatched();
}

int PlayerDataManager::GetRewardNum(RewardType type) const {
  if (!mData) return 0;
  const GameData& data = *mData;
  switch (type) {
    case RewardType::Gold:
      return data.Gold;
    case RewardType::Cash:
      return data.Cash;
    case RewardType::Key:
      return data.Key;
    case RewardType::Amazon:
      return data.Amazon;
    case RewardType::Gem:
      return data.Gem;
    case RewardType::Diamond:
      return data.WheelDiamond;
    case RewardType::GiftBoxGem:
      return data.GiftBoxGem;
    case RewardType::Giveaways: {
      std::int64_t sum = 0;
      for (int fragments : data.FragmentNums) sum += fragments;
      return Added(0, sum);
    }
    default:
      if (IsFragmentPrize(type) && PrizeIndex(type) < data.FragmentNums.size())
        return data.FragmentNums[PrizeIndex(type)];
      return 0;  // Empty, Token and the jackpots
  }
}

void PlayerDataManager::AddReward(RewardType type, int amount, bool updateText) {
  if (!mData) {
    Log::Error("PlayerDataManager: AddReward before the player record is loaded; " + std::string(EnumName(type)) + " " +
               std::to_string(amount) + " is not credited");
    return;
  }
  GameData& data = *mData;
  EventBus& bus = EventBus::Instance();

  switch (type) {
    case RewardType::Gold:
      data.Gold = Added(data.Gold, amount);
      if (mCashOutHooks) mCashOutHooks->CheckGoldTasks();
      if (updateText) bus.PublishNew<GoldChangedEvent>();
      return;

    case RewardType::Cash:
      if (amount > 0) data.TotalGetCash = Added(data.TotalGetCash, amount);
      data.Cash = Added(data.Cash, amount);
      if (mCashOutHooks) mCashOutHooks->CheckCashTasks();
      if (updateText) bus.PublishNew<CashChangedEvent>();
      return;

    case RewardType::Key:
      // A fourth key is refused whole; spending never goes below 0.
      if (amount > 0 && data.Key > 2) return;
      data.Key = std::clamp(Added(data.Key, amount), 0, 3);
      if (updateText) bus.PublishNew<KeyChangedEvent>();
      return;

    case RewardType::Amazon:
      data.Amazon = Added(data.Amazon, amount);
      if (mCashOutHooks) mCashOutHooks->CheckAmazonTasks();
      if (amount > 0 && !data.FirstGetAmazon) bus.Publish(GuideRequestEvent{GuideKind::Cashout_Amazon});
      if (updateText) bus.PublishNew<AmazonChangedEvent>();
      return;

    case RewardType::Gem:
      data.Gem = Added(data.Gem, amount);
      return;

    case RewardType::Token: {
      const int old = data.Token;
      data.Token = Added(data.Token, amount);
      // Regeneration starts again the moment the player drops below the cap.
      if (old >= GameConst::InitToken && data.Token < GameConst::InitToken)
        data.NextGetTokenTime = TimeUtil::Now().AddSeconds(GameConst::NextTokenNeedSeconds);
      bus.PublishNew<TokenChangedEvent>();
      return;
    }

    case RewardType::Diamond:
      data.WheelDiamond = Added(data.WheelDiamond, amount);
      if (updateText) bus.PublishNew<DiamondChangedEvent>();
      return;

    case RewardType::GiftBoxGem:
      data.GiftBoxGem = Added(data.GiftBoxGem, amount);
      if (updateText) bus.PublishNew<GiftBoxGemChangedEvent>();
      return;

    default:
      if (IsFragmentPrize(type)) {
        int& fragments = data.FragmentNums[PrizeIndex(type)];
        fragments = Added(fragments, amount);
        bus.PublishNew<FragmentChangedEvent>();
      }
      return;  // Empty, Giveaways and the jackpots credit nothing
  }
}

void PlayerDataManager::AddRewardWithFlight(RewardType type, int amount, engine::Vec3 start) {
  if (!FliesToItsBalance(type)) {
    AddReward(type, amount, true);
    return;
  }
  if (!mRewardFlight) {
    AddReward(type, amount, true);
    return;
  }
  mRewardFlight->FlyReward(type, amount, start);
  AddReward(type, amount, false);
}
