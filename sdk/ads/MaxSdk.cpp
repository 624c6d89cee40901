/*
 * Runs ad loads and shows as timed state changes: the calls update the state, and what they report
 * to the game is queued through Later and delivered by Tick. A unit goes from Idle to Loading,
 * Ready, Showing and back to Idle; a load without fill or a failed display also ends in Idle. The
 * key must be set before InitializeSdk, and loads are ignored until that start has been delivered.
 * One ad shows at a time, and mShowingUnit tells the overlay's callbacks which unit they concern.
 */
#include "sdk/ads/MaxSdk.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/PlatformLog.h"
#include "engine/random/Random.h"
#include "sdk/ads/AdOverlay.h"
#include "sdk/android/UrlOpener.h"

namespace sdk {
namespace {

// The SDK's callback object: delivers the events that are due, once a frame.
class MaxSdkCallbacks final : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "MaxSdkCallbacks"; }

 protected:
  // Passes the same unscaled clock that Now() uses for due times; the two must stay the same for
  // Tick's comparison to hold.
  void Update() override { MaxSdk::Instance().Tick(engine::Engine::Current().time().unscaledTime()); }
};

// Hands out the pointer by reference so that ResetForTests can null it and the next Instance()
// builds a new SDK.
MaxSdk*& InstanceSlot() {
  static MaxSdk* sdk = nullptr;
  return sdk;
}

void Warn(const std::string& line) { engine::PlatformLog::Write(engine::LogSeverity::Warning, "MaxSdk: " + line); }
void Info(const std::string& line) { engine::PlatformLog::Write(engine::LogSeverity::Info, "MaxSdk: " + line); }

// Where the ad's frame delivery starts: the frame after the call.
constexpr double kNextFrame = 0;

}  // namespace

MaxSdk& MaxSdk::Instance() {
  MaxSdk*& sdk = InstanceSlot();
  if (!sdk) sdk = new MaxSdk();  // lives for the process, like the real SDK
  return *sdk;
}

void MaxSdk::ResetForTests() {
  MaxSdk*& sdk = InstanceSlot();
  if (sdk && engine::Engine::HasCurrent()) {
    // The callback object has to go too: its Update calls Instance(), which would create an SDK
    // again after the reset.
    if (engine::GameObject* o = sdk->mCallbackObject.Get()) engine::Destroy(o);
    if (AdOverlay* overlay = sdk->mOverlay.Get()) engine::Destroy(&overlay->gameObject());
    // Deleting the SDK drops its queue, including a hidden event that would have resumed the
    // sound, so it is resumed here.
    engine::Engine::Current().audio().SetPaused(false);
  }
  delete sdk;
  sdk = nullptr;
}

AdOverlay* MaxSdk::Overlay() const { return mOverlay.Get(); }

bool MaxSdk::IsWellFormedSdkKey(std::string_view sdkKey) {
  if (sdkKey.empty() || sdkKey.size() > 128) return false;
  return std::all_of(sdkKey.begin(), sdkKey.end(), [](char c) {
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold for bytes above 127.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
  });
}

void MaxSdk::SetSdkKey(std::string_view sdkKey) { mSdkKey = std::string(sdkKey); }

void MaxSdk::InitializeSdk() {
  // A second call while starting or started does nothing. A refused key leaves both flags false,
  // so the game can set another key and call again.
  if (mInitialized || mStarting) return;
  if (!IsWellFormedSdkKey(mSdkKey)) {
    Warn("the SDK key is missing or not of the form of an SDK key (1 to 128 letters, digits, '-' or '_'); "
         "the SDK does not start and no ad will load");
    return;
  }
  mStarting = true;
  Later(mScenario.initDelay, [this] {
    // The flags change before the event so that its handler can load ads at once.
    mStarting = false;
    mInitialized = true;
    Info("initialised, country " + mScenario.country);
    if (OnSdkInitializedEvent) OnSdkInitializedEvent(MaxSdkConfiguration{mScenario.country});
  });
}

double MaxSdk::Now() const {
  return engine::Engine::HasCurrent() ? engine::Engine::Current().time().unscaledTime() : 0.0;
}

