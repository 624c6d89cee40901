#pragma once
// The rating prompt: rate asks the review service for its in-app review and
// closes; cancel closes. Either way the prompt counts as answered once it
// hides, so it is not offered again.
//
// Template children under "Base": "RateBtn", "CancelBtn".

#include "ui/UIWindowBase.h"

class UI_Rate : public UIWindowBase {
 public:
  void OnInit() override;
  void OnClose() override;
};
