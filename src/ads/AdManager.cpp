/*
 * Drives the MAX mediation SDK for rewarded videos, interstitials and banners. Construction copies
 * the unit ids and starts the SDK; its initialized event then subscribes the handlers and requests
 * the first loads. An accepted show stores its callback and raises an on-screen flag, which the
 * reward, hidden and display-failed handlers read or lower before the next ad is loaded. Failed
 * loads come back through LoadAfter with a growing delay. The daily Facebook count kept in Prefs
 * decides which rewarded unit is loaded, tested and shown.
 */
#include "ads/AdManager.h"

#include <algorithm>
#include <vector>

#include "ads/AdService.h"
#include "ads/AdTracker.h"
#include "ads/IAdH5Offer.h"
#include "config/GameConfig.h"
#include "config/GameSetSettings.h"
#include "config/LanguageManager.h"
#include "core/LaterServices.h"
#include "core/Log.h"
#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/routine/Wait.h"
#include "player/TimeUtil.h"
#include "sdk/ads/BigoAdSdk.h"
#include "sdk/ads/MaxSdk.h"

namespace {

sdk::MaxSdk& Sdk() { return sdk::MaxSdk::Instance(); }

std::string Today() { return TimeUtil::Now().Format("yyyyMMdd"); }

// Waits `seconds` of game time, then loads again (unless the manager is gone).
engine::Routine LoadAfter(std::weak_ptr<AdManager*> manager, int seconds, bool rewarded) {
  co_await engine::Wait::Seconds(static_cast<float>(seconds));
  // Two checks are needed: lock fails once the manager has released mSelf, and the stored pointer
  // is already null from the start of its destructor.
  const auto alive = manager.lock();
  if (!alive || !*alive) co_return;
  if (rewarded)
    (*alive)->LoadRewardedAd();
  else
    (*alive)->LoadInterstitialAd();
}

}  // namespace

// mSelf is built before Init runs because the retries started later copy it. Init is virtual, but
// called from this constructor it runs AdManager's own version, even for a derived class.
AdManager::AdManager() : mSelf(std::make_shared<AdManager*>(this)) { Init(); }

AdManager::~AdManager() {
  *mSelf = nullptr;
  // The SDK object is shared and many handlers capture `this`, so every event group set by this
  // class is emptied; a late event would otherwise reach a destroyed manager.
  sdk::MaxSdk& max = Sdk();
  max.OnSdkInitializedEvent = nullptr;
  max.Rewarded = {};
  max.Interstitial = {};
  max.Banner = {};
}

void AdManager::Init() {
  const MaxConfig& config = GameConfig::Instance().max;
  // 1. The second network's own SDK, when it has an app id.
  if (!config.BigoAppId.empty()) StartSecondNetwork(config.BigoAppId);
  // 2. The two custom adapters (they check the edition themselves).
  CallLater(LaterServices::Instance().enableCustomAdAdapters);
  // 3. The unit ids.
  mRvId = config.RewardedAdUnitId;
  mIvId = config.InterstitialAdUnitId;
  mBannerId = config.BannerAdUnitId;
  mOpenId = config.OpenAdUnitId;
  mMrecId = config.MRecAdUnitId;
  mRvId2 = config.RewardedAdUnitId2;
  ReportMissingIds();
  // 4. The mediation start.
  Sdk().OnSdkInitializedEvent = [this](const sdk::MaxSdkConfiguration& c) { OnSdkInitialized(c); };
  if (!sdk::MaxSdk::IsWellFormedSdkKey(config.SdkKey))
    Log::Error("Max.SdkKey is missing or not of the form of an SDK key: the ad mediation does not start, no ad will show");
  // The initialized handler is already in place, so the event is caught even if the start
  // completes inside InitializeSdk. A malformed key is only logged above and still passed on.
  Sdk().SetSdkKey(config.SdkKey);
  Sdk().InitializeSdk();
}

