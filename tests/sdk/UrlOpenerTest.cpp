// The platform's URL opener: what is recorded, and what may go on to the
// desktop. (Nothing here starts a desktop program: the engine is headless.)

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "sdk/android/UrlOpener.h"

namespace {

using sdk::UrlOpener;

class UrlOpenerTest : public engine::testing::EngineTest {
 protected:
  UrlOpenerTest() { UrlOpener::ResetForTests(); }
  ~UrlOpenerTest() override { UrlOpener::ResetForTests(); }
};

TEST_F(UrlOpenerTest, EveryAddressIsRecordedInOrder) {
  engine::LogCapture log;
  EXPECT_TRUE(UrlOpener::Instance().Open("mailto:help@example.com?subject=Hi"));
  EXPECT_TRUE(UrlOpener::Instance().Open("https://example.com/page"));
  EXPECT_FALSE(UrlOpener::Instance().Open(""));
  EXPECT_EQ(UrlOpener::Instance().Opened(),
            (std::vector<std::string>{"mailto:help@example.com?subject=Hi", "https://example.com/page"}));
  EXPECT_FALSE(log.Contains("help@example.com"));  // addresses may carry the player's details
}

TEST_F(UrlOpenerTest, OnlyWebAndMailAddressesMayGoToTheDesktop) {
  const struct {
    const char* url;
    bool safe;
  } cases[] = {
      {"https://example.com/a?b=c", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:help@example.com?subject=Question%20from%20X", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"smb://host/share", false},
      {"https://example.com/\nsecond line", false},
      {"mailto:a@b.c\x7f", false},
      {"https:", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlOpener::IsSafeToHandOff(c.url), c.safe) << c.url;
}

}  // namespace
