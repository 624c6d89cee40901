#pragma once
// The small steps every reward window takes on elements that may be missing
// (a window binds them with UIUtil::RequireChild, RequireObject and
// BindChildButton, which log a missing one with the window's name): showing,
// texts, bars, icon-and-text rows, where a prize flies from.

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"

namespace reward_parts {

// A copy of a live element under the same parent (list cells made from the
// template cell); null without a running engine.
inline engine::GameObject* CopyBeside(const engine::GameObject& original) {
  if (!engine::Engine::HasCurrent()) return nullptr;
  return engine::Engine::Current().assets().Instantiate(original, original.parent());
}

template <class T>
void SetActive(const engine::Weak<T>& part, bool active) {
  if (T* p = part.Get()) p->gameObject().SetActive(active);
}

inline void SetActive(const engine::Weak<engine::GameObject>& part, bool active) {
  if (engine::GameObject* p = part.Get()) p->SetActive(active);
}

inline void SetText(const engine::Weak<engine::Text>& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

inline void SetFill(const engine::Weak<engine::Image>& bar, float share) {
  if (engine::Image* image = bar.Get()) image->SetFillAmount(share);
}

// Lines an icon and its text up as one row (GameUtil::AlignIconAndText).
inline void Align(const engine::Weak<engine::GameObject>& icon, const engine::Weak<engine::Text>& text,
                  float midInterval, float leftPadding) {
  engine::GameObject* i = icon.Get();
  engine::Text* t = text.Get();
  if (i && t) GameUtil::AlignIconAndText(*i, *t, midInterval, leftPadding);
}

// The claim button's ad icon and the popup's way out (no thanks, close) as a
// reward popup opens. A claim that asks for an ad shows the icon beside the
// claim text, and the way out comes back a second after opening, so a hurried
// tap does not throw the prize away; a free claim has no way out. The way out
// takes taps again (a claim shown before may have locked it).
inline void OfferClaim(const engine::Weak<engine::GameObject>& adIcon, const engine::Weak<engine::Text>& claimText,
                       const engine::Weak<engine::Button>& wayOut, bool asksForAd) {
  SetActive(adIcon, asksForAd);
  if (engine::Button* button = wayOut.Get()) {
    button->SetInteractable(true);
    if (asksForAd)
      UIUtil::HideButtonFor(*button, 1.f);
    else
      button->gameObject().SetActive(false);
  }
  Align(adIcon, claimText, 20, 0);
}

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

}  // namespace reward_parts
