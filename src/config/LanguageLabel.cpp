/*
 * Keeps the object's Text showing the localized string of one key. Waking, a new key, new
 * parameters and a language change all end in Refresh, which asks LanguageManager for the string;
 * the subscription made in Awake lasts until OnDestroy.
 */
#include "config/LanguageLabel.h"

#include <nlohmann/json.hpp>

#include "config/LanguageManager.h"
#include "core/Log.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"

void LanguageLabel::RegisterTemplateType() { engine::ComponentRegistry::Register<LanguageLabel>("LanguageLabel"); }

void LanguageLabel::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields f(props, errors);
  f.Read("value", mValue);
  f.Read("params", mParams);
  f.ReportUnknown({"value", "params"});
}

void LanguageLabel::WriteProperties(nlohmann::json& props) const {
  props["value"] = mValue;
  props["params"] = mParams;
}

void LanguageLabel::Awake() {
  mText = OwnText();
  // Subscribing does not call the handler, so without this first Refresh the template's text would
  // stay until the next language change.
  Refresh();
  LanguageManager::Instance().SubscribeLanguageChange(this, [this] { Refresh(); });
}

void LanguageLabel::OnDestroy() { LanguageManager::Instance().UnsubscribeLanguageChange(this); }

void LanguageLabel::SetKey(std::string key) {
  mValue = std::move(key);
  Refresh();
}

void LanguageLabel::SetParams(std::vector<std::string> params) {
  mParams = std::move(params);
  Refresh();
}

void LanguageLabel::Refresh() {
  // mCurKey is left as it was too, so it can differ from mValue after the key is cleared.
  if (mValue.empty()) return;
  engine::Text* text = OwnText();
  if (!text) return;
  mCurKey = mValue;
  text->SetText(LanguageManager::Instance().GetText(mValue, mParams));
}

engine::Text* LanguageLabel::OwnText() {
  // Taken when first needed too, so a key set before the object first
  // wakes still shows.
  if (!mText.IsAlive()) mText = gameObject().GetComponent<engine::Text>();
  // Refresh runs on every language change; the flag limits a label without a Text to one log
  // entry.
  if (!mText.IsAlive() && !mReportedNoText) {
    Log::Error("LanguageLabel: " + gameObject().Path() + " has no Text");
    mReportedNoText = true;
  }
  return mText.Get();
}
