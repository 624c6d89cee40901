#pragma once
// The window over an H5 ad page (LoadingLayer): a bar at the top with the
// close button ("Image/Button") and, while the rule's Cd runs, a countdown
// of the whole seconds left ("Image/Bg/Text") in its place. The page's back
// key closes the window only once the close button shows; for pages other
// than "ym" the view's own back handling is off while the countdown runs.
// Opening and closing are told to whoever opened the page (the H5 ad
// manager counts the shown ad and pays the reward when it closes).

#include <functional>

#include "config/GameConfigRecords.h"
#include "engine/time/DateTime.h"
#include "ui/UIView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class H5PageView;

struct AdH5Args : UIMessage {
  AdH5Rule Rule;
  // The page under the window, asked each time (null once its owner is
  // gone); the window then only counts down and closes.
  std::function<H5PageView*()> Page;
  std::function<void()> OnShown;
  std::function<void()> OnClosed;
};

class UI_AdH5 : public UIView {
 public:
  UILayer Layer() const override { return UILayer::LoadingLayer; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  bool closeShown() const;

 private:
  void RefreshCountdown();
  void ShowClose();
  void CloseOnBackKey();
  H5PageView* Page() const;

  AdH5Rule mRule;
  std::function<H5PageView*()> mPage;
  std::function<void()> mOnClosed;
  engine::DateTime mOpenTime;
  engine::GameObject* mCloseBtn = nullptr;
  engine::GameObject* mCountdown = nullptr;
  engine::Text* mCountdownText = nullptr;
};
