/*
 * Turns game actions into analytics events and sends them one at a time. A Track method writes its
 * own entries, if it has any, into the shared mProperties and calls TrackEvent, which notes the
 * event in mLastEvent, adds the common player properties and hands the whole set to the SDK,
 * leaving mProperties empty for the next event. Some methods also tell AFEventManager or raise a
 * player counter, and the order of those steps decides which number is sent. The touch watch sends
 * the noted events as its description of an interface that seems stuck.
 */
#include "analytics/StatisticsManager.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

#include "analytics/AFEventManager.h"
#include "analytics/AndroidBridge.h"
#include "analytics/AppsFlyerManager.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "data/UserGroupRecords.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "sdk/analytics/AnalyticsSdk.h"

namespace {

// Can be null, so the callers test it and fall back to a fixed value.
GameData* Player() { return PlayerDataManager::Instance().Data(); }

AFEventManager& Attribution() { return AFEventManager::Instance(); }

// A property value as the event text shows it: texts as they are, numbers
// in their shortest form.
std::string ValueText(const nlohmann::ordered_json& value) {
  // Read with get, because dump would put quotes round the text.
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
  // Whole numbers read as their digits, as the dump writes them.
  if (value.is_number_integer() && !value.is_number_unsigned()) return std::to_string(value.get<std::int64_t>());
  // The JSON library counts unsigned values as integers too, which is why the line above excludes
  // them: one beyond the signed 64-bit range would come out negative there.
  if (value.is_number_unsigned()) return std::to_string(value.get<std::uint64_t>());
  // Floating values end up here: 0.25 stays "0.25", while 12.0 is dumped as "12.0" and then cut to
  // "12".
  std::string text = value.dump();
  // A whole revenue reads "1", not "1.0".
  if (value.is_number_float() && text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
  return text;
}

// "id" of the ad events: 1 for rewarded videos, 0 for interstitials, 3 for
// anything else (banners).
int AdTypeId(const std::string& adType) {
  if (adType == "RewardedVideo") return 1;
  if (adType == "Interstitial") return 0;
  return 3;
}

// These texts are sent as event data, so a change of wording changes the reported values. A source
// outside the three cases gives an empty text.
std::string EnergyText(EnergySource addBy) {
  switch (addBy) {
    case EnergySource::WatchAd: return "看广告获得体力";
    case EnergySource::Gold: return "花金币买体力";
    case EnergySource::Cash: return "花Cash买体力";
  }
  return {};
}

// Any value other than RewardedVideo is reported as opened with gold.
std::string PiggyBankText(PiggyBankOpenBy openBy) {
  return openBy == PiggyBankOpenBy::RewardedVideo ? "看RV打开小猪" : "花金币打开小猪";
}

std::string ShopCostText(ShopCost cost) { return cost == ShopCost::Gold ? "花费金币" : "花费Cash"; }

// "第{0}次遇到，开了{1}个箱子": the visit number and the chests opened.
std::string VisitText(int visit, int opened) {
  // Visit 3 with 5 chests opened gives "第3次遇到，开了5个箱子".
  return "第" + std::to_string(visit) + "次遇到，开了" + std::to_string(opened) + "个箱子";
}

}  // namespace

// --- set-up ---

void StatisticsManager::InitAnalytics() {
  sdk::AnalyticsSdk& analytics = sdk::AnalyticsSdk::Instance();
  const GameConfig& config = GameConfig::Instance();
  analytics.CreateInstance(config.dataEye.AppID, config.dataEye.ServerUrl);
  analytics.CalibrateTimeWithNtp(mTimeServer);

  const GameData* player = Player();
  const UserGroup_Record* group = GameUtil::GetUserGroup();
  // The group found by GameUtil comes first, then the id stored with the player; with neither, the
  // id is empty.
  const std::string groupId = group ? group->GroupId() : (player ? player->GroupId : std::string());
  Properties super = Properties::object();
  super["channel"] = "GP";
  super["group_id"] = groupId;
  super["app_version"] = GameConfig::ApplicationVersion();
  analytics.SetSuperProperties(super);
  Properties user = Properties::object();
  user["group_id"] = groupId;
  analytics.SetUserProperties(user);
  // Switched on after the properties are set, so that what it records can already carry the
  // channel, group and version.
  analytics.EnableAutoTrack(sdk::AnalyticsSdk::AllAutoTrack);
  analytics.TrackFirst("USER_FIRST", Properties::object());
  analytics.Flush();
  Attribution().LoadAfEvents();
  // TrackPackB does nothing until this is set, so it comes last, when the SDK and the attribution
  // events are ready.
  mHasInit = true;
}

void StatisticsManager::SaveAnalyticsState() { Attribution().SaveAfEvents(); }

// --- the core ---

void StatisticsManager::TrackEvent(StaEvent event) {
  // Noted before the common properties are added, so the list shows just the event's own ones. The
  // two stuck-watch events stay out because they carry this very list as their type and would nest
  // it in itself.
  if (event != StaEvent::maybe_bug && event != StaEvent::bug_recover) RememberEvent(event);
  AddCommonProperties();
  SendToSdk(event);
}

void StatisticsManager::RememberEvent(StaEvent event) {
  // The oldest text goes first, so the list never grows past LAST_EVENT_COUNT.
  if (mLastEvent.size() >= LAST_EVENT_COUNT) mLastEvent.pop_front();
  std::string text(EnumName(event));
  // The entries follow in the order they were set: id 3 and then type 5 add "(id:3)(type:5)" to
  // the event name.
  for (const auto& [key, value] : mProperties.items()) text += "(" + key + ":" + ValueText(value) + ")";
  mLastEvent.push_back(std::move(text));
}

void StatisticsManager::AddCommonProperties() {
  // Takes the player's place when there is none, so the values below need no null checks and go
  // out as GameData's defaults.
  static const GameData kNoPlayer{};
  // The put calls below take these keys by position, so both lists must keep the same order and
  // length. The fourth key, total_gameplaytimes, gets the fourth value, PlayGameTimes. A new
  // common property needs an entry in both places.
  static constexpr std::string_view kCommonKeys[] = {
      "total_gold", "total_crash", "total_amazon", "total_gameplaytimes", "total_rv",   "total_iv",
      "group_id",   "real_user",   "cash_user",    "acc_cash",            "cash_progress"};
  const GameData* player = Player();
  const GameData& data = player ? *player : kNoPlayer;
  const UserGroup_Record* group = player ? GameUtil::GetUserGroup() : nullptr;
  const auto& cashMaxIndex = LaterServices::Instance().cashMaxIndex;

  // The events' own keys are never common ones, so the common properties
  // are appended after them without looking each up; an own property of a
  // common key would be set in its place instead.
  Properties::object_t& entries = mProperties.get_ref<Properties::object_t&>();
  // Checked once for the whole set, because adding straight to the underlying vector does not look
  // for a key that is already there and would leave it in twice.
  const bool appended = std::none_of(entries.begin(), entries.end(), [](const auto& entry) {
    return std::find(std::begin(kCommonKeys), std::end(kCommonKeys), entry.first) != std::end(kCommonKeys);
  });
  if (appended) entries.reserve(entries.size() + std::size(kCommonKeys));
  size_t next = 0;
  const auto put = [&](auto&& value) {
    // Moves on in both branches, so the pairing of keys and values does not depend on how the
    // entry is stored.
    const std::string_view key = kCommonKeys[next++];
    if (appended)
      entries.emplace_back(key, std::forward<decltype(value)>(value));
    else
      mProperties[std::string(key)] = std::forward<decltype(value)>(value);
  };
  put(data.Gold);
  put(data.Cash);
  put(data.Amazon);
  put(data.PlayGameTimes);
  put(data.ShowRvTimes);
  put(data.ShowIvTimes);
  // Empty without a group; the id stored with the player is not used here, unlike in
  // InitAnalytics.
  put(group ? group->GroupId() : std::string());
  // The two flags go out as 1 or 0, not as JSON booleans.
  put(data.RealPlayGame ? 1 : 0);
  put(data.IsCashUser ? 1 : 0);
  put(data.TotalGetCash);
  // The slot in LaterServices may be unfilled; the progress is then sent as 0.
  put(cashMaxIndex ? cashMaxIndex() : 0);
}

// Leaves an empty object behind, not a null: AddCommonProperties takes a reference to the object
// inside mProperties, which throws on a null, and events such as fb_click set nothing of their own
// beforehand.
void StatisticsManager::SendToSdk(StaEvent event) {
  sdk::AnalyticsSdk& analytics = sdk::AnalyticsSdk::Instance();
  // The properties go with the event; the next one starts from none.
  Properties sent = std::exchange(mProperties, Properties::object());
  analytics.Track(EnumName(event), std::move(sent));
  analytics.Flush();
}

std::string StatisticsManager::LastEventsText() const {
  std::string text;
  // Oldest first, with the separator after the last text too: two events a and b give "a||b||".
  for (const std::string& last : mLastEvent) text += last + "||";
  return text;
}

// --- ads ---

void StatisticsManager::SetAdProperties(const std::string& adType, const std::string& network, double revenue,
                                        const std::string& placement) {
  // The placement goes under type and the ad type becomes the number under id. A rewarded video
  // with revenue 0.02 gives id 1 and para2 0.02.
  mProperties["type"] = placement;
  mProperties["id"] = AdTypeId(adType);
  mProperties["para1"] = network;
  mProperties["para2"] = revenue;
}

void StatisticsManager::TrackAdInventory(const std::string& adType) {
  mProperties["ad_type"] = adType;
  TrackEvent(StaEvent::ad_inventory);
}

void StatisticsManager::TrackAdImpression(const std::string& adType, const std::string& network, double revenue,
                                          const std::string& placement) {
  Attribution().OnAdImpression(adType);
  SetAdProperties(adType, network, revenue, placement);
  TrackEvent(StaEvent::ad_impression);
}

void StatisticsManager::TrackAdClick(const std::string& adType, const std::string& network, double revenue,
                                     const std::string& placement) {
  Attribution().OnAdClick(adType);
  SetAdProperties(adType, network, revenue, placement);
  TrackEvent(StaEvent::ad_click);
}

void StatisticsManager::TrackAdRevenue(const std::string& adType, const std::string& network,
                                       const std::string& placementId, double revenue, const std::string& adUnitId) {
  // Comes before the revenue is passed on below, so a start that was still waiting is tried first.
  // The component may not exist, hence the null check.
  if (AppsFlyerManager* appsFlyer = AppsFlyerManager::Instance()) appsFlyer->OnAdRevenueForAttribution();
  Attribution().OnAdRevenue(adType, revenue);
  mProperties["NetworkFirmId"] = network;
  mProperties["NetworkPlacementId"] = placementId;
  mProperties["Revenue"] = revenue;
  mProperties["TopOnPlacementId"] = adUnitId;
  mProperties["ad_type"] = adType;
  mProperties["Currency"] = "USD";
  // Adds the general ad keys to the detailed ones, so this event holds the revenue twice, as
  // Revenue and para2, and the placement twice, as NetworkPlacementId and type.
  SetAdProperties(adType, network, revenue, placementId);
  TrackEvent(StaEvent::ad_imp);
}

void StatisticsManager::TrackAdClose(const std::string& adType, const std::string& network, double revenue,
                                     const std::string& placement) {
  // Interstitials and banners both arrive as false here; the event below still tells them apart by
  // id.
  Attribution().OnAdClose(adType == "RewardedVideo");
  SetAdProperties(adType, network, revenue, placement);
  TrackEvent(StaEvent::ad_close);
}

void StatisticsManager::TrackAdResult(bool isRv, const std::string& placement, bool ok) {
  mProperties["id"] = isRv ? 1 : 0;
  mProperties["type"] = placement;
  // The outcome shows just in the event's name; the attribution side is told the same thing for
  // both.
  TrackEvent(ok ? StaEvent::ad : StaEvent::noads);
  Attribution().OnAdResult(isRv);
}

void StatisticsManager::TrackStartAd(bool isRv, const std::string& des) {
  mProperties["id"] = isRv ? 1 : 0;
  mProperties["type"] = des;
  TrackEvent(StaEvent::start_ad);
  Attribution().OnAdStart(isRv);
}

void StatisticsManager::TrackIvRequest(const std::string& placement) {
  // The same number AdTypeId gives interstitials.
  mProperties["id"] = 0;
  mProperties["type"] = placement;
  TrackEvent(StaEvent::iv_request);
}

// --- start, packs, social login ---

void StatisticsManager::TrackOpen() {
  Attribution().OnOpen();
  TrackEvent(StaEvent::open);
  // A failed check also reads as no VPN and ends here, with neither proxy report made.
  if (!AndroidBridge::CheckVPN()) return;
  // Reported at once, while the analytics event waits for PROXY_DELAY.
  Attribution().OnProxy();
  SendProxyEvent();
}

void StatisticsManager::SendProxyEvent() {
  TimerManager::Instance().Start(
      this, PROXY_DELAY, 1,
      [this] {
        // Filled when the timer fires, not when it is set: mProperties is shared, so an event sent
        // during the wait would take these entries with it and leave the proxy event without them.
        mProperties["id"] = AndroidBridge::GetDeviceCountry();
        mProperties["type"] = LanguageManager::Instance().AdCountryCode;
        TrackEvent(StaEvent::proxy);
      },
      PROXY_DELAY);
}

bool StatisticsManager::HasSetPackB() const { return Prefs::GetInt(PACK_B_KEY) == 1; }

void StatisticsManager::TrackPackB() {
  // A call before InitAnalytics writes no preference, so a later call can still make the report.
  if (!mHasInit || HasSetPackB()) return;
  Attribution().OnPackB();
  TrackEvent(StaEvent::packb);
  // Written after both reports and kept in the preferences, so later runs of the game do not
  // repeat them.
  Prefs::SetInt(PACK_B_KEY, 1);
}

void StatisticsManager::TrackPackC() {
  // Set before the event, so that its common property cash_user is already 1.
  if (GameData* player = Player()) player->IsCashUser = true;
  // There is no stored mark as for pack B; each call sends the event again.
  TrackEvent(StaEvent::packc);
  Attribution().OnPackC();
}

void StatisticsManager::TrackFbClick() { TrackEvent(StaEvent::fb_click); }
void StatisticsManager::TrackFbOk() { TrackEvent(StaEvent::fb_ok); }

// --- windows ---

void StatisticsManager::TrackShowPage(const std::string& name) {
  mProperties["id"] = name;
  TrackEvent(StaEvent::show_page);
}

void StatisticsManager::TrackClosePage(const std::string& name) {
  mProperties["id"] = name;
  TrackEvent(StaEvent::close_page);
}

void StatisticsManager::TrackShowPage2(RewardType type) {
  mProperties["id"] = std::string(EnumName(type));
  TrackEvent(StaEvent::show_page2);
}

void StatisticsManager::TrackNewbiePage() {
  TrackEvent(StaEvent::newbie_page);
  Attribution().OnNewbiePage();
}

// --- reward games ---

void StatisticsManager::TrackGiveaways() {
  GameData* player = Player();
  // Holds the count before this play: the first one sends 0 and leaves the counter at 1.
  mProperties["id"] = player ? player->GiveawaysPlayCount : 0;
  if (player) ++player->GiveawaysPlayCount;
  TrackEvent(StaEvent::giveaways);
}

void StatisticsManager::TrackNineBox() {
  GameData* player = Player();
  // Raised before it is read, so the first box sends 1, which is also the value used without a
  // player.
  if (player) ++player->SendOpenBoxTimes;
  mProperties["id"] = player ? player->SendOpenBoxTimes : 1;
  TrackEvent(StaEvent::ninebox);
}

void StatisticsManager::TrackFourBox() {
  GameData* player = Player();
  if (player) ++player->OpenGiftBoxTimes;
  // GetGiftTimes is only read, while the opened boxes under type already include this one.
  mProperties["id"] = player ? player->GetGiftTimes : 0;
  mProperties["type"] = player ? player->OpenGiftBoxTimes : 1;
  TrackEvent(StaEvent::fourbox);
}

void StatisticsManager::TrackWheel() {
  GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  // Raised before type is set: a player with 4 earlier wheels sends 5.
  if (player) ++player->WheelPlayCount;
  mProperties["type"] = player ? player->WheelPlayCount : 1;
  TrackEvent(StaEvent::wheel);
}

void StatisticsManager::TrackEnergy(EnergySource addBy) {
  const GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  mProperties["type"] = EnergyText(addBy);
  TrackEvent(StaEvent::energy);
}

void StatisticsManager::TrackPiggyBank(PiggyBankOpenBy openBy) {
  const GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  mProperties["type"] = PiggyBankText(openBy);
  TrackEvent(StaEvent::piggybank);
}

void StatisticsManager::TrackShop(int id, ShopCost costType) {
  mProperties["id"] = id;
  mProperties["type"] = ShopCostText(costType);
  TrackEvent(StaEvent::shop);
}

void StatisticsManager::TrackEnterNineBox() {
  GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  // The visit is counted on entry, and TrackLeaveNineBox reads the same counter without raising
  // it. Both events thus name the same visit: the third entry sends 3, and the leave text starts
  // with "第3次".
  if (player) ++player->TotalShowDrawBoxTime;
  mProperties["type"] = player ? player->TotalShowDrawBoxTime : 1;
  TrackEvent(StaEvent::enter_ninebox);
}

void StatisticsManager::TrackLeaveNineBox(int opened) {
  const GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  // The visit number is right only if TrackEnterNineBox ran for this visit; without a player it is
  // 0.
  mProperties["type"] = VisitText(player ? player->TotalShowDrawBoxTime : 0, opened);
  TrackEvent(StaEvent::leave_ninebox);
}

void StatisticsManager::TrackEnterFourBox() {
  const GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  // Not raised here, unlike the nine-box visit, so the caller has to count the current visit
  // beforehand if the number is to include it.
  mProperties["type"] = player ? player->GetGiftTimes : 0;
  TrackEvent(StaEvent::enter_fourbox);
}

void StatisticsManager::TrackLeaveFourBox(int opened) {
  const GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes : 0;
  mProperties["type"] = VisitText(player ? player->GetGiftTimes : 0, opened);
  // Repeats the number inside the visit text as a plain value, so it can be used without taking
  // the text apart.
  mProperties["result"] = opened;
  TrackEvent(StaEvent::leave_fourbox);
}

void StatisticsManager::TrackTestNineBoxOpen(int n) {
  const GameData* player = Player();
  // The nine-box visit as counted by TrackEnterNineBox, which ties the test events to it.
  mProperties["id"] = player ? player->TotalShowDrawBoxTime : 0;
  mProperties["type"] = n;
  TrackEvent(StaEvent::test_ninebox_open);
}

void StatisticsManager::TrackTestNineBoxCanOpen(int n) {
  const GameData* player = Player();
  mProperties["id"] = player ? player->TotalShowDrawBoxTime : 0;
  mProperties["type"] = n;
  Log::Info("reshow" + std::to_string(n));
  TrackEvent(StaEvent::test_ninebox_canopen);
}

// --- spins ---

void StatisticsManager::TrackStageEnd() {
  // Told before the counter below goes up, so anything it reads from the player is still the state
  // before this stage.
  Attribution().OnStageEnd();
  GameData* player = Player();
  mProperties["id"] = player ? player->PlayGameTimes + 1 : 1;
  // Raised before the event is sent, so the id and the common total_gameplaytimes agree: from 9
  // earlier games both go out as 10.
  if (player) ++player->PlayGameTimes;
  TrackEvent(StaEvent::stage_end);
}

void StatisticsManager::TrackEverySpin() {
  const GameData* player = Player();
  // Only read here, so the number includes this spin only if the caller has already counted it.
  mProperties["id"] = player ? player->TotalSpinTimes : 0;
  TrackEvent(StaEvent::every_spin);
}

// --- cash-out ---

void StatisticsManager::TrackNewbieId(const std::string& text) {
  mProperties["id"] = text;
  TrackEvent(StaEvent::newbie_id);
}

// Shared by the cash-out events whose id is a number, so that they keep the same shape.
void StatisticsManager::SetRedeemProperties(int n, CashOutKind kind) {
  mProperties["id"] = n;
  mProperties["type"] = std::string(EnumName(kind));
}

void StatisticsManager::TrackRedeem(int n, CashOutKind kind) {
  SetRedeemProperties(n, kind);
  TrackEvent(StaEvent::redeem);
}

void StatisticsManager::TrackDoneRedeem(const std::string& text, CashOutKind kind) {
  // The id is a text here, so the numeric helper above does not fit; type is filled the same way.
  mProperties["id"] = text;
  mProperties["type"] = std::string(EnumName(kind));
  TrackEvent(StaEvent::done_redeem);
}

void StatisticsManager::TrackPreRedeemTask(int n, CashOutKind kind) {
  SetRedeemProperties(n, kind);
  TrackEvent(StaEvent::pre_redeem_task);
}

void StatisticsManager::TrackDeadRedeem(int n, CashOutKind kind) {
  SetRedeemProperties(n, kind);
  TrackEvent(StaEvent::dead_redeem);
}

// --- H5 pages ---

void StatisticsManager::SetH5Properties(const std::string& type, int icon) {
  mProperties["id"] = type;
  // Icon 2 is sent as "icon2".
  mProperties["type"] = "icon" + std::to_string(icon);
}

void StatisticsManager::TrackShowH5(const std::string& type, int icon) {
  SetH5Properties(type, icon);
  TrackEvent(StaEvent::show_h5);
}

void StatisticsManager::TrackClickH5(const std::string& type, int icon) {
  SetH5Properties(type, icon);
  TrackEvent(StaEvent::click_h5);
}

void StatisticsManager::TrackLeaveH5(const std::string& type, int icon) {
  SetH5Properties(type, icon);
  TrackEvent(StaEvent::leave_h5);
}

void StatisticsManager::SetRvH5Properties(const std::string& type, const std::string& pos, double revenue) {
  mProperties["id"] = type;
  mProperties["type"] = pos;
  // The same key that carries the revenue in the ad events.
  mProperties["para2"] = revenue;
}

void StatisticsManager::TrackRvH5(const std::string& type, const std::string& pos, double revenue) {
  SetRvH5Properties(type, pos, revenue);
  TrackEvent(StaEvent::rv_h5);
}

void StatisticsManager::TrackRvH5Close(const std::string& type, const std::string& pos, double revenue) {
  SetRvH5Properties(type, pos, revenue);
  TrackEvent(StaEvent::rv_h5_close);
}

// --- stuck-interface watch ---

void StatisticsManager::CountTouch() {
  // The first touch marks the player as real, and the events after it send real_user as 1.
  if (GameData* player = Player(); player && !player->RealPlayGame) player->RealPlayGame = true;
  ++mTouchCount;
  // A set mBugId means this stall is already reported. Touches go on being counted, but no second
  // report follows until MarkProgress clears the id.
  if (mTouchCount < STUCK_TOUCH_COUNT || !mBugId.empty()) return;
  // The time down to the second serves as the id, and it is kept so that the recovery can be
  // matched to this report.
  mBugId = TimeUtil::Now().Format("yyyyMMddHHmmss");
  mProperties["id"] = mBugId;
  // What the player did before the stall, oldest event first.
  mProperties["type"] = LastEventsText();
  TrackEvent(StaEvent::maybe_bug);
}

void StatisticsManager::MarkProgress() {
  // Any progress starts the count again, so a report needs STUCK_TOUCH_COUNT touches with no
  // progress between them.
  mTouchCount = 0;
  if (!mBugId.empty()) {
    // Sent under the id of the earlier maybe_bug event. Without such a report, progress sends
    // nothing.
    mProperties["id"] = mBugId;
    mProperties["type"] = LastEventsText();
    TrackEvent(StaEvent::bug_recover);
  }
  // Cleared after the event has used it; this lets CountTouch report the next stall.
  mBugId.clear();
}