void MaxSdk::EnsureCallbackObject() {
  // The handle is weak, so if the object has been destroyed the next Later makes another. Without
  // an engine none is made and events stay queued.
  if (mCallbackObject || !engine::Engine::HasCurrent()) return;
  engine::GameObject& o = engine::Engine::Current().scene().CreateObject("MaxSdkCallbacks");
  // Without this a scene load would destroy the object, and pending events would wait until
  // another Later call.
  engine::Engine::Current().scene().KeepAcrossLoads(o);
  o.AddComponent<MaxSdkCallbacks>();
  mCallbackObject = &o;
}

void MaxSdk::Later(double seconds, std::function<void()> deliver) {
  EnsureCallbackObject();
  // With the clock at 10 and a delay of 1.5, the event is due at 11.5. The rising order number
  // settles ties between equal due times.
  mPending.push_back(Pending{Now() + seconds, mNextOrder++, std::move(deliver)});
}

void MaxSdk::Tick(double now) {
  // Most frames nothing is due: no list is made or moved then.
  if (std::none_of(mPending.begin(), mPending.end(), [now](const Pending& p) { return p.due <= now; })) return;
  // Events raised while delivering wait for the next frame.
  std::vector<Pending> due;
  auto firstLater = std::stable_partition(mPending.begin(), mPending.end(), [now](const Pending& p) { return p.due <= now; });
  std::move(mPending.begin(), firstLater, std::back_inserter(due));
  // Due entries leave the queue before any is delivered, because a handler may call Later and grow
  // mPending, which would invalidate iterators into it.
  mPending.erase(mPending.begin(), firstLater);
  // Sorts by due time, then by call order: (due 5, order 7), (due 4, order 9), (due 5, order 8)
  // are delivered as orders 9, 7, 8.
  std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (Pending& p : due) p.deliver();
}

std::string MaxSdk::NextNetwork() {
  if (mScenario.networks.empty()) return "AppLovin";
  // Takes the networks in turn, wrapping round: with two in the list, successive filled loads get
  // the first, the second, then the first again.
  const std::string& name = mScenario.networks[mNextNetwork % mScenario.networks.size()];
  ++mNextNetwork;
  return name;
}

bool MaxSdk::Fills() {
  // Only a share strictly between 0 and 1 draws, so the usual scenarios leave
  // the game's random sequence untouched.
  if (mScenario.fill >= 1) return true;
  if (mScenario.fill <= 0 || !engine::Engine::HasCurrent()) return false;
  // With a fill of 0.25, a draw of 0.1 fills and a draw of 0.25 does not.
  return engine::Engine::Current().random().NextDouble() < mScenario.fill;
}

void MaxSdk::Load(const std::string& adUnitId, Format format) {
  // Recorded before any check, so refused and ignored requests are listed too.
  mLoadRequests.push_back(LoadRequest{adUnitId, Now()});
  MaxAdEvents& events = EventsOf(format);
  if (adUnitId.empty()) {
    Warn("load refused: empty ad unit id");
    // Holding events by reference works because it is a member of the same object that owns the
    // queue.
    Later(kNextFrame, [&events, adUnitId] {
      if (events.OnAdLoadFailedEvent)
        events.OnAdLoadFailedEvent(adUnitId, MaxErrorInfo{kInvalidAdUnitId, "invalid ad unit id"});
    });
    return;
  }
  // No failure event follows here, unlike for an empty id, so a game waiting for one would wait
  // forever.
  if (!mInitialized) {
    Warn("load of " + adUnitId + " before the SDK is initialised: ignored");
    return;
  }
  Unit& unit = mUnits[adUnitId];
  unit.format = format;
  if (unit.state != UnitState::Idle) return;  // already loading, loaded or on screen
  unit.state = UnitState::Loading;
  Later(mScenario.loadDelay, [this, adUnitId, format] {
    Unit& u = mUnits[adUnitId];
    if (u.state != UnitState::Loading) return;
    MaxAdEvents& ev = EventsOf(format);
    if (!Fills()) {
      // Back to Idle before the event, so the handler can retry the load straight away; in any
      // other state Load would return early.
      u.state = UnitState::Idle;
      if (ev.OnAdLoadFailedEvent) ev.OnAdLoadFailedEvent(adUnitId, MaxErrorInfo{kNoFill, "No Fill"});
      return;
    }
    u.state = UnitState::Ready;
    u.ad = MaxAdInfo{};
    u.ad.AdUnitIdentifier = adUnitId;
    u.ad.AdFormat = format == Format::Rewarded ? "REWARDED" : "INTER";
    u.ad.NetworkName = NextNetwork();
    u.ad.Revenue = mScenario.RevenueOf(u.ad.NetworkName);
    if (ev.OnAdLoadedEvent) ev.OnAdLoadedEvent(adUnitId, u.ad);
  });
}

