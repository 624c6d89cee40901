#pragma once
// The full-screen card of a shown ad, drawn by the engine over everything
// the game draws (a scene root of its own with a canvas sorted above the
// interface): the serving network's name on a card of its colour, the kind
// of ad, a countdown, "Learn more" (the tap-through to the advertiser) and a
// close button. The shade under the card takes every tap, so the game
// beneath cannot be touched while the ad is on screen.
//
// A rewarded video earns its reward when its countdown ends and the close
// button appears then; an interstitial shows its close button when its
// countdown ends. With the scenario's "close early" the close button is there
// from the start and a rewarded video never earns its reward. Headless (no
// window) the ad closes itself at the end of its length (half of it when
// closed early), as a player who waits would.
//
// Children: "Shade", "Card" ("Card/Network", "Card/Kind", "Card/LearnMore",
// "Card/Progress": the playback bar),
// "Countdown", "Close".

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace sdk {

class MaxSdk;

struct AdOverlaySettings {
  bool rewarded = true;
  std::string network;
  float length = 15.f;
  bool closeEarly = false;
  bool closesItself = true;  // headless
};

class AdOverlay final : public engine::Behaviour {
 public:
  static constexpr int kSortingOrder = 32000;

  // Makes the overlay as a new scene root.
  static AdOverlay& Open(engine::Scene& scene, const AdOverlaySettings& settings, MaxSdk& sdk);

  std::string_view TypeName() const override { return "AdOverlay"; }

  const AdOverlaySettings& settings() const { return mSettings; }
  bool rewardEarned() const { return mRewardEarned; }
  bool closeShown() const;
  float remaining() const;

  // The player's taps (the buttons call these).
  void TapClose();
  void TapLearnMore();

 protected:
  void Update() override;

 private:
  void Build();
  void ShowClose();
  void Finish();
  void RefreshCountdown();

  AdOverlaySettings mSettings;
  MaxSdk* mSdk = nullptr;
  float mElapsed = 0;
  bool mRewardEarned = false;
  bool mClosed = false;
  engine::GameObject* mClose = nullptr;
  engine::Text* mCountdown = nullptr;
  engine::GameObject* mProgress = nullptr;
};

}  // namespace sdk
