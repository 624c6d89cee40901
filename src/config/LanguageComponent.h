#pragma once
// Keeps the fixed texts of a window or panel in the current language.
//
// The window registers each of its text children once, by path below the
// component's object, with its key and (optionally) the parameters of its
// pattern. Every registered text is set at once, again when the component
// starts, and again after every language selection.

#include <string>
#include <string_view>
#include <vector>

#include "config/LanguageKey.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class LanguageComponent : public engine::Behaviour {
 public:
  struct LanguageInfo {
    engine::Weak<engine::Text> text;
    LanguageKey key = LanguageKey::money_multiple;
    std::vector<std::string> params;  // empty: the text is shown as it stands
  };

  // Lets window templates name "LanguageComponent" (it has no properties).
  static void RegisterTemplateType();

  std::string_view TypeName() const override { return "LanguageComponent"; }

  // A missing child logs "没找到多语言Text:" + path, a child without a Text
  // "不是Text:" + path; neither is registered.
  void RegisterText(std::string_view childPath, LanguageKey key, std::vector<std::string> params = {});
  void RefreshTexts();

  const std::vector<LanguageInfo>& Entries() const { return languageInfo; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static void Show(const LanguageInfo& entry);

  std::vector<LanguageInfo> languageInfo;
};
