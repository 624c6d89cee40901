// The guide overlay: the cut-out around the element, the taps it takes and
// ignores, and the event it ends with; the main screen's first-spin guide.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "windows/GuideArgs.h"
#include "windows/GuideMask.h"
#include "windows/UI_Guide.h"

namespace {

using mc_testing::GameTest;

// Opens the guide overlay over a plain canvas element in a launched game and checks its geometry,
// the taps it accepts and the event it ends with. Most cases first get past loading, close the
// guide the game opens by itself and then start listening, so clicks_ holds just the events of the
// guide under test. Clicks go through the engine's input, followed by two frames for the window to
// react. The last case keeps the game's own guide and follows its tap through to a counted spin.
class UI_GuideTest : public GameTest {
 protected:
  // The handler captures this fixture, so the subscription has to end before the fixture does.
  void TearDown() override { EventBus::Instance().Unsubscribe<GuideClickEvent>(&listener_); }
  // Dropping the old subscription and the old events first makes this repeatable: tests that start
  // the game twice still record one entry per click.
  void ListenForGuideClicks() {
    clicks_.clear();
    EventBus::Instance().Unsubscribe<GuideClickEvent>(&listener_);
    EventBus::Instance().Subscribe<GuideClickEvent>(&listener_,
                                                    [this](const GuideClickEvent& e) { clicks_.push_back(e); });
  }
  // A 200 x 80 element in the middle of the screen, 300 units above its centre.
  engine::RectTransform& Element() {
    engine::GameObject& element = UIManager::Instance().UiCanvas()->AddChild("Element");
    element.transform().SetSizeDelta({200, 80});
    element.transform().SetAnchoredPosition({0, 300});
    return element.transform();
  }
  UI_Guide& OpenGuide(GuideKind kind, engine::RectTransform* rect) {
    auto* guide = static_cast<UI_Guide*>(
        UIManager::Instance().OpenWindow("UI_Guide", std::make_shared<GuideArgs>(kind, rect)));
    EXPECT_NE(guide, nullptr);
    Frames(2);
    return *guide;
  }
  bool Click(UIView& w, const std::string& path) {
    std::string failure;
    const bool clicked = engine_.input().Click(*w.gameObject().Find(path), &failure);
    Frames(2);
    return clicked;
  }
  // Sixteen seconds outlast the loading bar's fifteen, so the main screen and its guide are up by
  // then. Listening starts last, after that guide is closed.
  void StartWithoutGuide() {
    Launch();
    Seconds(16);
    UIManager::Instance().CloseWindow("UI_Guide");  // the first-spin guide of a fresh game
    Frames(2);
    ListenForGuideClicks();
  }
  engine::Object listener_;
  std::vector<GuideClickEvent> clicks_;
};

TEST_F(UI_GuideTest, ATwoHundredByEightyButtonGetsACutOutOfTwoFiftyByOneThirty) {
  for (const int notch : {0, 60}) {
    SCOPED_TRACE(notch);
    // The game is launched once per round, so the first round's scene and services must go before
    // the second.
    engine_.scene().Clear();
    mc_testing::ResetServices();
    ASSERT_TRUE(engine_.device().Set("notchHeight", std::to_string(notch)));
    StartWithoutGuide();
    ASSERT_EQ(GameUtil::NotchHeight(), notch);
    UI_Guide& guide = OpenGuide(GuideKind::Slot, &Element());
    const GuideMask* mask = guide.gameObject().Find("Mask")->GetComponent<GuideMask>();
    ASSERT_NE(mask, nullptr);
    EXPECT_FLOAT_EQ(mask->HalfWidth(), 125);
    EXPECT_FLOAT_EQ(mask->HalfHeight(), 65);
    EXPECT_NEAR(mask->Center().x, 0, 0.01);
    // The mask's centre drops by half the notch while the click area below stays at 300: with a
    // notch of 60 the centre is at 300 - 30 = 270.
    EXPECT_NEAR(mask->Center().y, 300 - notch * 0.5f, 0.01);
    const engine::RectTransform& area = guide.gameObject().Find("ClickArea")->transform();
    // The cut-out adds 25 units on each side: 200 + 50 by 80 + 50, which is also twice the mask's
    // half sizes of 125 and 65.
    EXPECT_EQ(area.sizeDelta(), (engine::Vec2{250, 130}));
    EXPECT_NEAR(area.localPosition().y, 300, 0.01);
    EXPECT_TRUE(guide.gameObject().Find("hand")->activeSelf());
    EXPECT_FALSE(guide.gameObject().Find("cashGuide")->activeSelf());
    guide.CloseNow();
  }
}

TEST_F(UI_GuideTest, TheDarkenedAreaIgnoresTapsAndTheAreaEndsTheGuide) {
  StartWithoutGuide();
  UI_Guide& guide = OpenGuide(GuideKind::Slot, &Element());
  // A tap on the cover's middle, below the cut-out.
  ASSERT_TRUE(Click(guide, "Mask"));
  EXPECT_TRUE(IsOpen("UI_Guide"));
  EXPECT_TRUE(clicks_.empty());
  ASSERT_TRUE(Click(guide, "ClickArea"));
  EXPECT_FALSE(IsOpen("UI_Guide"));
  ASSERT_EQ(clicks_.size(), 1u);
  EXPECT_EQ(clicks_[0].GuideType, GuideKind::Slot);
  EXPECT_TRUE(clicks_[0].IsClickGuideArea);
}

TEST_F(UI_GuideTest, TheCashOutGuidesShowTheirPanelBelowTheCutOut) {
  struct Case {
    GuideKind kind;
    const char* panel;
    const char* hidden;
  };
  for (const Case c : {Case{GuideKind::Cashout_Cash, "cashGuide", "amazonGuide"},
                       Case{GuideKind::Cashout_Amazon, "amazonGuide", "cashGuide"}}) {
    SCOPED_TRACE(c.panel);
    engine_.scene().Clear();
    mc_testing::ResetServices();
    StartWithoutGuide();
    UI_Guide& guide = OpenGuide(c.kind, &Element());
    engine::GameObject* panel = guide.gameObject().Find(c.panel);
    ASSERT_TRUE(panel->activeSelf());
    EXPECT_FALSE(guide.gameObject().Find(c.hidden)->activeSelf());
    // The panel hangs at the cut-out's lower edge: the element's centre at 300 less the half
    // height of 65 gives 235.
    EXPECT_EQ(panel->transform().anchoredPosition(), (engine::Vec2{0, 300 - 65}));
    ASSERT_TRUE(Click(guide, c.panel));  // the panel ends the guide as the area does
    ASSERT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(clicks_[0].GuideType, c.kind);
    EXPECT_TRUE(clicks_[0].IsClickGuideArea);
  }
}

TEST_F(UI_GuideTest, AFreshGamesFirstSpinGuideSpinsFromItsArea) {
  Launch();
  Seconds(16);
  ASSERT_TRUE(IsOpen("UI_Guide"));
  UIView* guide = UIManager::Instance().GetWindow("UI_Guide");
  // Read before the tap, so the check below measures the one spin that the tap starts.
  const int spins = data().TotalSpinTimes;
  ASSERT_TRUE(Click(*guide, "ClickArea"));
  Seconds(1);
  EXPECT_FALSE(IsOpen("UI_Guide"));
  EXPECT_EQ(data().TotalSpinTimes, spins + 1);
}

}  // namespace
