#pragma once
// Reward amount texts and the balance count-up; the popup show and hide
// animation (ui/PopupAnimation) is reachable here too, under the names the
// reward windows use.
//
// Set-up points the application controller fills at start:
//  - SetTweenService: the engine's tween service, shared with the popup
//    animation. Without it the count-up shows the balance at once and an
//    error is logged.
//  - SetBackgroundFitter: the popup background's fitting behaviour (AutoFitBg),
//    handed to the popup animation.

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

  // The popup animations of ui/PopupAnimation.
  static void PlayPopupShow(engine::GameObject& root, std::function<void()> callback = {});
  static void PlayPopupHide(engine::GameObject& root, std::function<void()> callback = {});
};
