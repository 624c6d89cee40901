#pragma once
// A text element that shows one localized text and follows the language.
//
// Put it on the object that carries the Text. The key (`mValue`) and the
// parameters (`mParams`) come from the window template ("value": key name,
// "params": list of texts) or from SetKey/SetParams. The label shows the
// key's text, used as a composite pattern filled with the parameters when
// there are any; with no parameters the text is shown as it stands.
//
// A label without a key yet (its window sets one later) leaves the template's
// text alone instead of showing a missing-key text.

#include <string>
#include <string_view>
#include <vector>

#include "config/LanguageKey.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LanguageLabel : public engine::Behaviour {
 public:
  // Lets window templates name "LanguageLabel". Called once at start, with
  // the game's other template components.
  static void RegisterTemplateType();

  std::string_view TypeName() const override { return "LanguageLabel"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  void SetKey(std::string key);
  void SetKey(LanguageKey key) { SetKey(std::string(LanguageKeyName(key))); }
  void SetParams(std::vector<std::string> params);

  const std::string& Key() const { return mValue; }
  const std::vector<std::string>& Params() const { return mParams; }
  // The key the text was last set from.
  const std::string& CurKey() const { return mCurKey; }

  void Refresh();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Text* OwnText();

  std::string mValue;
  std::vector<std::string> mParams;
  engine::Weak<engine::Text> mText;
  std::string mCurKey;
  bool mReportedNoText = false;
};
