#pragma once
// Shortcuts every window uses: button binding with the click sound, timed
// hiding of a button, timers and events keyed by their owner, enumeration
// names, and child lookup.
//
// Set-up points the application controller fills at start:
//  - SetMarkProgress: tells the event tracker that the interface responds
//    (its stuck-touch watch). Without it nobody is told.
//  - SetClickSound: plays the button sound ("button"). Without it clicks are
//    silent.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/EnumNames.h"
#include "core/EventBus.h"
#include "core/Log.h"
#include "core/RewardType.h"
#include "core/Timer.h"
#include "engine/core/GameObject.h"

namespace engine {
class Button;
}

class UIUtil {
 public:
  static void SetMarkProgress(std::function<void()> markProgress);
  static void SetClickSound(std::function<void()> playClickSound);

  // Binding marks the interface as responding; on a click the handler runs
  // first, then the button sound plays.
  static void BindButton(engine::Button& button, std::function<void()> onClick);
  // Binds the button at `path` under `parent`; a missing one is reported as
  // RequireChild reports it, for the window named `owner`. The button, or
  // null when it is missing.
  static engine::Button* BindChildButton(const engine::GameObject& parent, std::string_view path,
                                         std::string_view owner, std::function<void()> onClick);
  // Hides the button now and shows it again after `seconds` of real time
  // (not slowed by the game's time scale).
  static void HideButtonFor(engine::Button& button, float seconds);

  // A repeating timer of the owner (see TimerManager::Start).
  static void AddTimer(const engine::Object* owner, float interval, int times, Timer::Callback callback,
                       float delay = 0, Timer::Callback onCompleted = {});
  static void RemoveTimer(const engine::Object* owner);

  template <class T>
  static void AddEvent(const engine::Object* owner, EventBus::Handler<T> handler) {
    EventBus::Instance().Subscribe<T>(owner, std::move(handler));
  }
  template <class T>
  static void RemoveEvent(const engine::Object* owner) {
    EventBus::Instance().Unsubscribe<T>(owner);
  }

  // The member named exactly by the text; a text that names no member is
  // logged as an error and answers nothing.
  static std::optional<RewardType> ParseRewardType(std::string_view text) { return ParseNamed<RewardType>(text); }
  template <NamedEnum E>
  static std::optional<E> ParseNamed(std::string_view text) {
    if (std::optional<E> value = ParseEnum<E>(text)) return value;
    Log::Error("UIUtil: \"" + std::string(text) + "\" is not a member name");
    return std::nullopt;
  }

  // The component T on the child at `path` under parent; null when the child
  // or its component is missing.
  template <class T>
  static T* FindChild(const engine::GameObject& parent, std::string_view path) {
    engine::GameObject* child = parent.Find(path);
    return child ? child->GetComponent<T>() : nullptr;
  }

  // The same for an element a window binds: its template must have it, so
  // a missing one is logged as "<owner>: 节点缺失 <path>" (a renamed child
  // shows up at once instead of as a dead button).
  template <class T>
  static T* RequireChild(const engine::GameObject& parent, std::string_view path, std::string_view owner) {
    T* found = FindChild<T>(parent, path);
    if (!found) ReportMissingChild(path, owner);
    return found;
  }
  static engine::GameObject* RequireObject(const engine::GameObject& parent, std::string_view path,
                                           std::string_view owner) {
    engine::GameObject* found = parent.Find(path);
    if (!found) ReportMissingChild(path, owner);
    return found;
  }

 private:
  static void ReportMissingChild(std::string_view path, std::string_view owner) {
    Log::Error(std::string(owner) + ": 节点缺失 " + std::string(path));
  }
};
