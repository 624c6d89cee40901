#pragma once
// The one preloaded web page a manager keeps (the H5 ad, the entrance page):
// the web view, whether its page has finished loading, and the page events
// every H5 page shares. AdH5Manager and WebviewManager each own one.
//
// Preparing a page: a view that exists and has not started a load just
// loads; otherwise the old view goes and a new hidden one is made at the end
// of the frame, once the interface canvas exists, under that canvas: full
// width, the canvas height less 138, centred 69 below the middle (the window
// on top keeps its close button above it), back-button handling on except
// for "ym" pages, transparent white background. The address is made only
// when the load starts, with the advertising id kept under "webview_adid"
// (asked of the platform and kept when there is none).
//
// Page events: finished marks the page loaded; an error goes back a page
// when it can; a store or chat link goes back and opens outside the game;
// (an Android intent on a phone, the desktop's opener elsewhere);
// the back key runs the page's own back button on "ym" pages and OnBack on
// the others; a close asked by the page runs OnBack and is refused.

#include <functional>
#include <string>

#include "engine/core/Object.h"

namespace engine {
class Behaviour;
}
namespace sdk {
class WebView;
}

class H5PageView {
 public:
  static constexpr const char* WEBVIEW_ADID_KEY = "webview_adid";
  static constexpr float kTopBarHeight = 138.f;
  static constexpr const char* kYmBackScript = "javascript:clickBackButton()";

  // `owner` keeps the deferred creation: it stops when the owner goes.
  H5PageView(engine::Behaviour& owner, std::string objectName);
  // A view that outlives its manager no longer calls into it.
  ~H5PageView();
  H5PageView(const H5PageView&) = delete;
  H5PageView& operator=(const H5PageView&) = delete;

  using AddressMaker = std::function<std::string(const std::string& advertisingId)>;
  void Prepare(const std::string& type, AddressMaker address);
  // The view goes; the page counts as not loaded (no notice).
  void Destroy();

  sdk::WebView* View() const;
  bool HasView() const { return View() != nullptr; }
  const std::string& type() const { return mType; }
  // The page is on the view and fully shown.
  void ShowFull();
  // Marks the page loaded or not and tells OnStateChange (the button follows).
  void SetInitOk(bool ok);

  bool mInitOk = false;  // the page finished loading
  bool mNoLoad = true;   // no load has been started on the view
  std::function<void()> OnBack;
  std::function<void()> OnStateChange;

 private:
  void CreateView();
  void Unhook();
  void Load();
  void OnPageStarted(const std::string& url);

  engine::Behaviour& mOwner;
  std::string mObjectName;
  std::string mType;
  AddressMaker mAddress;
  engine::Weak<sdk::WebView> mWView;
  bool mCreating = false;
};
