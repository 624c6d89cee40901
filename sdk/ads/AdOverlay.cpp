/*
 * Draws a shown ad as a tree of engine objects and runs its clock, telling the MaxSdk about the
 * reward, the close and taps on the advertiser button. Open stores the settings and the SDK
 * pointer before Build, which reads them to lay out the card. After that Update adds up the
 * elapsed time frame by frame and decides when the reward is due and when the ad may close. Button
 * taps and self-closing meet in Finish, which reports the close once and does not remove the
 * objects itself.
 */
#include "sdk/ads/AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/MaxSdk.h"

namespace sdk {
namespace {

constexpr engine::Color kShade{0.06f, 0.06f, 0.09f, 1.f};
constexpr engine::Color kWhite{1.f, 1.f, 1.f, 1.f};
constexpr engine::Color kLearnMore{0.16f, 0.72f, 0.33f, 1.f};
constexpr engine::Color kCloseBg{0.f, 0.f, 0.f, 0.6f};
constexpr float kCardWidth = 860;

// Each network's card has a colour of its own, so a screenshot tells them apart.
engine::Color CardColour(const std::string& network) {
  // The hash picks a hue from 0 up to 6, one unit per sixth of the colour wheel. With h % 360 = 90
  // the hue is 1.5 and x is 0.5, so case 1 gives r 0.5, g 1, b 0, and the returned colour is
  // 0.375, 0.6, 0.15. std::hash may differ between standard libraries, and the colour with it.
  const size_t h = std::hash<std::string>{}(network);
  const float hue = static_cast<float>(h % 360) / 60.f;
  const float x = 1.f - std::fabs(std::fmod(hue, 2.f) - 1.f);
  float r = 0, g = 0, b = 0;
  switch (static_cast<int>(hue)) {
    case 0: r = 1, g = x; break;
    case 1: r = x, g = 1; break;
    case 2: g = 1, b = x; break;
    case 3: g = x, b = 1; break;
    case 4: r = x, b = 1; break;
    default: r = 1, b = x; break;
  }
  // Deep tones: white text stays readable on every card.
  return {0.15f + 0.45f * r, 0.15f + 0.45f * g, 0.15f + 0.45f * b, 1.f};
}

engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                        engine::Vec2 size) {
  engine::GameObject& o = parent.AddChild(name);
  o.transform().SetAnchors(anchor, anchor);
  o.transform().SetAnchoredPosition(position);
  o.transform().SetSizeDelta(size);
  return o;
}

engine::Text& Label(engine::GameObject& o, std::string text, int size, bool bold = false) {
  auto& label = o.AddComponent<engine::Text>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetBold(bold);
  label.SetAlignment(engine::TextAlign::MiddleCenter);
  label.SetColor(kWhite);
  // Keeps captions out of hit testing, so a tap on "Learn more" or "X" reaches the button behind
  // the text.
  label.SetRaycastTarget(false);
  return label;
}

void Fill(engine::GameObject& o, engine::Color colour) { o.AddComponent<engine::Image>().SetColor(colour); }

}  // namespace

AdOverlay& AdOverlay::Open(engine::Scene& scene, const AdOverlaySettings& settings, MaxSdk& sdk) {
  engine::GameObject& root = scene.CreateObject("MaxAdOverlay");
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.SetSortingOrder(kSortingOrder);
  auto& overlay = root.AddComponent<AdOverlay>();
  overlay.mSettings = settings;
  overlay.mSdk = &sdk;
  overlay.Build();
  return overlay;
}