bool MaxSdk::IsReady(const std::string& adUnitId, Format format) const {
  // Uses find, not the index operator, so that asking about an unknown unit does not create it.
  const auto it = mUnits.find(adUnitId);
  return it != mUnits.end() && it->second.format == format && it->second.state == UnitState::Ready;
}

void MaxSdk::FailDisplay(const std::string& adUnitId, Format format, MaxAdInfo info, int code, std::string message) {
  Warn("show of " + (adUnitId.empty() ? std::string("an empty ad unit id") : adUnitId) + " failed: " + message);
  Later(kNextFrame, [this, adUnitId, format, info = std::move(info), code, message = std::move(message)] {
    MaxAdEvents& ev = EventsOf(format);
    if (ev.OnAdDisplayFailedEvent) ev.OnAdDisplayFailedEvent(adUnitId, MaxErrorInfo{code, message}, info);
  });
}

void MaxSdk::Show(const std::string& adUnitId, const std::string& placement, const std::string& /*customData*/,
                  Format format) {
  MaxAdInfo info;
  info.AdUnitIdentifier = adUnitId;
  info.Placement = placement;
  // Tested before readiness, so showing the unit already on screen reports this code and not "not
  // ready". mShowingUnit also covers a show made without an engine, where no overlay exists.
  if (mOverlay || !mShowingUnit.empty())
    return FailDisplay(adUnitId, format, info, kFullscreenAdAlreadyShowing, "another ad is already showing");
  if (!IsReady(adUnitId, format)) return FailDisplay(adUnitId, format, info, kAdNotReady, "the ad is not ready");
  Unit& unit = mUnits[adUnitId];
  // Stored on the unit so that the copies taken for later events carry the placement.
  unit.ad.Placement = placement;
  if (mScenario.displayFail) {
    unit.state = UnitState::Idle;  // a failed ad is spent
    return FailDisplay(adUnitId, format, unit.ad, kDisplayFailed, "the ad could not be displayed");
  }
  unit.state = UnitState::Showing;
  mShowingUnit = adUnitId;
  if (!engine::Engine::HasCurrent()) return;
  engine::Engine& engine = engine::Engine::Current();
  AdOverlaySettings settings;
  settings.rewarded = format == Format::Rewarded;
  settings.network = unit.ad.NetworkName;
  settings.length = settings.rewarded ? mScenario.rewardedLength : mScenario.interstitialLength;
  settings.closeEarly = settings.rewarded && mScenario.closeEarly;
  switch (mScenario.autoClose) {
    // Auto depends on the renderer: with a window the player closes the ad, with any other kind it
    // closes itself.
    case AdScenario::AutoClose::Auto: settings.closesItself = engine.options().renderer != engine::RendererKind::Window; break;
    case AdScenario::AutoClose::Always: settings.closesItself = true; break;
    case AdScenario::AutoClose::Never: settings.closesItself = false; break;
  }
  mOverlay = &AdOverlay::Open(engine.scene(), settings, *this);
  // A copy, since the unit's ad can be replaced by a later load before the event is delivered.
  const MaxAdInfo shown = unit.ad;
  Later(kNextFrame, [this, format, shown] {
    if (!engine::Engine::HasCurrent()) return;
    // The ad's activity takes the screen: the game loses the focus and its sound.
    engine::Engine& e = engine::Engine::Current();
    // Sound and focus go first, so the displayed and revenue handlers already run with the game in
    // the background.
    e.audio().SetPaused(true);
    e.NotifyFocus(false);
    MaxAdEvents& ev = EventsOf(format);
    if (ev.OnAdDisplayedEvent) ev.OnAdDisplayedEvent(shown.AdUnitIdentifier, shown);
    if (ev.OnAdRevenuePaidEvent) ev.OnAdRevenuePaidEvent(shown.AdUnitIdentifier, shown);
  });
}

