#pragma once
// The embedded web view: a page shown over the game, loaded over HTTP with
// the engine's client. It keeps a history, runs script texts (logged, the
// page itself has no script engine), handles the back key and reports the
// page events a game listens to.
//
// Pages are read as plain HTML: the <title>, the text of the <body> (tags
// taken out) and a <meta http-equiv="refresh" content="N; url=..."> that
// moves on to another address once the page has finished. In the window
// front end the page shows as a panel with its title and text in the
// rectangle it was placed in; headless the same objects exist and the events
// follow the HTTP answers.
//
// Events, in the order a load reports them:
//   pageStarted(url)     before the request; a handler that goes back (or
//                        loads something else) cancels the request
//   pageFinished(url)    the page answered with a success status
//   pageError(url, why)  no answer, an error status, or an address the view
//                        cannot load (a scheme other than http or https)
//   keyCode(code)        the back key (4) while back-button handling is off
//   shouldClose()        the back key with handling on and no page to go
//                        back to; a handler answering false keeps the view
//
// Children: "Title", "Text". Main thread only.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
class CanvasGroup;
}  // namespace engine

namespace sdk {

// What the view understood of one page.
struct WebPage {
  std::string url;
  std::string title;
  std::string text;
  std::string refreshUrl;  // where the page moves on to (absolute), or empty

  static WebPage Parse(const std::string& url, const std::string& html);
};

class WebView final : public engine::Behaviour {
 public:
  static constexpr int kBackKeyCode = 4;

  // A new hidden view as the last child of `parent`.
  static WebView& Create(engine::GameObject& parent, const std::string& name);

  std::string_view TypeName() const override { return "WebView"; }

  std::function<void(const std::string& url)> pageStarted;
  std::function<void(const std::string& url)> pageFinished;
  std::function<void(const std::string& url, const std::string& error)> pageError;
  std::function<void(int keyCode)> keyCode;
  std::function<bool()> shouldClose;

  void LoadUrl(const std::string& url);
  bool CanGoBack() const { return mIndex > 0; }
  // The previous page, as it was (no new request, its move-on not run again).
  void GoBack();
  // Logged and kept; the stand-in runs no script.
  void EvaluateJavaScript(const std::string& script);

  void Show();
  void Hide();
  bool visible() const;
  void SetAlpha(float alpha);
  void SetBackgroundColor(engine::Color colour);
  // Placed in the parent's rectangle: offset from its centre, and size.
  void SetFrame(engine::Vec2 centreOffset, engine::Vec2 size);
  void SetBackButtonEnabled(bool enabled) { mBackButtonEnabled = enabled; }
  bool backButtonEnabled() const { return mBackButtonEnabled; }

  // The device's back key, as the platform delivers it to the view.
  void PressBackKey();

  // What is on the view now (an empty page before the first answer).
  const WebPage& page() const { return mPage; }
  const std::vector<std::string>& history() const { return mHistory; }
  const std::vector<std::string>& scripts() const { return mScripts; }
  bool loading() const { return mLoading; }

 private:
  void Build();
  void Navigate(const std::string& url);
  void OnAnswer(const std::string& url, int generation, bool ok, const std::string& body, const std::string& error);
  void ShowPage(const WebPage& page);

  std::vector<std::string> mHistory;
  std::vector<WebPage> mPages;  // the page of each history entry, once answered
  int mIndex = -1;
  int mGeneration = 0;  // raised by every navigation: a late answer of an older one is dropped
  bool mLoading = false;
  bool mBackButtonEnabled = true;
  WebPage mPage;
  std::vector<std::string> mScripts;
  engine::Image* mBackground = nullptr;
  engine::CanvasGroup* mGroup = nullptr;
  engine::Text* mTitle = nullptr;
  engine::Text* mText = nullptr;
};

}  // namespace sdk
