// The loading window: the bar's 15 s without a decision, the last second
// once the edition is decided, the frozen edition and the main screen after it.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/log/PlatformLog.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "sdk/android/UrlOpener.h"

namespace {

using mc_testing::GameTest;

class UI_LoadingTest : public GameTest {
 protected:
  UI_Loading& Loading() {
    auto* w = UIManager::Instance().GetWindow<UI_Loading>();
    EXPECT_NE(w, nullptr);
    return *w;
  }
  std::string Percent() { return Loading().gameObject().Find("Bar/Percent")->GetComponent<engine::Text>()->text(); }
  float Fill() { return Loading().gameObject().Find("Bar/Fill")->GetComponent<engine::Image>()->fillAmount(); }
  float LightX() { return Loading().gameObject().Find("Bar/light")->transform().anchoredPosition().x; }
  // The main screen is asked for once the loading window is gone for good.
  bool Finished() { return UIManager::Instance().GetWindow("UI_Loading") == nullptr; }
};

TEST_F(UI_LoadingTest, WithoutADecisionTheBarRunsTheFullFifteenSeconds) {
  Launch();
  EXPECT_EQ(Percent(), "0%");
  EXPECT_NEAR(LightX(), -431, 0.5);

  Seconds(7.5f);
  EXPECT_EQ(Percent(), "50%");
  EXPECT_NEAR(Fill(), 0.5, 0.01);
  EXPECT_NEAR(LightX(), 0, 2);

  Seconds(7.3f);
  EXPECT_FALSE(Finished());
  EXPECT_FALSE(PackSwitch::Instance().IsSetOver());
  Seconds(0.5f);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(PackSwitch::Instance().IsSetOver());  // the edition is frozen as the window ends
}

// Development runs may shorten the wait; the bar and its end work as usual.
TEST_F(UI_LoadingTest, TheDevelopmentSettingShortensTheWaitAndANegativeOneRestoresIt) {
  UI_Loading::SetDevelopmentMaxTime(3);
  Launch();
  Seconds(1.5f);
  EXPECT_EQ(Percent(), "50%");
  Seconds(1.6f);
  UI_Loading::SetDevelopmentMaxTime(-1);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(PackSwitch::Instance().IsSetOver());
}

// "At most 0 seconds" is no wait: the bar is full at the first frame and the
// main screen follows at once, not after the game's 15 s.
TEST_F(UI_LoadingTest, ADevelopmentWaitOfZeroFillsTheBarAtTheFirstFrame) {
  UI_Loading::SetDevelopmentMaxTime(0);
  Launch();
  Seconds(0.1f);
  UI_Loading::SetDevelopmentMaxTime(-1);
  EXPECT_TRUE(Finished());
}

TEST_F(UI_LoadingTest, ADecisionAfterThreeSecondsFinishesTheBarAboutOneSecondLater) {
  bool decided = false;
  UI_Loading::SetPackDecisionSource([&decided] { return decided; });
  Launch();
  Seconds(3);
  decided = true;
  Seconds(0.7f);
  EXPECT_FALSE(Finished());
  EXPECT_FLOAT_EQ(Loading().Speed(), 15);
  Seconds(0.3f);
  EXPECT_TRUE(Finished());
}

TEST_F(UI_LoadingTest, APackBInstallIsDecidedAtOnceAndLosesTheTips) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Launch();
  Frames(1);
  EXPECT_EQ(Loading().gameObject().Find("Tips")->GetComponent<engine::Text>()->text(), "");
  Seconds(1.1f);
  EXPECT_TRUE(Finished());
  EXPECT_TRUE(PackSwitch::Instance().IsPackB());
}

TEST_F(UI_LoadingTest, TheBarWaitsWhileTheTestPanelShowsAndTheTenthDebugPressOpensIt) {
  bool panel = false;
  int opened = 0;
  LaterServices::Instance().isShowGameSet = [&panel] { return panel; };
  LaterServices::Instance().openGameSet = [&](bool inGame) {
    EXPECT_FALSE(inGame);
    ++opened;
    panel = true;
  };
  Launch();
  engine::GameObject* debug = Loading().gameObject().Find("DebugBtn");
  ASSERT_NE(debug, nullptr);
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(engine_.input().Click(*debug));
  EXPECT_EQ(opened, 0);
  ASSERT_TRUE(engine_.input().Click(*debug));
  EXPECT_EQ(opened, 1);

  Seconds(16);
  EXPECT_FALSE(Finished());  // held while the panel is up
  panel = false;
  Frames(1);
  EXPECT_TRUE(Finished());
}

TEST_F(UI_LoadingTest, TheContactButtonComposesTheFeedbackMailOrSaysWhyNot) {
  sdk::UrlOpener::ResetForTests();
  sdk::UrlOpener::Instance().SetHandOff(sdk::UrlOpener::HandOff::Never);
  Launch();
  engine::GameObject* contact = Loading().gameObject().Find("ContactBtn");
  ASSERT_NE(contact, nullptr);

  // The support address is not configured yet: nothing opens, and the log says so.
  GameUtil::SetFeedbackMailSettings({});
  {
    engine::LogCapture log;
    ASSERT_TRUE(engine_.input().Click(*contact));
    EXPECT_TRUE(sdk::UrlOpener::Instance().Opened().empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no support mail address is configured"));
  }

  GameUtil::SetFeedbackMailSettings([] { return FeedbackMailSettings{"Lucky Reels", "help@example.com", "1.0"}; });
  ASSERT_TRUE(engine_.input().Click(*contact));
  ASSERT_EQ(sdk::UrlOpener::Instance().Opened().size(), 1u);
  EXPECT_EQ(sdk::UrlOpener::Instance().Opened()[0].rfind("mailto:help@example.com?subject=", 0), 0u);

  GameUtil::SetFeedbackMailSettings({});
  sdk::UrlOpener::ResetForTests();
}

}  // namespace
