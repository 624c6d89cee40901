#pragma once
// The show and hide animation every popup window plays, and the tween
// service the interface animations run on.
//
// Popup layout: the window's root has at least three children, in order:
// 0 the full-screen background, 1 the content panel, 2 an input-blocking
// mask that is active only while the animation runs.
//
// Set-up points the application controller fills at start:
//  - SetTweenService: the engine's tween service. Without it the animations
//    jump to their end at once (callbacks included) and an error is logged.
//  - SetBackgroundFitter: gives a popup background the background-fitting
//    behaviour when it has none. Without it backgrounds are left as they are.

#include <functional>

namespace engine {
class GameObject;
class TweenService;
}  // namespace engine

class PopupAnimation {
 public:
  static void SetTweenService(engine::TweenService* tweens);
  static engine::TweenService* TweenService();
  static void SetBackgroundFitter(std::function<void(engine::GameObject& background)> fitter);

  // The popup's entry: background fades in, content pops from half size
  // through 1.2 to full size while fading in. The callback runs at the end.
  static void PlayShow(engine::GameObject& root, std::function<void()> callback = {});
  // The reverse; the callback runs at the end, before the mask goes off.
  static void PlayHide(engine::GameObject& root, std::function<void()> callback = {});
};