// Must be called before OnOverlayClosed, which clears mShowingUnit; afterwards the lookup finds
// nothing and no reward is sent. In that order the reward event also precedes the hidden one.
void MaxSdk::OnOverlayRewardEarned() {
  const auto it = mUnits.find(mShowingUnit);
  if (it == mUnits.end() || it->second.format != Format::Rewarded) return;
  const MaxAdInfo shown = it->second.ad;
  Later(kNextFrame, [this, shown] {
    if (Rewarded.OnAdReceivedRewardEvent) Rewarded.OnAdReceivedRewardEvent(shown.AdUnitIdentifier, shown);
  });
}

void MaxSdk::OnOverlayClicked() {
  const auto it = mUnits.find(mShowingUnit);
  if (it == mUnits.end()) return;
  const MaxAdInfo shown = it->second.ad;
  const Format format = it->second.format;
  Info("tap-through to " + mScenario.clickUrl);
  // The address opens at once; only the clicked event waits in the queue.
  UrlOpener::Instance().Open(mScenario.clickUrl);
  Later(kNextFrame, [this, shown, format] {
    MaxAdEvents& ev = EventsOf(format);
    if (ev.OnAdClickedEvent) ev.OnAdClickedEvent(shown.AdUnitIdentifier, shown);
  });
}

void MaxSdk::OnOverlayClosed() {
  // Looked up before the name is cleared. The iterator stays valid because nothing below adds or
  // removes units.
  const auto it = mUnits.find(mShowingUnit);
  mShowingUnit.clear();
  if (AdOverlay* overlay = mOverlay.Get()) engine::Destroy(&overlay->gameObject());
  // Cleared by hand so that a new show is accepted at once, even before the hidden event arrives.
  mOverlay = nullptr;
  if (it == mUnits.end()) return;
  it->second.state = UnitState::Idle;  // a shown ad is spent; the game loads the next
  const MaxAdInfo shown = it->second.ad;
  const Format format = it->second.format;
  Later(kNextFrame, [this, shown, format] {
    if (!engine::Engine::HasCurrent()) return;
    engine::Engine& e = engine::Engine::Current();
    e.audio().SetPaused(false);
    MaxAdEvents& ev = EventsOf(format);
    if (ev.OnAdHiddenEvent) ev.OnAdHiddenEvent(shown.AdUnitIdentifier, shown);
    // Focus returns last, so the game handles the hidden event before it learns that it is in
    // front again.
    e.NotifyFocus(true);
  });
}

void MaxSdk::CreateBanner(const std::string& adUnitId, BannerPosition /*position*/) {
  if (adUnitId.empty()) return Warn("banner refused: empty ad unit id");
  // A new banner starts hidden; creating an existing one again leaves its visibility as it was.
  mBanners.try_emplace(adUnitId, false);
}

void MaxSdk::ShowBanner(const std::string& adUnitId) {
  const auto it = mBanners.find(adUnitId);
  if (it == mBanners.end()) return Warn("show of a banner that was not created: " + adUnitId);
  it->second = true;
}

void MaxSdk::HideBanner(const std::string& adUnitId) {
  // Hiding an unknown banner is silently ignored, whereas showing one logs a warning.
  if (const auto it = mBanners.find(adUnitId); it != mBanners.end()) it->second = false;
}

bool MaxSdk::IsBannerShowing(const std::string& adUnitId) const {
  const auto it = mBanners.find(adUnitId);
  return it != mBanners.end() && it->second;
}

void MaxSdk::ShowMediationDebugger() {
  mDebuggerShown = true;
  Info("mediation debugger opened");
}

}  // namespace sdk
