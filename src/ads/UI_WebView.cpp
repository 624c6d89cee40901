/*
 * Ties a popup to the manager's page: opening hooks the back key and has the page shown in full,
 * closing unhooks it and lets the manager drop the page and prepare the next.
 */
#include "ads/UI_WebView.h"

#include "ads/WebviewManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/UIUtil.h"

void UI_WebView::OnInit() {
  if (auto* button = UIUtil::RequireChild<engine::Button>(gameObject(), "Image/Button", "UI_WebView"))
    UIUtil::BindButton(*button, [this] { Close(); });
}

void UI_WebView::OnOpen(const UIMessagePtr& /*message*/) {
  WebviewManager* manager = WebviewManager::Instance();
  if (!manager) return;
  manager->mPage.OnBack = [this] { Close(); };
  manager->OnShown();
}

void UI_WebView::OnClose() {
  WebviewManager* manager = WebviewManager::Instance();
  if (!manager) return;
  // Cleared before OnClosed, which already prepares the next page.
  manager->mPage.OnBack = nullptr;
  manager->OnClosed();
}
