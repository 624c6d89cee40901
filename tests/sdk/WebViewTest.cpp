// What the web view stand-in reads of a page: its title, its text and where
// its refresh moves on to.

#include <gtest/gtest.h>

#include "sdk/webview/WebView.h"

namespace {

TEST(WebViewTest, APageGivesItsTitleTextAndMoveOn) {
  // The tag name is matched in either case and runs of spaces shrink to one. The title and the
  // style rules stay out of the text. The ends of blocks and the br break lines, but the newline
  // between the heading and the paragraph adds no empty line.
  const sdk::WebPage page = sdk::WebPage::Parse(
      "http://h/h5/offer.html?gaid=1",
      "<html><head><TITLE> Daily  bonus </TITLE><style>p{}</style></head>"
      "<body><h1>Offer</h1>\n<p>Stay   here.</p><p>Close<br>later</p></body></html>");
  EXPECT_EQ(page.title, "Daily bonus");
  EXPECT_EQ(page.text, "Offer\nStay here.\nClose\nlater");
  EXPECT_EQ(page.refreshUrl, "");
}

TEST(WebViewTest, ARefreshIsReadAgainstThePage) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(<meta http-equiv="refresh" content="0; url=https://play.google.com/store/apps/details?id=a">)",
       "https://play.google.com/store/apps/details?id=a"},
      {R"(<meta http-equiv="Refresh" content="0; URL='next.html'">)", "http://h:8/h5/next.html"},
      {R"(<meta http-equiv="refresh" content="0; url=/h5/other.html">)", "http://h:8/h5/other.html"},
      {R"(<meta http-equiv="refresh" content="0; url=offers/ended.html">)", "http://h:8/h5/offers/ended.html"},
      {R"(<meta http-equiv="refresh" content="0; url=zalo://chat">)", "zalo://chat"},
      {R"(<meta name="viewport" content="width=device-width">)", ""},
  };
  for (const auto& [html, expected] : cases)
    EXPECT_EQ(sdk::WebPage::Parse("http://h:8/h5/page.html?x=1", html).refreshUrl, expected) << html;
}

}  // namespace
