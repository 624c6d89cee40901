// Button binding, timed hiding, and the owner-keyed shortcuts.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/RewardSource.h"
#include "player/UIUtil.h"

namespace {

using engine::GameObject;
using player_testing::PlayerTest;

// Exercises UIUtil's button, timer, event, name-parsing and child-lookup helpers, with real engine
// objects and the game's own TimerManager and EventBus behind them. The progress and click-sound
// hooks and the timers outlive a single test, so the fixture resets the timers on both sides and
// clears the hooks afterwards. Time moves in two ways: hidden buttons wait for engine frames,
// while owner-keyed timers are ticked directly.
class UIUtilTest : public PlayerTest {
 protected:
  UIUtilTest() { TimerManager::ResetForTests(); }
  // The hooks capture a test's local vector by reference, so they must be gone before another test
  // binds or clicks a button.
  ~UIUtilTest() override {
    UIUtil::SetMarkProgress({});
    UIUtil::SetClickSound({});
    TimerManager::ResetForTests();
  }
};

TEST_F(UIUtilTest, BindingMarksProgressAndAClickRunsTheHandlerThenTheSound) {
  std::vector<std::string> happened;
  UIUtil::SetMarkProgress([&] { happened.push_back("progress"); });
  UIUtil::SetClickSound([&] { happened.push_back("sound"); });
  GameObject object("Btn");
  engine::Button& button = object.AddComponent<engine::Button>();

  UIUtil::BindButton(button, [&] { happened.push_back("handler"); });
  // Binding reports progress at once, without running the handler or the sound.
  EXPECT_EQ(happened, std::vector<std::string>{"progress"});

  button.onClick.Invoke();
  button.onClick.Invoke();
  // Two clicks add two handler and sound pairs but no further progress entry, so progress belongs
  // to the binding and not to the click.
  EXPECT_EQ(happened, (std::vector<std::string>{"progress", "handler", "sound", "handler", "sound"}));
}

TEST_F(UIUtilTest, AHiddenButtonComesBackAfterRealSecondsWhateverTheTimeScale) {
  auto root = std::make_unique<GameObject>("Root");
  GameObject& object = root->AddChild("Btn");
  engine::Button& button = object.AddComponent<engine::Button>();
  scene().AddRoot(std::move(root));
  engine_.time().SetTimeScale(0);  // the game is paused; real time still runs

  UIUtil::HideButtonFor(button, 1.0f);
  EXPECT_FALSE(object.activeSelf());
  // The two waits bracket the one second: after 54 frames the button is still hidden, after 62 it
  // is back.
  Frames(54);
  EXPECT_FALSE(object.activeSelf());
  Frames(8);
  EXPECT_TRUE(object.activeSelf());
}

TEST_F(UIUtilTest, AButtonDestroyedWhileHiddenIsLeftAlone) {
  auto root = std::make_unique<GameObject>("Root");
  GameObject& object = root->AddChild("Btn");
  engine::Button& button = object.AddComponent<engine::Button>();
  // AddRoot takes ownership and returns the root, which is needed here to look at the children
  // after the button has gone.
  GameObject& kept = scene().AddRoot(std::move(root));
  UIUtil::HideButtonFor(button, 0.5f);
  // The button is destroyed while its return is still pending, and the 60 frames below run past
  // the half second.
  engine::Destroy(kept.Child(0));
  Frames(60);  // must not touch the destroyed button
  EXPECT_EQ(kept.ChildCount(), 0u);
}

TEST_F(UIUtilTest, TimerAndEventShortcutsAreKeyedByTheirOwner) {
  // The object serves only as a key; a plain engine::Object is enough to own timers and event
  // handlers.
  engine::Object window;
  int runs = 0, days = 0;
  UIUtil::AddTimer(&window, 1.0f, 2, [&] { ++runs; });
  UIUtil::AddEvent<DayChangedEvent>(&window, [&](const DayChangedEvent&) { ++days; });
  // Three ticks against a repeat count of two: the third must not run the callback again.
  for (int i = 0; i < 3; ++i) TimerManager::Instance().Tick(1.0f);
  EventBus::Instance().PublishNew<DayChangedEvent>();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(days, 1);

  UIUtil::RemoveTimer(&window);
  UIUtil::RemoveEvent<DayChangedEvent>(&window);
  EXPECT_EQ(TimerManager::Instance().Find(&window), nullptr);
  // Published again after removal, so a handler that was still subscribed would raise days to 2.
  EventBus::Instance().PublishNew<DayChangedEvent>();
  EXPECT_EQ(days, 1);
}

TEST_F(UIUtilTest, NamesParseExactly) {
  EXPECT_EQ(UIUtil::ParseRewardType("GiftBoxGem"), RewardType::GiftBoxGem);
  EXPECT_EQ(UIUtil::ParseRewardType("LV_Bag"), RewardType::LV_Bag);
  engine::LogCapture log;
  // Matching is by exact spelling: a lower-case first letter or a trailing space gives no value
  // and logs an error, hence the two errors counted below.
  EXPECT_EQ(UIUtil::ParseRewardType("gold"), std::nullopt);
  EXPECT_EQ(UIUtil::ParseRewardType("Gold "), std::nullopt);
  EXPECT_EQ(UIUtil::ParseNamed<RewardSource>("Wheel"), RewardSource::Wheel);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
}

TEST_F(UIUtilTest, ChildLookupFindsTheComponentAtThePath) {
  GameObject root("UI_Menu");
  GameObject& label = root.AddChild("Top").AddChild("Gold");
  engine::Text& text = label.AddComponent<engine::Text>();
  EXPECT_EQ(UIUtil::FindChild<engine::Text>(root, "Top/Gold"), &text);
  // A node without the wanted component and a path that leads nowhere both give null.
  EXPECT_EQ(UIUtil::FindChild<engine::Button>(root, "Top/Gold"), nullptr);
  EXPECT_EQ(UIUtil::FindChild<engine::Text>(root, "Top/Cash"), nullptr);
}

// A window's bound elements must exist: a missing one (or one without the
// component) is named in the log with its window; a present one is silent.
TEST_F(UIUtilTest, ARequiredChildThatIsMissingIsLoggedWithItsWindow) {
  GameObject root("UI_GetToken");
  root.AddChild("Base").AddChild("Btn1").AddComponent<engine::Text>();
  engine::LogCapture log;
  EXPECT_NE(UIUtil::RequireChild<engine::Text>(root, "Base/Btn1", "UI_GetToken"), nullptr);
  EXPECT_NE(UIUtil::RequireObject(root, "Base", "UI_GetToken"), nullptr);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
  // Btn1 exists but carries a Text, not a Button, so the lookup fails and logs the same message as
  // for an absent node.
  EXPECT_EQ(UIUtil::RequireChild<engine::Button>(root, "Base/Btn1", "UI_GetToken"), nullptr);
  EXPECT_EQ(UIUtil::RequireObject(root, "Base/CloseBtn", "UI_GetToken"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "UI_GetToken: 节点缺失 Base/Btn1"));
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "UI_GetToken: 节点缺失 Base/CloseBtn"));
}

}  // namespace