void AdManager::StartSecondNetwork(const std::string& appId) {
  sdk::BigoAdConfig bigo;
  bigo.appId = appId;
  bigo.channel = "gp";
  bigo.debugLog = false;
  // The completion handler captures nothing, so it does not depend on the manager still being
  // alive.
  sdk::BigoAdSdk::Instance().Initialize(bigo, [] {
    const sdk::BigoAdSdk& started = sdk::BigoAdSdk::Instance();
    Log::Info(std::string("IsInitialized: ") + (started.IsInitialized() ? "True" : "False"));
    Log::Info("SDK Version: " + started.SDKVersion() + "(" + started.SDKVersionName() + ")");
  });
}

// Only the rewarded and interstitial ids are checked; an empty banner or second rewarded id is not
// logged.
void AdManager::ReportMissingIds() const {
  std::vector<std::string> missing;
  if (mRvId.empty()) missing.emplace_back("RewardedAdUnitId");
  if (mIvId.empty()) missing.emplace_back("InterstitialAdUnitId");
  if (missing.empty()) return;
  std::string names;
  for (const std::string& name : missing) names += (names.empty() ? "" : ", ") + name;
  Log::Error("Max: ad unit ids missing from the configuration (" + names + "): those ads never load and pay nothing");
}

void AdManager::OnSdkInitialized(const sdk::MaxSdkConfiguration& configuration) {
  LanguageManager& language = LanguageManager::Instance();
  // The SDK's country only fills a gap, while AdCountryCode is overwritten either way. This must
  // precede the loads, because GetRewardedAdUnitId looks up its limit by CountryCode.
  if (language.CountryCode().empty() && !configuration.CountryCode.empty())
    language.SetCountryCode(configuration.CountryCode);
  language.AdCountryCode = configuration.CountryCode;
  // Subscribing comes before the first loads; a failure raised with no handler set would never
  // start the retry chain.
  SubscribeInterstitialEvents();
  SubscribeRewardedEvents();
  SubscribeBannerEvents();
  LoadRewardedAd();
  LoadInterstitialAd();
  if (GameSetSettings::IsTestMode() && GameSetSettings::IsOpenMaxDebugMode()) Sdk().ShowMediationDebugger();
}

void AdManager::SubscribeInterstitialEvents() {
  sdk::MaxAdEvents& events = Sdk().Interstitial;
  events.OnAdClickedEvent = [](const std::string&, const sdk::MaxAdInfo& ad) { ReportClick(kInterstitialFormat, ad); };
  events.OnAdLoadedEvent = [this](const std::string&, const sdk::MaxAdInfo&) { mRetryAttemptI = 0; };
  events.OnAdLoadFailedEvent = [this](const std::string&, const sdk::MaxErrorInfo&) {
    // The failure is counted before the delay is computed, so the first retry waits 2 s, not 1.
    ++mRetryAttemptI;
    DelayLoadInterstitialAdAsync(RetryDelaySeconds(mRetryAttemptI));
  };
  // The caller still goes on after a failed display. The flags are lowered before the callback
  // runs, so a callback that asks for another ad is not refused because of this one.
  events.OnAdDisplayFailedEvent = [this](const std::string&, const sdk::MaxErrorInfo& error, const sdk::MaxAdInfo&) {
    Log::Warning("interstitial display failed: " + error.Message);
    mIvOnScreen = false;
    AdService::RvShowing = false;  // nothing is on screen
    InvokeAndClear(mIvCallBack);
    LoadInterstitialAd();
  };
  events.OnAdHiddenEvent = [this](const std::string&, const sdk::MaxAdInfo& ad) {
    AdService::RvShowing = false;
    if (!mIvOnScreen) {
      Log::Warning("interstitial hidden without being shown: ignored");
      return;
    }
    mIvOnScreen = false;
    ReportClose(kInterstitialFormat, ad);
    InvokeAndClear(mIvCallBack);
    LoadInterstitialAd();
  };
  events.OnAdDisplayedEvent = [](const std::string&, const sdk::MaxAdInfo& ad) {
    ReportImpression(kInterstitialFormat, ad);
  };
  events.OnAdRevenuePaidEvent = [](const std::string&, const sdk::MaxAdInfo& ad) {
    ReportRevenuePaid(kInterstitialFormat, ad);
  };
}

