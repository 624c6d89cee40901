#include "sdk/webview/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/net/HttpClient.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace sdk {
namespace {

constexpr engine::Color kPageInk{0.13f, 0.13f, 0.16f, 1.f};

std::string PageLowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string PageTrimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text between <tag ...> and </tag>, searched case-insensitively; empty when absent.
std::string PageElement(const std::string& html, const std::string& lower, const std::string& tag) {
  const auto open = lower.find("<" + tag);
  if (open == std::string::npos) return {};
  const auto start = lower.find('>', open);
  const auto end = lower.find("</" + tag, start == std::string::npos ? open : start);
  if (start == std::string::npos || end == std::string::npos) return {};
  return html.substr(start + 1, end - start - 1);
}

// Tags out, runs of white space folded to one space (a line break kept for <br> and </p>).
std::string PagePlainText(const std::string& html) {
  std::string out;
  bool inTag = false, space = false;
  std::string tag;
  for (char c : html) {
    if (c == '<') {
      inTag = true;
      tag.clear();
      continue;
    }
    if (inTag) {
      if (c != '>') {
        tag += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      inTag = false;
      if ((tag.rfind("br", 0) == 0 || tag == "/p" || tag.rfind("/h", 0) == 0) && !out.empty() && out.back() != '\n') {
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
        space = false;
      }
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c))) {
      space = !out.empty() && out.back() != '\n';
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
  }
  return PageTrimmed(out);
}

// The address of <meta http-equiv="refresh" content="N; url=ADDRESS">, as written.
std::string PageRefreshTarget(const std::string& html, const std::string& lower) {
  for (auto at = lower.find("<meta"); at != std::string::npos; at = lower.find("<meta", at + 1)) {
    const auto end = lower.find('>', at);
    if (end == std::string::npos) break;
    const std::string tagLower = lower.substr(at, end - at);
    if (tagLower.find("refresh") == std::string::npos) continue;
    const auto url = tagLower.find("url=");
    if (url == std::string::npos) continue;
    std::string target = PageTrimmed(html.substr(at + url + 4, end - at - url - 4));
    if (!target.empty() && target.front() == '\'') target.erase(0, 1);
    const auto quote = target.find_first_of("\"'");
    return PageTrimmed(quote == std::string::npos ? target : target.substr(0, quote));
  }
  return {};
}

// `target` read against the page at `base`: an address with a scheme as it
// is, "/path" on the same server, anything else beside the page.
std::string PageResolve(const std::string& base, const std::string& target) {
  const auto colon = target.find(':');
  if (colon != std::string::npos && target.find('/') > colon) return target;
  const auto schemeEnd = base.find("://");
  const auto pathStart = schemeEnd == std::string::npos ? std::string::npos : base.find('/', schemeEnd + 3);
  const std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
  if (!target.empty() && target.front() == '/') return origin + target;
  std::string path = pathStart == std::string::npos ? "/" : base.substr(pathStart);
  path = path.substr(0, path.find_first_of("?#"));
  return origin + path.substr(0, path.rfind('/') + 1) + target;
}

bool IsPageAddress(const std::string& url) {
  const std::string lower = PageLowered(url.substr(0, 8));
  return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

}  // namespace

WebPage WebPage::Parse(const std::string& url, const std::string& html) {
  const std::string lower = PageLowered(html);
  WebPage page;
  page.url = url;
  page.title = PagePlainText(PageElement(html, lower, "title"));
  const std::string body = PageElement(html, lower, "body");
  page.text = PagePlainText(body.empty() ? html : body);
  if (const std::string refresh = PageRefreshTarget(html, lower); !refresh.empty()) page.refreshUrl = PageResolve(url, refresh);
  return page;
}

WebView& WebView::Create(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& object = parent.AddChild(name);
  object.SetAsLastSibling();
  auto& view = object.AddComponent<WebView>();
  view.Build();
  object.SetActive(false);
  return view;
}

void WebView::Build() {
  engine::GameObject& root = gameObject();
  mGroup = &root.AddComponent<engine::CanvasGroup>();
  mBackground = &root.AddComponent<engine::Image>();
  mBackground->SetColor({1.f, 1.f, 1.f, 1.f});  // takes the taps inside its rectangle
  const auto label = [&root](const char* name, float top, float height, int size, bool bold) -> engine::Text& {
    engine::GameObject& o = root.AddChild(name);
    o.transform().SetAnchors({0.f, 1.f}, {1.f, 1.f});
    o.transform().SetAnchoredPosition({0.f, -top - height / 2});
    o.transform().SetSizeDelta({-96.f, height});
    auto& text = o.AddComponent<engine::Text>();
    text.SetFontSize(size);
    text.SetBold(bold);
    text.SetColor(kPageInk);
    text.SetAlignment(engine::TextAlign::UpperCenter);
    text.SetWrap(true);
    text.SetRaycastTarget(false);
    return text;
  };
  mTitle = &label("Title", 80.f, 90.f, 60, true);
  mText = &label("Text", 200.f, 900.f, 40, false);
}

void WebView::LoadUrl(const std::string& url) {
  if (url.empty()) return;
  // A new address drops the pages ahead of the current one, as a browser does.
  if (mIndex + 1 < static_cast<int>(mHistory.size())) {
    mHistory.resize(mIndex + 1);
    mPages.resize(mIndex + 1);
  }
  mHistory.push_back(url);
  mPages.emplace_back();
  mIndex = static_cast<int>(mHistory.size()) - 1;
  Navigate(url);
}

void WebView::Navigate(const std::string& url) {
  const int generation = ++mGeneration;
  mLoading = true;
  if (pageStarted) pageStarted(url);
  if (generation != mGeneration) return;  // the handler went elsewhere
  if (!IsPageAddress(url)) {
    mLoading = false;
    if (pageError) pageError(url, "unknown url scheme");
    return;
  }
  if (!engine::Engine::HasCurrent()) {
    mLoading = false;
    if (pageError) pageError(url, "no network");
    return;
  }
  engine::Engine::Current().http().Get(
      engine::HttpRequest(url),
      [this, url, generation](const engine::HttpResponse& r) { OnAnswer(url, generation, r.ok(), r.body, r.error); },
      engine::Weak<engine::Object>(this));
}

void WebView::OnAnswer(const std::string& url, int generation, bool ok, const std::string& body,
                       const std::string& error) {
  if (generation != mGeneration) return;
  mLoading = false;
  if (!ok) {
    engine::PlatformLog::Write(engine::LogSeverity::Info, "webview: the page did not load (" + error + ")");
    if (pageError) pageError(url, error.empty() ? "error status" : error);
    return;
  }
  WebPage page = WebPage::Parse(url, body);
  mPages[mIndex] = page;
  ShowPage(page);
  if (pageFinished) pageFinished(url);
  // The finished handler may have gone elsewhere; the move-on is this page's only.
  if (generation == mGeneration && !page.refreshUrl.empty()) LoadUrl(page.refreshUrl);
}

void WebView::ShowPage(const WebPage& page) {
  mPage = page;
  mTitle->SetText(page.title);
  mText->SetText(page.text);
}

void WebView::GoBack() {
  if (!CanGoBack()) return;
  ++mGeneration;  // the load in progress, if any, is dropped
  mLoading = false;
  --mIndex;
  ShowPage(mPages[mIndex]);
}

void WebView::EvaluateJavaScript(const std::string& script) {
  mScripts.push_back(script);
  engine::PlatformLog::Write(engine::LogSeverity::Info, "webview script: " + script);
}

void WebView::Show() { gameObject().SetActive(true); }
void WebView::Hide() { gameObject().SetActive(false); }
bool WebView::visible() const { return gameObject().activeSelf(); }
void WebView::SetAlpha(float alpha) { mGroup->SetAlpha(alpha); }

void WebView::SetBackgroundColor(engine::Color colour) {
  // A transparent background still shows the page as a white sheet, as
  // pages draw their own white; only the colour's tint is taken.
  mBackground->SetColor({colour.r, colour.g, colour.b, 1.f});
}

void WebView::SetFrame(engine::Vec2 centreOffset, engine::Vec2 size) {
  engine::RectTransform& rect = gameObject().transform();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition(centreOffset);
  rect.SetSizeDelta(size);
}

void WebView::PressBackKey() {
  if (!mBackButtonEnabled) {
    if (keyCode) keyCode(kBackKeyCode);
    return;
  }
  if (CanGoBack()) return GoBack();
  const bool close = shouldClose ? shouldClose() : true;
  if (close) Hide();
}

}  // namespace sdk
