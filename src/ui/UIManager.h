#pragma once
// The window manager: builds windows from their templates on first use,
// places them under one of nine layers, keeps a stack of open windows per
// layer, queues popups that arrive while another popup shows, and drives each
// window's open, show, hide and close steps (see UIView).
//
// Windows are keyed by class name (WindowRegistry): one instance per class,
// kept (deactivated) after closing unless closed with destroy.
//
// Set-up points other rooms fill at start; each is optional:
//  - SetNotchHeightSource: the notch height in screen pixels, for the layer
//    parents' offset at Init (0 without one).
//  - SetPageReporter: analytics `show_page` / `close_page` with the window's name.
//  - SetIdleTouchReset: resets the analytics idle-touch counter.
//  - SetPreUIConfigSource: the `PreUIConfig` rows to build in advance; without
//    one nothing is built in advance.
//
// Everything runs on the main thread. The manager keeps weak handles to its
// windows and layer parents, so a window destroyed by anyone else simply
// reads as gone.

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/UILayer.h"
#include "ui/UIOpenRequest.h"
#include "ui/UIView.h"
#include "ui/WindowRegistry.h"

class PreUIConfig_Record;

namespace engine {
struct Template;
}

class UIManager : public Singleton<UIManager> {
 public:
  // --- set-up points ---
  void SetNotchHeightSource(std::function<int()> notchHeight) { mNotchHeight = std::move(notchHeight); }
  void SetPageReporter(std::function<void(const std::string&)> showPage,
                       std::function<void(const std::string&)> closePage);
  void SetIdleTouchReset(std::function<void()> reset) { mResetIdleTouch = std::move(reset); }
  void SetPreUIConfigSource(std::function<std::vector<const PreUIConfig_Record*>()> rows) {
    mPreUIConfigRows = std::move(rows);
  }

  // Stores the interface root, builds the nine layer parents under it and
  // starts the advance build of the `PreUIConfig` windows.
  void Init(engine::GameObject& root);
  // Starts the asynchronous advance build of the given window classes.
  void PreloadWindows(const std::vector<const PreUIConfig_Record*>& rows);
  void PreloadWindows();

  // --- opening ---
  // Opens the window of that class; the window, or null when it was queued,
  // refused (a single window already on top or queued) or could not be built.
  UIView* OpenWindow(const std::string& className, UIMessagePtr message = nullptr,
                     std::function<void()> onShown = {}, bool queue = false);
  template <class T>
  T* OpenWindow(UIMessagePtr message = nullptr, std::function<void()> onShown = {}, bool queue = false) {
    const WindowRegistry::Entry& entry = WindowRegistry::Instance().Ensure<T>();
    return dynamic_cast<T*>(OpenWindow(entry.name, std::move(message), std::move(onShown), queue));
  }

  // --- closing ---
  // Closes the registered window of that class (if any) with its hide
  // animation, keeping it for the next opening.
  void CloseWindow(const std::string& className, std::function<void()> onHidden = {});
  template <class T>
  void CloseWindow(std::function<void()> onHidden = {}) {
    CloseWindow(WindowRegistry::Instance().Ensure<T>().name, std::move(onHidden));
  }
  // Close with the hide animation; with destroy the window is rebuilt at its next opening.
  void Close(UIView* window, std::function<void()> onHidden = {}, bool destroy = false);
  // Close without animation.
  void CloseNow(UIView* window, bool destroy = false);

  // --- queries ---
  // The registered (built for opening) window of that class, or null.
  UIView* GetWindow(const std::string& className) const;
  template <class T>
  T* GetWindow() const {
    const WindowRegistry::Entry* entry = WindowRegistry::Instance().Find(std::type_index(typeid(T)));
    return entry ? dynamic_cast<T*>(GetWindow(entry->name)) : nullptr;
  }
  engine::GameObject* GetLayerParent(UILayer layer) const;
  // Whether any direct child of the layer's parent carries a window whose object is active.
  // Whether a popup shows, or else whether a main-layer window shows: what
  // the main screen's idle hints and guides wait for.
  bool IsPopupOrMainWindowOpen() const {
    return IsLayerShowing(UILayer::PopupLayer) || IsLayerShowing(UILayer::MainLayer);
  }
  bool IsLayerShowing(UILayer layer) const;
  // Whether the guide window `UI_Guide` is registered and active.
  bool IsGuideShowing() const;
  engine::GameObject* UiCanvas() const { return mUiCanvas.Get(); }