void AdManager::SubscribeRewardedEvents() {
  sdk::MaxAdEvents& events = Sdk().Rewarded;
  events.OnAdLoadedEvent = [this](const std::string&, const sdk::MaxAdInfo& ad) {
    // The value passed is revenue per impression; AdH5Manager multiplies it by 1000, so 0.012 is
    // kept as 12.
    if (IAdH5Offer* h5 = IAdH5Offer::Current()) h5->SetNextAdEcpm(ad.Revenue);
    mRetryAttemptR = 0;
  };
  events.OnAdLoadFailedEvent = [this](const std::string&, const sdk::MaxErrorInfo&) {
    ++mRetryAttemptR;
    DelayLoadRewardedAdAsync(RetryDelaySeconds(mRetryAttemptR));
  };
  // Unlike the interstitial case, the callback is not run. It stays stored until the next accepted
  // show replaces it, and the lowered flag keeps a stray reward event from paying it.
  events.OnAdDisplayFailedEvent = [this](const std::string&, const sdk::MaxErrorInfo& error, const sdk::MaxAdInfo&) {
    Log::Warning("rewarded video display failed: " + error.Message + "; nothing is paid");
    mRvOnScreen = false;
    AdService::RvShowing = false;  // nothing is on screen
    LoadRewardedAd();
  };
  events.OnAdDisplayedEvent = [](const std::string&, const sdk::MaxAdInfo& ad) {
    std::string network = ad.NetworkName;
    // The cast to unsigned char matters: tolower is undefined for negative char values.
    std::transform(network.begin(), network.end(), network.begin(), [](unsigned char c) { return std::tolower(c); });
    // TodayFbTimes runs first and resets a count left from another day, so the sum starts from
    // today's figure. Counting at display also means the reload after closing already sees the new
    // total.
    if (network == "facebook") SetTodayFbTimes(TodayFbTimes() + 1);
    ReportImpression(kRewardedFormat, ad);
  };
  events.OnAdClickedEvent = [](const std::string&, const sdk::MaxAdInfo& ad) { ReportClick(kRewardedFormat, ad); };
  // Closing pays nothing by itself; payment comes only from the reward event, which must arrive
  // while the flag is still up.
  events.OnAdHiddenEvent = [this](const std::string&, const sdk::MaxAdInfo& ad) {
    AdService::RvShowing = false;
    if (!mRvOnScreen) {
      Log::Warning("rewarded video hidden without being shown: ignored");
      return;
    }
    mRvOnScreen = false;
    ReportClose(kRewardedFormat, ad);
    LoadRewardedAd();
  };
  events.OnAdReceivedRewardEvent = [this](const std::string&, const sdk::MaxAdInfo&) {
    if (!mRvOnScreen) {
      Log::Warning("rewarded video reward without a video on screen: nothing is paid");
      return;
    }
    // The callback is emptied as it is taken, so a second reward event for the same show pays
    // nothing. The flag stays up until the hidden event, so a show requested inside the callback
    // is refused.
    InvokeAndClear(mRvCallBack);
  };
  events.OnAdRevenuePaidEvent = [](const std::string&, const sdk::MaxAdInfo& ad) {
    ReportRevenuePaid(kRewardedFormat, ad);
  };
}

// Banner events go through the virtual OnBanner methods, so a derived manager can change them.
// Unlike the other formats, they raise no toast and no player counter.
void AdManager::SubscribeBannerEvents() {
  sdk::MaxAdEvents& events = Sdk().Banner;
  events.OnAdClickedEvent = [this](const std::string&, const sdk::MaxAdInfo& ad) {
    OnBannerClicked(ad.NetworkName, ad.Revenue, ad.Placement);
  };
  events.OnAdRevenuePaidEvent = [this](const std::string&, const sdk::MaxAdInfo& ad) {
    OnBannerRevenuePaid(ad.NetworkName, ad.Placement, ad.Revenue, ad.AdUnitIdentifier);
  };
}

// The exponent is clamped to 0..6: 1 failure gives 2 s, 3 give 8 s, and 6 or more give 64 s.
int AdManager::RetryDelaySeconds(int failures) { return 1 << std::clamp(failures, 0, kMaxRetryExponent); }

