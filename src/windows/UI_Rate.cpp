/*
 * Wires the rate and cancel buttons so that both end in Close, and leaves the answered mark to
 * OnClose, so a close that comes from neither button is counted too.
 */
#include "windows/UI_Rate.h"

#include "analytics/ReviewService.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/UIUtil.h"

void UI_Rate::OnInit() {
  engine::GameObject& root = gameObject();
  if (auto* rate = UIUtil::RequireChild<engine::Button>(root, "Base/RateBtn", "UI_Rate"))
    UIUtil::BindButton(*rate, [this] {
      ReviewService::Instance().RequestReview();
      Close();
    });
  if (auto* cancel = UIUtil::RequireChild<engine::Button>(root, "Base/CancelBtn", "UI_Rate"))
    UIUtil::BindButton(*cancel, [this] { Close(); });
}

void UI_Rate::OnClose() { ReviewService::Instance().SetHasReview(true); }
