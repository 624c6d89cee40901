/*
 * Chooses a web page ad for the player's country, loads it ahead of time and shows it as a
 * rewarded video. Refresh starts the cycle: a rule is drawn into CurData and mPage prepares its
 * address. TryShowH5Ad then decides whether the ad may run and opens the window, whose callbacks
 * report the showing and the closing. Closing pays the reward, destroys the page and prepares the
 * next ad. Daily counts per type are kept in Prefs.
 */
#include "ads/AdH5Manager.h"

#include <memory>

#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "ads/H5Rules.h"
#include "ads/UI_AdH5.h"
#include "config/GameConfig.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/random/Random.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "sdk/webview/WebView.h"
#include "ui/UIManager.h"

namespace {

std::string H5Today() { return TimeUtil::Now().Format("yyyyMMdd"); }

// Every kind the configuration can show as an ad: a new day starts each of them at 0.
std::vector<std::string> H5KnownTypes(const H5Config& h5) {
  // A type may appear more than once, which does no harm when each is only set to 0.
  std::vector<std::string> types = h5.ShowH5Force;
  for (const auto& [country, rules] : h5.AdH5Datas)
    for (const AdH5Rule& rule : rules) types.push_back(rule.Type);
  return types;
}

std::string H5CountKey(const std::string& type) { return AdH5Manager::TODAY_H5_SHOW_TIMES_KEY + type; }

const std::string& AdH5Country() { return LanguageManager::Instance().CountryCode(); }

}  // namespace

AdH5Manager::AdH5Manager() : mPage(*this, kViewName) {}

// TryShowH5Ad reads CurData unchecked after this, so the has_value test must stay.
bool AdH5Manager::IsLoaded() const { return mPage.mInitOk && mPage.HasView() && CurData.has_value(); }

int AdH5Manager::GetTodayShowTimes(const std::string& type) {
  const std::string today = H5Today();
  if (Prefs::GetString(LAST_SHOW_H5AD_TIME_KEY) != today) {
    // Yesterday's counts of every kind end, not only the one asked first.
    for (const std::string& known : H5KnownTypes(GameConfig::Instance().h5Config)) Prefs::SetInt(H5CountKey(known), 0);
    // Covers a type that the configuration does not list.
    Prefs::SetInt(H5CountKey(type), 0);
    Prefs::SetString(LAST_SHOW_H5AD_TIME_KEY, today);
    return 0;
  }
  return Prefs::GetInt(H5CountKey(type));
}

// The ad runs when the next ordinary ad is worth less than the rule's NeedEcpm and enough ads have
// been seen. `force` skips both tests, but not the loaded check or the daily limit.
bool AdH5Manager::TryShowH5Ad(std::function<void()> callback, const std::string& P, bool force) {
  if (!IsLoaded()) return false;
  if (mNextAdEcpm >= CurData->NeedEcpm) {
    if (!force) return false;
  } else {
    const GameData* data = PlayerDataManager::Instance().Data();
    // The coming ad counts too: with AdTimes 3, two ads seen are enough. Missing player data
    // counts as none seen.
    const int seen = data ? data->ShowIvTimes + data->ShowRvTimes : 0;
    if (seen + 1 < CurData->AdTimes && !force) return false;
  }
  const int shows = GetTodayShowTimes(CurData->Type);
  if (shows >= CurData->PerDayShowTimes) return false;
  mPos = P;
  IAdTracker::Current().TrackAdResult(true, P, true);
  OnAdRewarded = std::move(callback);
  // Counted when the window is requested, before the page reports that it was shown.
  Prefs::SetInt(H5CountKey(CurData->Type), shows + 1);
  auto args = std::make_shared<AdH5Args>();
  args->Rule = *CurData;
  // The callbacks look the manager up again instead of capturing `this`, so a window that outlives
  // it finds null.
  args->Page = [] {
    AdH5Manager* manager = Instance();
    return manager ? &manager->mPage : nullptr;
  };
  args->OnShown = [] {
    if (AdH5Manager* manager = Instance()) manager->OnH5AdShown();
  };
  args->OnClosed = [] {
    if (AdH5Manager* manager = Instance()) manager->OnH5AdClosed();
  };
  UIManager::Instance().OpenWindow<UI_AdH5>(std::move(args));
  return true;
}

void AdH5Manager::Refresh() {
  // Makes IsLoaded answer false until the page is marked ready again.
  mPage.SetInitOk(false);
  if (PackSwitch::Instance().IsPackB() && !AdH5Country().empty()) PrepareH5Ad();
}

void AdH5Manager::SelectH5Ad() {
  CurData.reset();
  const std::vector<AdH5Rule> candidates =
      H5Rules::CandidateRules(GameConfig::Instance().h5Config, AdH5Country(), GetTodayShowTimes);
  // CurData stays empty here, so no ad counts as loaded.
  if (candidates.empty()) return;
  const int pick = engine::Engine::Current().random().Range(0, static_cast<int>(candidates.size()));
  CurData = candidates[static_cast<size_t>(pick)];
}

void AdH5Manager::PrepareH5Ad() {
  SelectH5Ad();
  if (!CurData) return;
  // Type and country are copied into the callback, so a later change of CurData cannot alter this
  // page's address.
  const std::string type = CurData->Type;
  const std::string country = AdH5Country();
  mPage.Prepare(type, [type, country](const std::string& adid) {
    const GameConfig& config = GameConfig::Instance();
    return H5Rules::AdAddress(config.h5Config, type, country, adid, config.basic.packageName);
  });
}

// An eCPM is the revenue for a thousand impressions, so a NeedEcpm of 20 reports 0.02 for one.
double AdH5Manager::Revenue() const { return CurData ? CurData->NeedEcpm / 1000.0 : 0; }

void AdH5Manager::OnH5AdShown() {
  // This count feeds the AdTimes test of later requests.
  if (GameData* data = PlayerDataManager::Instance().Data()) ++data->ShowRvTimes;
  const std::string type = CurData ? CurData->Type : std::string();
  IAdTracker& tracker = IAdTracker::Current();
  tracker.TrackRvH5(type, mPos, Revenue());
  tracker.TrackAdImpression("RewardedVideo", type, Revenue(), mPos);
  tracker.TrackAdRevenue("RewardedVideo", type, mPos, Revenue(), "");
  AdService::RvShowing = true;
  mPage.ShowFull();
}

void AdH5Manager::OnH5AdClosed() {
  // Read before PrepareH5Ad below replaces CurData, so the close is reported for the ad that was
  // shown.
  const std::string type = CurData ? CurData->Type : std::string();
  IAdTracker& tracker = IAdTracker::Current();
  tracker.TrackRvH5Close(type, mPos, Revenue());
  tracker.TrackAdClose("RewardedVideo", type, Revenue(), mPos);
  AdService::RvShowing = false;
  PlayerDataManager::Instance().CountAdWatched();
  // Taken first: the reward may start another request.
  std::function<void()> rewarded = std::move(OnAdRewarded);
  // A moved-from std::function has no defined content. Clearing it before the call keeps any
  // callback the reward may set.
  OnAdRewarded = nullptr;
  if (rewarded) rewarded();
  AdService::IsRvBack = true;
  mPage.Destroy();
  PrepareH5Ad();
}
