#pragma once
// The popup over the entrance page (PopupLayer): a bar with the close
// button ("Image/Button"); the page's back key closes it too.

#include "ui/UIWindowBase.h"

class UI_WebView : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;
};
