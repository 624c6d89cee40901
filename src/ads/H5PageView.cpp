/*
 * Keeps one web view and drives it from creation to a loaded page. Prepare() stores the page type
 * and the address maker, then either loads into an unused view or discards the old one and starts
 * a routine that creates a new view and loads it. The view's handlers feed its events back into
 * this object, so Unhook() has to run before the object or the view goes. mNoLoad and mInitOk
 * record how far the page has come.
 */
#include "ads/H5PageView.h"

#include "ads/ADIDUtil.h"
#include "ads/H5Rules.h"
#include "analytics/AndroidBridge.h"
#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Wait.h"
#include "sdk/android/UrlOpener.h"
#include "sdk/webview/WebView.h"
#include "ui/UIManager.h"

namespace {

// Waits for at least one end of frame even if the canvas already exists. The function is taken by
// value so that it lives in the coroutine across the waits.
engine::Routine AtEndOfFrameWithCanvas(std::function<void()> then) {
  co_await engine::Wait::EndOfFrame();
  while (!UIManager::Instance().UiCanvas()) co_await engine::Wait::EndOfFrame();
  then();
}

}  // namespace

H5PageView::H5PageView(engine::Behaviour& owner, std::string objectName)
    : mOwner(owner), mObjectName(std::move(objectName)) {}

H5PageView::~H5PageView() { Unhook(); }

sdk::WebView* H5PageView::View() const { return mWView.Get(); }

// The handlers capture this object, so a view left alive with them set would call into freed
// memory.
void H5PageView::Unhook() {
  sdk::WebView* view = View();
  if (!view) return;
  view->pageStarted = nullptr;
  view->pageFinished = nullptr;
  view->pageError = nullptr;
  view->keyCode = nullptr;
  view->shouldClose = nullptr;
}

void H5PageView::Prepare(const std::string& type, AddressMaker address) {
  mType = type;
  mAddress = std::move(address);
  if (HasView() && mNoLoad) {
    // The type may have changed since the view was made, so back-button handling is set again.
    View()->SetBackButtonEnabled(mType != H5Rules::kYmType);
    return Load();
  }
  Destroy();
  SetInitOk(false);
  // A second Prepare() before the view exists starts no second routine; the pending one reads
  // mType and mAddress when it runs.
  if (mCreating || !engine::Engine::HasCurrent()) return;  // a view on its way loads the newest address
  mCreating = true;
  auto create = [this] {
    mCreating = false;
    CreateView();
    Load();
  };
  engine::Engine::Current().routines().Start(&mOwner, AtEndOfFrameWithCanvas(std::move(create)));
}

void H5PageView::CreateView() {
  engine::GameObject* canvas = UIManager::Instance().UiCanvas();
  if (!canvas) return;
  sdk::WebView& view = sdk::WebView::Create(*canvas, mObjectName);
  const engine::Vec2 canvasSize = canvas->transform().Size();
  // On a 1080 by 1920 canvas the view is 1080 by 1782, centred at y -69: its bottom edge meets the
  // canvas bottom at -960 and its top stops at 822, 138 below the canvas top.
  view.SetFrame({0.f, -kTopBarHeight / 2}, {canvasSize.x, canvasSize.y - kTopBarHeight});
  view.SetBackButtonEnabled(mType != H5Rules::kYmType);
  view.SetBackgroundColor({1.f, 1.f, 1.f, 0.f});
  view.pageStarted = [this](const std::string& url) { OnPageStarted(url); };
  view.pageFinished = [this](const std::string&) { SetInitOk(true); };
  view.pageError = [this](const std::string&, const std::string&) {
    if (sdk::WebView* v = View(); v && v->CanGoBack()) v->GoBack();
  };
  view.keyCode = [this](int code) {
    if (code != sdk::WebView::kBackKeyCode) return;
    if (mType == H5Rules::kYmType) {
      if (sdk::WebView* v = View()) v->EvaluateJavaScript(kYmBackScript);
    } else if (OnBack) {
      OnBack();
    }
  };
  view.shouldClose = [this] {
    if (OnBack) OnBack();
    return false;
  };
  mWView = &view;
  mNoLoad = true;
}

void H5PageView::Load() {
  sdk::WebView* view = View();
  if (!view || !mAddress) return;
  std::string adid = Prefs::GetString(WEBVIEW_ADID_KEY);
  if (adid.empty()) {
    adid = ADIDUtil::PlatformAdid();
    if (!adid.empty()) Prefs::SetString(WEBVIEW_ADID_KEY, adid);
  }
  const std::string url = mAddress(adid);
  // With no address mNoLoad stays true, so the next Prepare() reuses this view.
  if (url.empty()) return;
  mNoLoad = false;
  view->LoadUrl(url);
}

void H5PageView::OnPageStarted(const std::string& url) {
  if (!H5Rules::IsExternalLink(url)) return;
  if (sdk::WebView* v = View(); v && v->CanGoBack()) v->GoBack();
  // On a phone the link goes to the app that opens it; on a desktop to the
  // platform's opener (which hands only web and mail addresses on).
  if (AndroidBridge::GetAndroidVersion() > 0)
    AndroidBridge::OpenExternalUrl(url, mObjectName);
  else
    sdk::UrlOpener::Instance().Open(url);
}

void H5PageView::SetInitOk(bool ok) {
  mInitOk = ok;
  if (OnStateChange) OnStateChange();
}

void H5PageView::Destroy() {
  Unhook();
  if (sdk::WebView* view = View()) engine::Destroy(&view->gameObject());
  mWView = nullptr;
  mInitOk = false;
  mNoLoad = true;
}

void H5PageView::ShowFull() {
  if (sdk::WebView* view = View()) {
    view->SetAlpha(1.f);
    view->Show();
  }
}
