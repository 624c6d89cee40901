#pragma once
// Binding a reward window's elements by path: every element a window names
// must be in its template, so a missing one is logged with the window's name
// (UIUtil::RequireChild) instead of becoming a dead button.

#include <functional>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "player/UIUtil.h"

namespace reward_parts {

template <class T>
T* Part(const engine::GameObject& root, std::string_view path, std::string_view window) {
  return UIUtil::RequireChild<T>(root, path, window);
}

inline engine::GameObject* Object(const engine::GameObject& root, std::string_view path, std::string_view window) {
  return UIUtil::RequireObject(root, path, window);
}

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

}  // namespace reward_parts
