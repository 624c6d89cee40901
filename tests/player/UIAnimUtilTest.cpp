// Reward texts, the balance count-up and the popup animations, played on a
// tween service the test advances by hand.

#include <gtest/gtest.h>

#include <memory>

#include "PlayerFixture.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "player/UIAnimUtil.h"

namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogSeverity;
using player_testing::CountrySheet;
using player_testing::PlayerTest;

// Starts counts and popup animations through UIAnimUtil's static functions, then checks label
// text, alpha, scale, mask state and callback counts at chosen moments. The service the fixture
// owns moves only when a test calls Play or Update, so a state checked straight after a call is
// the one the call set itself. UIAnimUtil keeps the service and the background fitter between
// tests, so the fixture installs the service on construction and clears both on destruction. Count
// targets come from the player's balance, which a test sets before it starts the count.
class UIAnimUtilTest : public PlayerTest {
 protected:
  UIAnimUtilTest() { UIAnimUtil::SetTweenService(&mTweens); }
  // This body runs before mTweens is destroyed, so UIAnimUtil is not left pointing at a dead
  // service. The fitter goes too, because a test's lambda captures its locals by reference.
  ~UIAnimUtilTest() override {
    UIAnimUtil::SetTweenService(nullptr);
    UIAnimUtil::SetBackgroundFitter({});
  }

  // Advances in small steps, so a sequence passes through its stages instead of jumping over them.
  // The 1e-6 slack keeps float rounding from adding a step: Play(0.05f) makes five updates of 0.01
  // s.
  void Play(float seconds, float step = 0.01f) {
    for (float t = 0; t < seconds - 1e-6f; t += step) mTweens.Update(step, step);
  }

  // A popup root with background, content and mask.
  static std::unique_ptr<GameObject> Popup() {
    // The tests fetch these children by index, so the order matters: 0 is Bg, 1 is Content, 2 is
    // Mask. The mask starts off so that a test can see the animation switch it on.
    auto root = std::make_unique<GameObject>("UI_Test");
    root->AddChild("Bg");
    root->AddChild("Content");
    root->AddChild("Mask").SetActive(false);
    return root;
  }
  // Popup() adds no CanvasGroup, so this may be called only once an animation call has put one on
  // the object; before that the pointer is null.
  static float Alpha(const GameObject& o) { return o.GetComponent<engine::CanvasGroup>()->alpha(); }
  static float Scale(const GameObject& o) { return o.transform().localScale().x; }

  engine::TweenService mTweens;
};

TEST_F(UIAnimUtilTest, RewardTextsPerKind) {
  UseTables({{"Country_Country_Sheet", CountrySheet({"US\tPaypal\t${0}\t1"})}});
  SetCountry("US");
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Gold, 1234567), "1,234,567");
  // Cash is held in hundredths here: 12345 is put into the sheet's ${0} pattern as 123.45, and 5
  // below becomes 0.05 with its zeros filled in.
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Cash, 12345), "$123.45");
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Amazon, 5), "$0.05");
  // Keys get no thousands separator, unlike gold above.
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Key, 12345), "12345");
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Gem, -3), "-3");
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, false);
  // With pack B off the same cash amount is a plain grouped number, without currency sign or
  // decimals.
  EXPECT_EQ(UIAnimUtil::GetRewardText(RewardType::Cash, 12345), "12,345");
}

TEST_F(UIAnimUtilTest, BalanceCountsUpToTheCurrentBalance) {
  GameData& d = NewPlayer();
  d.Gold = 5000;
  GameObject label("Gold");
  engine::Text& text = label.AddComponent<engine::Text>();

  // Only the start value is passed in; the end, 5,000, is the balance in d.Gold.
  UIAnimUtil::PlayBalanceCount(text, RewardType::Gold, 1000);
  EXPECT_TRUE(UIAnimUtil::IsCounting(text));
  Play(0.15f);
  const std::string midway = text.text();
  EXPECT_NE(midway, "1,000");
  EXPECT_NE(midway, "5,000");
  // This makes 0.35 s in all, by which time the count has landed on the exact balance and released
  // the label.
  Play(0.2f);
  EXPECT_EQ(text.text(), "5,000");
  EXPECT_FALSE(UIAnimUtil::IsCounting(text));
}