  // For the automation's window dump: the active windows of a layer's stack,
  // bottom to top, and the classes of the queued requests in arrival order.
  std::vector<std::string> ActiveWindows(UILayer layer) const;
  std::vector<std::string> QueuedWindows() const;

 private:
  friend class Singleton<UIManager>;
  UIManager() = default;

  // One opening of a window on its layer; the message brings it back when
  // the same window, opened again above it, closes.
  struct Opening {
    engine::Weak<UIView> window;
    UIMessagePtr message;
  };
  using Stack = std::vector<Opening>;

  // Step 2 of opening: the registered window, one built in advance, or a new one.
  UIView* FindOrBuild(const std::string& className);
  // The window component of a freshly built tree (taken or added), or null.
  static UIView* TakeOrAddWindow(engine::GameObject& root, const WindowRegistry::Entry& entry);
  // Puts a built tree under its layer's parent; null (logged) when the layer has none.
  UIView* PlaceOnLayer(std::unique_ptr<engine::GameObject> tree, UIView& window, const std::string& className);
  void OnPreloaded(const std::string& className, const WindowRegistry::Entry& entry,
                   std::shared_ptr<const engine::Template> source);

  bool IsQueued(const std::string& className) const;
  bool AnyPopupActive() const;
  void PopTop(UILayer layer);
  UIView* Top(UILayer layer) const;
  // The layer's stack without handles of windows destroyed meanwhile.
  Stack& LiveStack(UILayer layer);
  // The closing window's other opening is the new top of its layer: it
  // leaves, then comes back with that opening's message.
  void ReopenBelow(UIView& window, Opening below);
  // What a window leaving its layer hands on: the window below it comes
  // back (the leaving window itself when it was opened twice there), or on
  // an empty popup layer the next queued popup opens. True when the leaving
  // window opened again, so it is to be left as it is; closeFirst ran first
  // when it came from the queue.
  bool HandOnAfterLeaving(const std::string& name, UILayer layer, const std::function<void()>& closeFirst);
  // The left window's end: its OnClose unless that ran already, hidden,
  // destroyed when asked.
  void Retire(UIView& window, bool closeDone, bool destroy);
  // The hide animation's completion step of Close.
  void FinishClose(const engine::Weak<UIView>& closing, const std::string& name, UILayer layer,
                   const std::function<void()>& onHidden, bool destroy);
  // Opens the first queued request (queue flag cleared); true when it was for
  // `closingName`, in which case closeFirst runs before it opens.
  bool OpenNextQueued(const std::string& closingName, const std::function<void()>& closeFirst);
  // The window's registered name for any name the registry knows.
  static std::string KeyOf(const std::string& className);
  void Unregister(UIView& window);
  void ReportShow(const std::string& name) const;
  void ReportClose(const std::string& name) const;
  void ResetIdleTouch() const;

  engine::Weak<engine::GameObject> mUiCanvas;
  std::map<UILayer, engine::Weak<engine::GameObject>> mLayerParents;
  std::map<UILayer, Stack> mCurLayers;
  std::map<std::string, engine::Weak<UIView>, std::less<>> mUiViewDic;
  std::map<std::string, engine::Weak<UIView>, std::less<>> mPreUiViewDic;
  std::deque<UIOpenRequest> mDelayUIs;

  std::function<int()> mNotchHeight;
  std::function<void(const std::string&)> mShowPage;
  std::function<void(const std::string&)> mClosePage;
  std::function<void()> mResetIdleTouch;
  std::function<std::vector<const PreUIConfig_Record*>()> mPreUIConfigRows;
};
