/*
 * Plays timed effects on elements the caller hands in: a text pop followed by a panel shake, a
 * counting number and a real-time delay. The class holds no state; each call builds its tweens on
 * the shared service and reports back through callbacks. Without a service the callbacks run at
 * once, so a caller waiting for the end still gets on.
 */
#include "rewards/popups/MultiplierShow.h"

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/UIAnimUtil.h"

namespace {

engine::TweenService* ShowTweens() {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) Log::Error("MultiplierShow: 没有动画服务");
  return tweens;
}

}  // namespace

void MultiplierShow::Play(engine::Text& result, int rate, engine::RectTransform& shaken, std::function<void()> onShake,
                          std::function<void()> onDone) {
  result.SetText("x" + std::to_string(rate));
  result.gameObject().SetActive(true);
  engine::RectTransform& resultRect = result.gameObject().transform();
  // Set before the service check, so without tweens the text stays at this scale.
  resultRect.SetLocalScale({RESULT_START_SCALE, RESULT_START_SCALE, 1});
  engine::TweenService* tweens = ShowTweens();
  if (!tweens) {
    // Same order as in the animated path: the shake is reported before the end.
    if (onShake) onShake();
    if (onDone) onDone();
    return;
  }
  engine::Weak<engine::RectTransform> panel(&shaken);
  tweens->CreateSequence()
      .Append(tweens->Scale(resultRect, 1.8f, 0.5f))
      .Append(tweens->Scale(resultRect, 0.8f, 0.08f))
      .SetTarget(&resultRect)
      .OnComplete([panel, onShake = std::move(onShake), onDone = std::move(onDone)] {
        engine::RectTransform* p = panel.Get();
        engine::TweenService* service = UIAnimUtil::TweenService();
        // With the panel gone, neither onShake nor onDone runs.
        if (!p || !service) return;
        // The shake already holds its own copy of onDone when onShake is called, so onShake may
        // start a CountUp that runs alongside it.
        service->ShakeAnchorPos(*p, SHAKE_TIME, 20, 10, 90, true).OnComplete(onDone);
        if (onShake) onShake();
      });
}

void MultiplierShow::CountUp(engine::Text& label, int from, int to, std::function<std::string(int)> format,
                             std::function<void()> onDone) {
  label.SetText(format(from));
  engine::TweenService* tweens = ShowTweens();
  if (!tweens) {
    label.SetText(format(to));
    if (onDone) onDone();
    return;
  }
  // The getter and setter share this counter, which outlives the call. The label is held weakly,
  // so a step that comes after it is gone skips the text.
  auto value = std::make_shared<int>(from);
  engine::Weak<engine::Text> text(&label);
  tweens
      ->To(
          &label, [value] { return *value; },
          [value, text, format](int v) {
            *value = v;
            if (engine::Text* t = text.Get()) t->SetText(format(v));
          },
          to, COUNT_TIME)
      .OnComplete(std::move(onDone));
}

void MultiplierShow::AfterRealtime(const engine::GameObject& owner, float seconds, std::function<void()> then) {
  engine::TweenService* tweens = ShowTweens();
  if (!tweens) {
    if (then) then();
    return;
  }
  // SetUpdate(true) runs the wait on unscaled time. Its target is the owner, so killing tweens by
  // that target cancels `then` as well.
  tweens->CreateSequence().AppendInterval(seconds).AppendCallback(std::move(then)).SetUpdate(true).SetTarget(&owner);
}

// Covers what Play and CountUp start, and null elements are skipped. A wait from AfterRealtime has
// the owner as its target and isn't stopped here.
void MultiplierShow::Stop(engine::Text* result, engine::RectTransform* shaken, engine::Text* counted) {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) return;
  if (result) tweens->KillTarget(&result->gameObject().transform());
  if (shaken) tweens->KillTarget(shaken);
  if (counted) tweens->KillTarget(counted);
}
