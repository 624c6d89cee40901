/*
 * Plays the entry and exit of a popup on the first three children of its root. Both directions
 * take the same path: check the child count, give background and content an alpha group if they
 * lack one, switch the mask on, then either jump to the end state or start the tweens that lead
 * there. All popups share one static state holding the tween service and the background fitter,
 * which is read anew at each play.
 */
#include "ui/PopupAnimation.h"

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"

namespace {

struct PopupState {
  engine::TweenService* tweens = nullptr;
  std::function<void(engine::GameObject&)> fitBackground;
};

PopupState& PopupAnimationState() {
  static PopupState state;
  return state;
}

engine::CanvasGroup& AlphaGroupOf(engine::GameObject& object) {
  if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
  return object.AddComponent<engine::CanvasGroup>();
}

// The three children the popup animations work on, or false (logged).
bool HasPopupLayout(const engine::GameObject& root) {
  // A root with fewer children stops the animation before it begins: nothing on it changes and the
  // callback is not run.
  if (root.ChildCount() >= 3) return true;
  Log::Error("结构不对!不能使用此动画");
  return false;
}

void SetScale(engine::GameObject& object, float scale) { object.transform().SetLocalScale({scale, scale, scale}); }

}  // namespace

void PopupAnimation::SetTweenService(engine::TweenService* tweens) { PopupAnimationState().tweens = tweens; }

engine::TweenService* PopupAnimation::TweenService() { return PopupAnimationState().tweens; }

void PopupAnimation::SetBackgroundFitter(std::function<void(engine::GameObject&)> fitter) {
  PopupAnimationState().fitBackground = std::move(fitter);
}

void PopupAnimation::PlayShow(engine::GameObject& root, std::function<void()> callback) {
  if (!HasPopupLayout(root)) return;
  engine::GameObject& background = *root.Child(0);
  engine::GameObject& content = *root.Child(1);
  engine::GameObject& mask = *root.Child(2);
  PopupState& state = PopupAnimationState();

  if (state.fitBackground) state.fitBackground(background);
  engine::CanvasGroup& backgroundAlpha = AlphaGroupOf(background);
  engine::CanvasGroup& contentAlpha = AlphaGroupOf(content);
  mask.SetActive(true);

  if (!state.tweens) {
    Log::Error("PopupAnimation: no tween service; the popup is shown at once");
    backgroundAlpha.SetAlpha(1);
    contentAlpha.SetAlpha(1);
    SetScale(content, 1.0f);
    mask.SetActive(false);
    if (callback) callback();
    return;
  }
  engine::TweenService& tweens = *state.tweens;

  // This fade runs outside the sequence and is over after 0.1 s, while the content settles at 0.25
  // s.
  backgroundAlpha.SetAlpha(0);
  tweens.Fade(backgroundAlpha, 1.f, 0.1f);
  contentAlpha.SetAlpha(0);
  SetScale(content, 0.5f);

  // The mask may be destroyed before the sequence ends; the handle then reads null and only the
  // callback runs.
  const engine::Weak<engine::GameObject> maskHandle(&mask);
  // Scale goes from 0.5 to 1.2 by 0.2 s and back to 1.0 by 0.25 s. Insert at 0 lays the fade
  // beside the first step instead of after the last.
  tweens.CreateSequence()
      .Append(tweens.Scale(content.transform(), 1.2f, 0.2f))
      .Append(tweens.Scale(content.transform(), 1.0f, 0.05f))
      .Insert(0, tweens.Fade(contentAlpha, 1.f, 0.2f))
      .AppendCallback([maskHandle, callback = std::move(callback)] {
        if (engine::GameObject* m = maskHandle.Get()) m->SetActive(false);
        if (callback) callback();
      })
      .SetTarget(&root);
}

void PopupAnimation::PlayHide(engine::GameObject& root, std::function<void()> callback) {
  if (!HasPopupLayout(root)) return;
  engine::GameObject& background = *root.Child(0);
  engine::GameObject& content = *root.Child(1);
  engine::GameObject& mask = *root.Child(2);
  PopupState& state = PopupAnimationState();

  engine::CanvasGroup& backgroundAlpha = AlphaGroupOf(background);
  engine::CanvasGroup& contentAlpha = AlphaGroupOf(content);
  mask.SetActive(true);

  if (!state.tweens) {
    Log::Error("PopupAnimation: no tween service; the popup is hidden at once");
    backgroundAlpha.SetAlpha(0);
    contentAlpha.SetAlpha(0);
    SetScale(content, 0.5f);
    if (callback) callback();
    mask.SetActive(false);
    return;
  }
  engine::TweenService& tweens = *state.tweens;

  backgroundAlpha.SetAlpha(1);
  tweens.Fade(backgroundAlpha, 0.f, 0.1f);
  SetScale(content, 1.0f);
  contentAlpha.SetAlpha(1);

  const engine::Weak<engine::GameObject> maskHandle(&mask);
  // Scale goes from 1.0 to 1.2 by 0.05 s, then to 0.5 by 0.25 s; the fade starts at 0.05 s and so
  // ends together with the shrinking.
  tweens.CreateSequence()
      .Append(tweens.Scale(content.transform(), 1.2f, 0.05f))
      .Append(tweens.Scale(content.transform(), 0.5f, 0.2f))
      .Insert(0.05f, tweens.Fade(contentAlpha, 0.f, 0.2f))
      .AppendCallback([maskHandle, callback = std::move(callback)] {
        // The callback may destroy the popup, so the mask is looked up only after it.
        if (callback) callback();
        if (engine::GameObject* m = maskHandle.Get()) m->SetActive(false);
      })
      .SetTarget(&root);
}
