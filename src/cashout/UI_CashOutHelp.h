#pragma once
// The cash-out rules: a title and a scrolling text. Children:
// "base/Title", "base/Scroll View/Viewport/Content/Rules", "base/CloseBtn".

#include "ui/UIWindowBase.h"

class UI_CashOutHelp : public UIWindowBase {
 public:
  static constexpr float MIN_CONTENT_HEIGHT = 1020.f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
};
