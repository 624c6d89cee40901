/*
 * Binds click handlers and the click sound to buttons, hides a button for a while, and hands timer
 * calls on to the timer manager. The two callbacks live in one process-wide struct: binding calls
 * the first if it is set, and each click looks up the second.
 */
#include "player/UIUtil.h"

#include "core/TimerManager.h"
#include "engine/app/Engine.h"
#include "engine/routine/Routine.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Button.h"

namespace {

struct ClickResponse {
  std::function<void()> markProgress;
  std::function<void()> playClickSound;
};

// Built on first use with both callbacks empty, so BindButton tests each one before calling it.
ClickResponse& Hooks() {
  static ClickResponse hooks;
  return hooks;
}

// Holds the button weakly across the wait: one destroyed in the meantime yields null here and is
// left alone.
engine::Routine ShowAgainAfter(engine::Weak<engine::GameObject> button, float seconds) {
  co_await engine::Wait::Realtime(seconds);
  if (engine::GameObject* object = button.Get()) object->SetActive(true);
}

}  // namespace

void UIUtil::SetMarkProgress(std::function<void()> markProgress) { Hooks().markProgress = std::move(markProgress); }

void UIUtil::SetClickSound(std::function<void()> playClickSound) { Hooks().playClickSound = std::move(playClickSound); }

// The handler is added as the first listener and the sound as the second. Nothing is removed, so
// binding the same button twice runs both handlers on a click.
void UIUtil::BindButton(engine::Button& button, std::function<void()> onClick) {
  if (Hooks().markProgress) Hooks().markProgress();
  button.onClick.AddListener(std::move(onClick));
  // Read at click time, so a sound set up after binding still plays.
  button.onClick.AddListener([] {
    if (Hooks().playClickSound) Hooks().playClickSound();
  });
}

engine::Button* UIUtil::BindChildButton(const engine::GameObject& parent, std::string_view path,
                                        std::string_view owner, std::function<void()> onClick) {
  auto* button = RequireChild<engine::Button>(parent, path, owner);
  if (button) BindButton(*button, std::move(onClick));
  return button;
}

void UIUtil::HideButtonFor(engine::Button& button, float seconds) {
  engine::GameObject& object = button.gameObject();
  object.SetActive(false);
  if (!engine::Engine::HasCurrent()) {
    Log::Error("UIUtil: no engine is running; the hidden button is not shown again");
    return;
  }
  // Not owned by the button: a routine on it would stop as it is hidden.
  engine::Engine::Current().routines().Start(ShowAgainAfter(engine::Weak<engine::GameObject>(&object), seconds));
}

void UIUtil::AddTimer(const engine::Object* owner, float interval, int times, Timer::Callback callback, float delay,
                      Timer::Callback onCompleted) {
  TimerManager::Instance().Start(owner, interval, times, std::move(callback), delay, std::move(onCompleted));
}

void UIUtil::RemoveTimer(const engine::Object* owner) { TimerManager::Instance().Remove(owner); }
