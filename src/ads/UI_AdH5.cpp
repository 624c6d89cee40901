/*
 * Holds an ad page open for the rule's Cd seconds before the player may leave it. OnOpen takes the
 * rule, the page getter and the callbacks from the message, then either shows the close button at
 * once or runs RefreshCountdown on a one-second timer until it ends in ShowClose. The button and
 * the page's back key both go through Close; OnClose stops the timer, unhooks the page and passes
 * on the closing notice.
 */
#include "ads/UI_AdH5.h"

#include <memory>

#include "ads/AdTracker.h"
#include "ads/H5PageView.h"
#include "ads/H5Rules.h"
#include "ads/WebviewManager.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/TimeUtil.h"
#include "player/UIUtil.h"
#include "sdk/webview/WebView.h"
#include "ui/UIManager.h"

namespace {
constexpr std::string_view AD_H5_WINDOW = "UI_AdH5";
}

void UI_AdH5::OnInit() {
  engine::GameObject& root = gameObject();
  mCloseBtn = UIUtil::RequireObject(root, "Image/Button", AD_H5_WINDOW);
  mCountdown = UIUtil::RequireObject(root, "Image/Bg", AD_H5_WINDOW);
  mCountdownText = UIUtil::RequireChild<engine::Text>(root, "Image/Bg/Text", AD_H5_WINDOW);
  if (auto* button = UIUtil::RequireChild<engine::Button>(root, "Image/Button", AD_H5_WINDOW))
    UIUtil::BindButton(*button, [this] { Close(); });
}

H5PageView* UI_AdH5::Page() const { return mPage ? mPage() : nullptr; }

void UI_AdH5::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<AdH5Args>(message);
  if (args) mRule = args->Rule;
  mPage = args ? args->Page : nullptr;
  mOnClosed = args ? args->OnClosed : nullptr;
  mOpenTime = TimeUtil::Now();
  H5PageView* page = Page();
  sdk::WebView* view = page ? page->View() : nullptr;
  if (page) page->OnBack = [this] { CloseOnBackKey(); };
  // One timer per window: any left from an earlier opening goes before a new one may start.
  TimerManager::Instance().Remove(this);
  if (mRule.Cd <= 0) {
    ShowClose();
  } else {
    if (mCloseBtn) mCloseBtn->SetActive(false);
    if (mCountdown) mCountdown->SetActive(true);
    if (view && mRule.Type != H5Rules::kYmType) view->SetBackButtonEnabled(false);
    // Writes the first number now, so the text does not show an old value until the timer's first
    // tick.
    RefreshCountdown();
    TimerManager::Instance().Start(this, 1.f, 0, [this] { RefreshCountdown(); }, 1.f);
  }
  if (args && args->OnShown) args->OnShown();
}

void UI_AdH5::RefreshCountdown() {
  // An opening moment in the future means the clock was set back while the
  // page showed; counting to it would hold the page without a way out for
  // as long as the clock was moved. The wait starts again from now instead.
  if (TimeUtil::Now() < mOpenTime) mOpenTime = TimeUtil::Now();
  // Worked out from the opening moment rather than counted by ticks, so a late tick does not
  // lengthen the wait: with a Cd of 5, a call 2 seconds after opening shows 3.
  const auto left = TimeUtil::SecondsUntil(mOpenTime.AddSeconds(mRule.Cd));
  if (left <= 0) {
    TimerManager::Instance().Remove(this);
    ShowClose();
    // Gives back the handling OnOpen switched off, under the same type test. The page is asked for
    // again because it may have gone during the wait.
    H5PageView* page = Page();
    if (sdk::WebView* view = page ? page->View() : nullptr; view && mRule.Type != H5Rules::kYmType)
      view->SetBackButtonEnabled(true);
    return;
  }
  if (mCountdownText) mCountdownText->SetText(std::to_string(left));
}

void UI_AdH5::ShowClose() {
  if (mCloseBtn) mCloseBtn->SetActive(true);
  if (mCountdown) mCountdown->SetActive(false);
}

bool UI_AdH5::closeShown() const { return mCloseBtn && mCloseBtn->activeSelf(); }

void UI_AdH5::CloseOnBackKey() {
  if (closeShown()) Close();
}

void UI_AdH5::OnClose() {
  TimerManager::Instance().Remove(this);
  WebviewManager* entrance = WebviewManager::Instance();
  IAdTracker::Current().TrackLeaveH5(entrance ? entrance->mCurType : std::string(),
                                     entrance ? entrance->BtnIconIndex : 0);
  // The handler captures this window, so it must not stay on a page that lives longer.
  if (H5PageView* page = Page()) page->OnBack = nullptr;
  // Taken first: the notice may open the next page.
  std::function<void()> closed = std::move(mOnClosed);
  // A moved-from std::function has no promised state, so it is emptied here. Both members are
  // cleared before the call, or they would wipe what a new opening inside it had set.
  mOnClosed = nullptr;
  mPage = nullptr;
  if (closed) closed();
}
