#pragma once
// Small shared steps of the reward popups: binding elements and buttons by
// path (a missing element is logged with the window's name), showing and
// hiding what may be missing, and the prize's world position for flights.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/UIUtil.h"

namespace popup_parts {

// Binds the button at the path with the click sound; the button, or null.
inline engine::Button* BindClick(const engine::GameObject& root, std::string_view path, std::string_view window,
                                 std::function<void()> onClick) {
  engine::Button* button = UIUtil::RequireChild<engine::Button>(root, path, window);
  if (button) UIUtil::BindButton(*button, std::move(onClick));
  return button;
}

inline void SetShown(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}
template <class T>
void SetShown(const engine::Weak<T>& part, bool shown) {
  if constexpr (std::is_same_v<T, engine::GameObject>) {
    SetShown(part.Get(), shown);
  } else if (T* p = part.Get()) {
    p->gameObject().SetActive(shown);
  }
}

inline void SetText(const engine::Weak<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetFill(const engine::Weak<engine::Image>& bar, float share) {
  if (engine::Image* image = bar.Get()) image->SetFillAmount(share);
}

// Lines an icon and its text up as one row (GameUtil::AlignIconAndText).
void Align(const engine::Weak<engine::GameObject>& icon, const engine::Weak<engine::Text>& text, float midInterval,
           float leftPadding);

// Where a prize flies from: the element's world position, else the window's.
template <class T>
engine::Vec3 FlightStart(const engine::Weak<T>& from, const engine::GameObject& window) {
  if (T* p = from.Get()) {
    if constexpr (std::is_same_v<T, engine::GameObject>)
      return p->transform().position();
    else
      return p->gameObject().transform().position();
  }
  return window.transform().position();
}

}  // namespace popup_parts
