#pragma once
// The window over an H5 ad page (LoadingLayer): a bar at the top with the
// close button ("Image/Button") and, while the rule's Cd runs, a countdown
// of the whole seconds left ("Image/Bg/Text") in its place. The page's back
// key closes the window only once the close button shows; for pages other
// than "ym" the view's own back handling is off while the countdown runs.
// Opening counts the shown ad; closing pays the reward (AdH5Manager).

#include "config/GameConfigRecords.h"
#include "engine/time/DateTime.h"
#include "ui/UIView.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

struct AdH5Args : UIMessage {
  AdH5Rule Rule;
};

class UI_AdH5 : public UIView {
 public:
  static void Show(const AdH5Rule& rule);

  UILayer Layer() const override { return UILayer::LoadingLayer; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  bool closeShown() const;

 private:
  void RefreshCountdown();
  void ShowClose();
  void OnBack();

  AdH5Rule mRule;
  engine::DateTime mOpenTime;
  engine::GameObject* mCloseBtn = nullptr;
  engine::GameObject* mCountdown = nullptr;
  engine::Text* mCountdownText = nullptr;
};