TEST_F(UIAnimUtilTest, ASecondCountOnTheSameLabelStopsTheFirstWhereItStands) {
  GameData& d = NewPlayer();
  d.Gold = 9000;
  GameObject label("Gold");
  engine::Text& text = label.AddComponent<engine::Text>();
  UIAnimUtil::PlayBalanceCount(text, RewardType::Gold, 0);
  Play(0.1f);

  d.Gold = 100;
  // The first count is 0.1 s into its way to 9,000. Had it kept running, both would write to this
  // label and the last text could be either one's.
  UIAnimUtil::PlayBalanceCount(text, RewardType::Gold, 50);
  mTweens.Update(0.001f, 0.001f);
  Play(0.5f);
  EXPECT_EQ(text.text(), "100");  // the first never reached 9,000 afterwards
  // The replaced count must be gone from the service as well, not merely overwritten on the label.
  EXPECT_EQ(mTweens.ActiveCount(), 0u);
}

TEST_F(UIAnimUtilTest, CountsOnDifferentLabelsRunSideBySide) {
  GameData& d = NewPlayer();
  d.Gold = 300;
  d.WheelDiamond = 7;
  GameObject a("A"), b("B");
  engine::Text& gold = a.AddComponent<engine::Text>();
  engine::Text& diamonds = b.AddComponent<engine::Text>();
  UIAnimUtil::PlayBalanceCount(gold, RewardType::Gold, 0);
  // The Diamond balance is read from WheelDiamond, so the two labels differ in target as well as
  // in object.
  UIAnimUtil::PlayBalanceCount(diamonds, RewardType::Diamond, 0);
  Play(0.4f);
  EXPECT_EQ(gold.text(), "300");
  EXPECT_EQ(diamonds.text(), "7");
}

TEST_F(UIAnimUtilTest, ALabelCountsAgainAfterItsLastCountAndAfterAnotherLabelWentMidCount) {
  GameData& d = NewPlayer();
  d.Gold = 2000;
  GameObject label("Gold");
  engine::Text& text = label.AddComponent<engine::Text>();
  UIAnimUtil::PlayBalanceCount(text, RewardType::Gold, 1000);
  Play(0.4f);
  ASSERT_EQ(text.text(), "2,000");

  {
    // A label that goes while it counts takes its count-up with it.
    GameObject gone("Cash");
    // The object dies at the end of this block, 0.1 s into its count, so later updates must not
    // write to its text.
    UIAnimUtil::PlayBalanceCount(gone.AddComponent<engine::Text>(), RewardType::Gold, 0);
    Play(0.1f);
  }
  d.Gold = 500;
  // The balance is now below the start value, so this count runs downwards, from 2,000 to 500.
  UIAnimUtil::PlayBalanceCount(text, RewardType::Gold, 2000);  // a count done before: counted again
  EXPECT_TRUE(UIAnimUtil::IsCounting(text));
  Play(0.15f);
  EXPECT_NE(text.text(), "2,000");
  EXPECT_NE(text.text(), "500");
  Play(0.2f);
  EXPECT_EQ(text.text(), "500");
  EXPECT_EQ(mTweens.ActiveCount(), 0u);
}

TEST_F(UIAnimUtilTest, PopupShowPopsTheContentInAndFreesTheInput) {
  auto root = Popup();
  GameObject& bg = *root->Child(0);
  GameObject& content = *root->Child(1);
  GameObject& mask = *root->Child(2);
  int fitted = 0, shown = 0;
  UIAnimUtil::SetBackgroundFitter([&](GameObject& background) {
    EXPECT_EQ(&background, &bg);
    ++fitted;
  });

  UIAnimUtil::PlayPopupShow(*root, [&] { ++shown; });

  // No update has run yet: the fitter call, the raised mask and the starting alpha and scale are
  // all done inside PlayPopupShow.
  EXPECT_EQ(fitted, 1);
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_FLOAT_EQ(Alpha(bg), 0);
  EXPECT_FLOAT_EQ(Alpha(content), 0);
  EXPECT_FLOAT_EQ(Scale(content), 0.5f);

  Play(0.2f);
  // The content overshoots to 1.2 at about 0.2 s and settles at 1.0 within the next 0.06 s. Only
  // then does the mask go off and the callback run.
  EXPECT_NEAR(Scale(content), 1.2f, 0.02f);
  EXPECT_NEAR(Alpha(content), 1, 0.02f);
  EXPECT_FLOAT_EQ(Alpha(bg), 1);
  EXPECT_TRUE(mask.activeSelf());
  EXPECT_EQ(shown, 0);

  Play(0.06f);
  EXPECT_FLOAT_EQ(Scale(content), 1.0f);
  EXPECT_FALSE(mask.activeSelf());
  EXPECT_EQ(shown, 1);
}

