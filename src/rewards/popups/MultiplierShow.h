#pragma once
// The multiplied prize's show, shared by the reward popups: the result text
// "x<k>" pops (shown at scale 1.3, up to 1.8 in 0.5 s, down to 0.8 in
// 0.08 s), then a panel shakes (0.3 s, strength 20, vibrato 10, randomness
// 90, fading out), and an amount text can count up meanwhile.
//
// Every tween is made on the window's tween service and targets the element
// it moves, so a window that closes kills them by target; the callbacks hold
// weak handles and do nothing once their window is gone.

#include <functional>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class MultiplierShow {
 public:
  static constexpr float RESULT_START_SCALE = 1.3f;
  static constexpr float SHAKE_TIME = 0.3f;
  static constexpr float COUNT_TIME = 0.3f;
  // Real-time pause between the end of the show and the popup's close.
  static constexpr float CLOSE_PAUSE = 0.1f;

  // Shows "x<rate>" on `result` and pops it; then shakes `shaken` and calls
  // `onShake` as the shake starts; `onDone` when the shake ends.
  static void Play(engine::Text& result, int rate, engine::RectTransform& shaken, std::function<void()> onShake,
                   std::function<void()> onDone);
  // Counts `label` from `from` to `to` over COUNT_TIME, each step written by
  // `format`; `onDone` at the end.
  static void CountUp(engine::Text& label, int from, int to, std::function<std::string(int)> format,
                      std::function<void()> onDone = {});
  // Calls `then` after `seconds` of real time (not slowed by the time scale)
  // unless `owner` is gone by then.
  static void AfterRealtime(const engine::GameObject& owner, float seconds, std::function<void()> then);
  // Stops every tween of the show on these elements.
  static void Stop(engine::Text* result, engine::RectTransform* shaken, engine::Text* counted);
};