void AdOverlay::Build() {
  engine::GameObject& root = gameObject();
  engine::GameObject& shade = root.AddChild("Shade");
  shade.transform().StretchToParent();
  Fill(shade, kShade);

  engine::GameObject& card = Box(root, "Card", {0.5f, 0.5f}, {0, 40}, {kCardWidth, 1180});
  Fill(card, CardColour(mSettings.network));
  Label(Box(card, "Network", {0.5f, 0.5f}, {0, 300}, {800, 160}), mSettings.network, 96, true);
  Label(Box(card, "Kind", {0.5f, 0.5f}, {0, 170}, {800, 80}), mSettings.rewarded ? "Rewarded video" : "Interstitial",
        44);
  Label(Box(card, "Sponsored", {0.5f, 0.5f}, {0, -40}, {800, 70}), "Sponsored", 36);
  engine::GameObject& learnMore = Box(card, "LearnMore", {0.5f, 0.5f}, {0, -380}, {560, 140});
  Fill(learnMore, kLearnMore);
  learnMore.AddComponent<engine::Button>().onClick.AddListener([this] { TapLearnMore(); });
  Label(Box(learnMore, "Text", {0.5f, 0.5f}, {0, 0}, {560, 140}), "Learn more", 52, true);

  // The video's playback bar along the card's foot.
  mProgress = &Box(card, "Progress", {0.f, 0.f}, {0, 6}, {0, 12});
  // With the pivot on the left edge the bar grows to the right as RefreshCountdown widens it.
  mProgress->transform().SetPivot({0.f, 0.5f});
  Fill(*mProgress, kWhite);

  engine::GameObject& countdown = Box(root, "Countdown", {0.f, 1.f}, {120, -110}, {160, 100});
  mCountdown = &Label(countdown, "", 56, true);

  mClose = &Box(root, "Close", {1.f, 1.f}, {-110, -110}, {120, 120});
  Fill(*mClose, kCloseBg);
  mClose->AddComponent<engine::Button>().onClick.AddListener([this] { TapClose(); });
  Label(Box(*mClose, "Text", {0.5f, 0.5f}, {0, 0}, {120, 120}), "X", 64, true);
  // The close button is built in either case and only hidden, because closeShown reads its active
  // state to decide whether a tap may close the ad.
  mClose->SetActive(mSettings.closeEarly);
  // Comes last because it writes to mProgress and mCountdown, which are set above.
  RefreshCountdown();
}

bool AdOverlay::closeShown() const { return mClose && mClose->activeSelf(); }

float AdOverlay::remaining() const { return std::max(0.f, mSettings.length - mElapsed); }

void AdOverlay::RefreshCountdown() {
  // The length check avoids a division by zero, and min holds the bar at full width once the time
  // has run over. At 3 of 15 seconds the width is 860 * 0.2 = 172.
  if (mProgress && mSettings.length > 0)
    mProgress->transform().SetSizeDelta({kCardWidth * std::min(1.f, mElapsed / mSettings.length), 12});
  if (!mCountdown) return;
  const float left = remaining();
  // Rounding up shows "1" until the last fraction of a second is gone, then the text goes blank.
  mCountdown->SetText(left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "");
}

void AdOverlay::ShowClose() {
  if (mClose) mClose->SetActive(true);
}

void AdOverlay::Update() {
  if (mClosed) return;
  // Unscaled time keeps the ad running even if the game has set its time scale to zero.
  mElapsed += engine::Engine::Current().time().unscaledDeltaTime();
  RefreshCountdown();
  // This branch returns before the reward code, so an ad closed early earns nothing. A 15 second
  // ad that closes itself does so at 7.5 seconds.
  if (mSettings.closeEarly) {
    if (mSettings.closesItself && mElapsed >= mSettings.length / 2) Finish();
    return;
  }
  if (mElapsed < mSettings.length) return;
  // Update keeps coming here while a finished ad waits for the player's tap, so the flag limits
  // the reward to one report. It is sent before Finish, so the SDK hears of the reward ahead of
  // the close.
  if (mSettings.rewarded && !mRewardEarned) {
    mRewardEarned = true;
    if (mSdk) mSdk->OnOverlayRewardEarned();
  }
  ShowClose();
  if (mSettings.closesItself) Finish();
}

void AdOverlay::TapClose() {
  if (closeShown()) Finish();
}

void AdOverlay::Finish() {
  if (mClosed) return;
  // Set before the callback, so a call that comes back into Finish during OnOverlayClosed returns
  // at once.
  mClosed = true;
  if (mSdk) mSdk->OnOverlayClosed();
}

void AdOverlay::TapLearnMore() {
  // Taps count from the first frame until the ad closes, and each one is reported.
  if (!mClosed && mSdk) mSdk->OnOverlayClicked();
}

}  // namespace sdk