TEST_F(UIAnimUtilTest, PopupHideShrinksTheContentAwayThenReports) {
  auto root = Popup();
  GameObject& bg = *root->Child(0);
  GameObject& content = *root->Child(1);
  GameObject& mask = *root->Child(2);
  bool maskActiveAtCallback = false;
  int hidden = 0;

  UIAnimUtil::PlayPopupHide(*root, [&] {
    ++hidden;
    // The mask has to be read inside the callback, since it is already off by the time Play
    // returns.
    maskActiveAtCallback = mask.activeSelf();
  });

  EXPECT_TRUE(mask.activeSelf());
  EXPECT_FLOAT_EQ(Alpha(bg), 1);
  EXPECT_FLOAT_EQ(Alpha(content), 1);
  Play(0.05f);
  EXPECT_NEAR(Scale(content), 1.2f, 0.02f);
  EXPECT_NEAR(Alpha(content), 1, 0.02f);  // the fade starts at 0.05 s
  // Together with the step above this is 0.26 s: the content swells to 1.2 in the first 0.05 s,
  // then shrinks to 0.5 while it fades.
  Play(0.21f);
  EXPECT_FLOAT_EQ(Scale(content), 0.5f);
  EXPECT_FLOAT_EQ(Alpha(content), 0);
  EXPECT_FLOAT_EQ(Alpha(bg), 0);
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(maskActiveAtCallback);  // the callback comes before the mask goes off
  EXPECT_FALSE(mask.activeSelf());
}

TEST_F(UIAnimUtilTest, APopupWithoutItsThreeChildrenIsNotAnimated) {
  GameObject root("UI_Broken");
  root.AddChild("Bg");
  root.AddChild("Content");
  int called = 0;
  LogCapture log;

  UIAnimUtil::PlayPopupShow(root, [&] { ++called; });
  UIAnimUtil::PlayPopupHide(root, [&] { ++called; });
  Play(0.5f);

  EXPECT_EQ(called, 0);
  // One error for each of the two refused calls.
  EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
  EXPECT_TRUE(log.Contains("结构不对!不能使用此动画"));
  // The refusal comes before the content is touched, so no CanvasGroup was added to it.
  EXPECT_EQ(root.Child(1)->GetComponent<engine::CanvasGroup>(), nullptr);
}

TEST_F(UIAnimUtilTest, APopupDestroyedMidAnimationNeverCallsBack) {
  auto root = Popup();
  int shown = 0;
  UIAnimUtil::PlayPopupShow(*root, [&] { ++shown; });
  Play(0.1f);
  // The popup goes 0.1 s into its animation; the 0.3 s that follow run past the moment at which
  // the callback would have come.
  root.reset();
  Play(0.3f);
  EXPECT_EQ(shown, 0);
}

TEST_F(UIAnimUtilTest, WithoutATweenServiceThePopupJumpsToItsEnd) {
  UIAnimUtil::SetTweenService(nullptr);
  auto root = Popup();
  int shown = 0;
  LogCapture log;
  UIAnimUtil::PlayPopupShow(*root, [&] { ++shown; });
  // Nothing is played here: the callback, the full alpha and the lowered mask are in place when
  // the call returns.
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(Alpha(*root->Child(1)), 1);
  EXPECT_FALSE(root->Child(2)->activeSelf());
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "no tween service"));
}

}  // namespace
