#pragma once
// The ad mediation SDK, as the game reaches it: a start with an SDK key that
// reports the player's country, per ad unit loads that fill or fail after a
// delay, readiness, a show with a placement text, and the events of each
// impression (loaded, load failed, displayed, display failed, clicked,
// hidden, reward received, revenue paid) carrying the serving network's
// name, the placement text, the revenue of the impression in US dollars and
// the ad unit id; a banner at the bottom centre.
//
// Which loads fill, after how long, from which network and for how much
// comes from the scenario (AdScenario). Events arrive on the main thread in a
// later frame than the call that caused them, from the SDK's own callback
// object ("MaxSdkCallbacks", a scene root it makes when first needed), as the
// real SDK delivers them.
//
// A shown ad covers the game with a full-screen card drawn by the engine
// (AdOverlay): the network's name, a countdown, a tap-through to the
// advertiser, and a close button once the reward is earned (a rewarded
// video) or the interstitial has run. While it shows, the game loses the
// focus and its sound is paused, as when a phone's ad activity takes the
// screen. Headless (no window) the ad closes by itself at the end of its
// length of game time.
//
// The SDK never pays anything itself: the game pays on its events.
//
// Bad input is refused with a log line: an SDK key of the wrong form (the
// start never completes), an empty ad unit id (the load fails), a show of
// an ad that is not loaded or while another ad is on screen (display failed).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "sdk/ads/AdScenario.h"

namespace engine {
class GameObject;
}

namespace sdk {

class AdOverlay;

struct MaxAdInfo {
  std::string AdUnitIdentifier;
  std::string AdFormat;  // "REWARDED", "INTER", "BANNER"
  std::string NetworkName;
  std::string Placement;
  double Revenue = 0;  // US dollars, this one impression
};

struct MaxErrorInfo {
  int Code = 0;
  std::string Message;
};

struct MaxSdkConfiguration {
  std::string CountryCode;
};

// The event set of one ad format; the game subscribes by setting the fields.
struct MaxAdEvents {
  using AdEvent = std::function<void(const std::string& adUnitId, const MaxAdInfo& adInfo)>;
  AdEvent OnAdLoadedEvent;
  std::function<void(const std::string& adUnitId, const MaxErrorInfo& error)> OnAdLoadFailedEvent;
  AdEvent OnAdDisplayedEvent;
  std::function<void(const std::string& adUnitId, const MaxErrorInfo& error, const MaxAdInfo& adInfo)>
      OnAdDisplayFailedEvent;
  AdEvent OnAdClickedEvent;
  AdEvent OnAdHiddenEvent;
  AdEvent OnAdReceivedRewardEvent;  // rewarded videos only
  AdEvent OnAdRevenuePaidEvent;
};

enum class BannerPosition { BottomCenter, TopCenter };

class MaxSdk {
 public:
  // Error codes of the events.
  static constexpr int kNoFill = 204;
  static constexpr int kInvalidAdUnitId = -5603;
  static constexpr int kAdNotReady = -24;
  static constexpr int kFullscreenAdAlreadyShowing = -23;
  static constexpr int kDisplayFailed = -4205;

  static MaxSdk& Instance();
  // TESTS ONLY: a fresh SDK (scenario, units, subscriptions, overlay).
  static void ResetForTests();

  // --- scenario ---
  AdScenario& scenario() { return mScenario; }
  bool SetScenario(std::string_view key, std::string_view value, std::string& why) {
    return mScenario.Set(key, value, why);
  }

  // --- start ---
  std::function<void(const MaxSdkConfiguration&)> OnSdkInitializedEvent;
  void SetSdkKey(std::string_view sdkKey);
  // Starts the SDK; OnSdkInitializedEvent follows after the scenario's
  // start delay. With an SDK key of the wrong form the start is refused.
  void InitializeSdk();
  bool IsInitialized() const { return mInitialized; }
  // Letters, digits, '-' and '_', 1 to 128 characters.
  static bool IsWellFormedSdkKey(std::string_view sdkKey);

  // --- full-screen ads ---
  MaxAdEvents Rewarded;
  MaxAdEvents Interstitial;
  MaxAdEvents Banner;  // clicked and revenue paid only

  void LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, Format::Rewarded); }
  bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId, Format::Rewarded); }
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {}) {
    Show(adUnitId, placement, customData, Format::Rewarded);
  }
  void LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, Format::Interstitial); }
  bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId, Format::Interstitial); }
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement = {}, const std::string& customData = {}) {
    Show(adUnitId, placement, customData, Format::Interstitial);
  }

  // --- banner ---
  void CreateBanner(const std::string& adUnitId, BannerPosition position);
  void ShowBanner(const std::string& adUnitId);
  void HideBanner(const std::string& adUnitId);
  bool IsBannerShowing(const std::string& adUnitId) const;

  void ShowMediationDebugger();
  bool MediationDebuggerShown() const { return mDebuggerShown; }

  // --- what tests and the automation can see ---
  struct LoadRequest {
    std::string adUnitId;
    double at = 0;  // seconds of game time (unscaled)
  };
  const std::vector<LoadRequest>& LoadRequests() const { return mLoadRequests; }
  const std::string& SdkKey() const { return mSdkKey; }
  // The ad on screen, or null.
  AdOverlay* Overlay() const;

  // Called by the callback object each frame: delivers the events that are due.
  void Tick(double now);

  // Called by the overlay.
  void OnOverlayRewardEarned();
  void OnOverlayClicked();
  void OnOverlayClosed();

 private:
  enum class Format { Rewarded, Interstitial };
  enum class UnitState { Idle, Loading, Ready, Showing };
  struct Unit {
    Format format = Format::Rewarded;
    UnitState state = UnitState::Idle;
    MaxAdInfo ad;  // the loaded ad
  };
  struct Pending {
    double due;
    std::uint64_t order;
    std::function<void()> deliver;
  };

  MaxSdk() = default;
  void Load(const std::string& adUnitId, Format format);
  bool IsReady(const std::string& adUnitId, Format format) const;
  void Show(const std::string& adUnitId, const std::string& placement, const std::string& customData, Format format);
  void Later(double seconds, std::function<void()> deliver);
  void FailDisplay(const std::string& adUnitId, Format format, MaxAdInfo info, int code, std::string message);
  MaxAdEvents& EventsOf(Format format) { return format == Format::Rewarded ? Rewarded : Interstitial; }
  void EnsureCallbackObject();
  double Now() const;
  std::string NextNetwork();
  bool Fills();

  AdScenario mScenario;
  std::string mSdkKey;
  bool mStarting = false;
  bool mInitialized = false;
  bool mDebuggerShown = false;
  std::map<std::string, Unit, std::less<>> mUnits;
  std::map<std::string, bool, std::less<>> mBanners;  // ad unit id -> showing
  std::vector<Pending> mPending;
  std::uint64_t mNextOrder = 0;
  size_t mNextNetwork = 0;
  std::vector<LoadRequest> mLoadRequests;
  engine::Weak<engine::GameObject> mCallbackObject;
  engine::Weak<AdOverlay> mOverlay;
  std::string mShowingUnit;  // the unit of the ad on screen
};

}  // namespace sdk
