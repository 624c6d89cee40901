/*
 * Ties Text objects to language keys and rewrites them from LanguageManager. RegisterText fills
 * the list, and RefreshTexts walks it at start and on each language change. The subscription made
 * in Awake lasts until OnDestroy.
 */
#include "config/LanguageComponent.h"

#include "config/LanguageManager.h"
#include "core/Log.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"

void LanguageComponent::RegisterTemplateType() {
  engine::ComponentRegistry::Register<LanguageComponent>("LanguageComponent");
}

void LanguageComponent::Awake() {
  // The callback captures `this`, which is also the handle for unsubscribing; without the removal
  // in OnDestroy it could run on a destroyed component.
  LanguageManager::Instance().SubscribeLanguageChange(this, [this] { RefreshTexts(); });
}

void LanguageComponent::Start() { RefreshTexts(); }

void LanguageComponent::OnDestroy() { LanguageManager::Instance().UnsubscribeLanguageChange(this); }

void LanguageComponent::RegisterText(std::string_view childPath, LanguageKey key, std::vector<std::string> params) {
  engine::GameObject* child = gameObject().Find(childPath);
  if (!child) {
    Log::Error("没找到多语言Text:" + std::string(childPath));
    return;
  }
  auto* text = child->GetComponent<engine::Text>();
  if (!text) {
    Log::Error("不是Text:" + std::string(childPath));
    return;
  }
  languageInfo.push_back({engine::Weak<engine::Text>(text), key, std::move(params)});
  // Shown now as well: a window that registers after the component started
  // would otherwise keep the template's text until a language change.
  Show(languageInfo.back());
}

void LanguageComponent::RefreshTexts() {
  for (const LanguageInfo& entry : languageInfo) Show(entry);
}

void LanguageComponent::Show(const LanguageInfo& entry) {
  // The reference is weak, so an entry whose text is gone is skipped but stays in the list.
  if (engine::Text* text = entry.text.Get()) text->SetText(LanguageManager::Instance().GetText(entry.key, entry.params));
}
