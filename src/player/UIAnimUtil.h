#pragma once
// Reward amount texts, the balance count-up, and the show and hide
// animation every popup window plays.
//
// Popup layout: the window's root has at least three children, in order:
// 0 the full-screen background, 1 the content panel, 2 an input-blocking
// mask that is active only while the animation runs.
//
// Set-up points the application controller fills at start:
//  - SetTweenService: the engine's tween service. Without it the animations
//    jump to their end at once (callbacks included) and an error is logged.
//  - SetBackgroundFitter: gives a popup background the background-fitting
//    behaviour (AutoFitBg) when it has none. Without it backgrounds are left
//    as they are.

#include <functional>
#include <string>

#include "core/RewardType.h"

namespace engine {
class GameObject;
class Text;
class TweenService;
}  // namespace engine

class UIAnimUtil {
 public:
  static constexpr float BALANCE_COUNT_TIME = 0.3f;

  static void SetTweenService(engine::TweenService* tweens);
  static engine::TweenService* TweenService();
  static void SetBackgroundFitter(std::function<void(engine::GameObject& background)> fitter);

  // Gold: grouped; Cash and Amazon: the cash text; any other kind: the plain number.
  static std::string GetRewardText(RewardType rewardType, int num);

  // Counts the label up (or down) from bNum to the player's current balance
  // of the kind. A count-up already running on the label stops where it
  // stands: at most one runs per label.
  static void PlayBalanceCount(engine::Text& label, RewardType rewardType, int bNum);
  // Whether a count-up is running on the label.
  static bool IsCounting(const engine::Text& label);

  // The popup's entry: background fades in, content pops from half size
  // through 1.2 to full size while fading in. The callback runs at the end.
  static void PlayPopupShow(engine::GameObject& root, std::function<void()> callback = {});
  // The reverse; the callback runs at the end, before the mask goes off.
  static void PlayPopupHide(engine::GameObject& root, std::function<void()> callback = {});
};