void AdManager::DelayLoadRewardedAdAsync(int seconds) {
  // Without a running engine there is nothing to wait on, so no retry is scheduled.
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().routines().Start(LoadAfter(std::weak_ptr<AdManager*>(mSelf), seconds, true));
}

void AdManager::DelayLoadInterstitialAdAsync(int seconds) {
  if (engine::Engine::HasCurrent())
    engine::Engine::Current().routines().Start(LoadAfter(std::weak_ptr<AdManager*>(mSelf), seconds, false));
}

void AdManager::LoadRewardedAd() { Sdk().LoadRewardedAd(GetRewardedAdUnitId()); }
void AdManager::LoadInterstitialAd() { Sdk().LoadInterstitial(mIvId); }
bool AdManager::IsRewardedAdReady() { return Sdk().IsRewardedAdReady(GetRewardedAdUnitId()); }
bool AdManager::IsInterstitialAdReady() { return Sdk().IsInterstitialReady(mIvId); }

// A refused request drops its own callback without running it and leaves the callback of the ad on
// screen untouched.
void AdManager::ShowRewardedAd(std::function<void()> callback, const std::string& placement) {
  if (mRvOnScreen || mIvOnScreen) {
    Log::Warning("a rewarded video was asked while another ad is on screen: refused, nothing is paid");
    return;
  }
  // Callback and flag are set before the SDK call, so an event raised during that call already
  // finds them.
  mRvCallBack = std::move(callback);
  mRvOnScreen = true;
  Sdk().ShowRewardedAd(GetRewardedAdUnitId(), placement, "");
  IAdTracker::Current().TrackAdInventory(kRewardedFormat);
}

void AdManager::ShowInterstitialAd(std::function<void()> callback, const std::string& placement) {
  if (mRvOnScreen || mIvOnScreen) {
    Log::Warning("an interstitial was asked while another ad is on screen: refused");
    if (callback) callback();  // the caller goes on, as after any refused interstitial
    return;
  }
  mIvCallBack = std::move(callback);
  mIvOnScreen = true;
  Sdk().ShowInterstitial(mIvId, placement, "");
  IAdTracker::Current().TrackAdInventory(kInterstitialFormat);
}

void AdManager::CreateBanner() { Sdk().CreateBanner(mBannerId, sdk::BannerPosition::BottomCenter); }
void AdManager::ShowBanner() { Sdk().ShowBanner(mBannerId); }
void AdManager::HideBanner() { Sdk().HideBanner(mBannerId); }

// The player's country is looked up first, then "ALL"; with neither, the first unit stays in use.
// With limits US 3 and ALL 5, a US player moves to the second unit once the count is 3, a player
// from an unlisted country at 5. A limit of 0 selects the second unit from the start.
std::string AdManager::GetRewardedAdUnitId() const {
  const std::map<std::string, int>& limits = GameConfig::Instance().max.FbLimits;
  if (mRvId2.empty() || limits.empty()) return mRvId;
  auto limit = limits.find(LanguageManager::Instance().CountryCode());
  if (limit == limits.end()) limit = limits.find("ALL");
  if (limit == limits.end()) return mRvId;
  return TodayFbTimes() >= limit->second ? mRvId2 : mRvId;
}

// Reading can also write: any stored day other than today, including none at all or a later one,
// resets the count and stamps today.
int AdManager::TodayFbTimes() {
  const std::string today = Today();
  if (Prefs::GetString(LAST_GET_TIME_KEY) != today) {
    Prefs::SetInt(TODAY_FB_RV_TIMES_KEY, 0);
    Prefs::SetString(LAST_GET_TIME_KEY, today);
    return 0;
  }
  return Prefs::GetInt(TODAY_FB_RV_TIMES_KEY, 0);
}

// The day is not stamped here, so call TodayFbTimes first; otherwise a count written under an old
// day is wiped at the next read.
void AdManager::SetTodayFbTimes(int times) { Prefs::SetInt(TODAY_FB_RV_TIMES_KEY, times); }
