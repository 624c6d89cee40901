#pragma once
// The entrance page of pack B: one web page kept preloaded behind the
// floating button (WebviewBtnUI), of a kind drawn from the configuration's
// entrance kinds for the player's country (SelectEntrance). The button shows
// while the page is loaded; its tap opens the page in UI_WebView.

#include <string>

#include "ads/H5PageView.h"
#include "core/SceneSingleton.h"

class WebviewManager final : public SceneSingleton<WebviewManager> {
 public:
  static constexpr const char* kViewName = "WebView";
  static constexpr int kIconCount = 6;  // BtnIconIndex runs 0..5

  WebviewManager();
  std::string_view TypeName() const override { return "WebviewManager"; }

  bool IsLoaded() const { return mPage.mInitOk && mPage.HasView(); }
  // The page set up again (the pack or the country changed, the start's check ended).
  void Refresh();
  void PrepareWebPage();

  // UI_WebView's notices.
  void OnShown();
  void OnClosed();

  std::string mCurType;
  int BtnIconIndex = 0;
  H5PageView mPage;  // mWView, mInitOk, mNoLoad, OnBack, OnStateChange

 private:
  void SelectEntrance();
};
