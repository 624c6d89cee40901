#pragma once
// The ad wait mask: a full-screen input blocker on LoadingLayer, shown while
// a rewarded ad is awaited (and for short waits of the cash-out flow).
// With a positive WaitTime it closes itself after that many seconds; when it
// closes it runs its callback, if any. It has no buttons.

#include <functional>

#include "ui/UIView.h"

struct AdMaskArgs : UIMessage {
  float WaitTime = -1;        // > 0: the mask closes itself after this many seconds
  std::function<void()> Cb;   // runs when the mask closes; may be empty
};

class UI_ADMask : public UIView {
 public:
  // Opens the mask (queued behind a window that is opening) / closes it.
  static void Show(float waitTime, std::function<void()> cb = {});
  static void Hide();

  UILayer Layer() const override { return UILayer::LoadingLayer; }
  void OnInit() override {}
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

 private:
  std::shared_ptr<const AdMaskArgs> mArgs;
};
