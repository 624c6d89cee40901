#include "core/EventBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/GameEvents.h"

namespace {

using engine::Object;

class EventBusTest : public ::testing::Test {
 protected:
  // Subscribes a handler for gold changes that notes its name.
  void Listen(const Object& who, std::string name) {
    bus_.Subscribe<GoldChangedEvent>(&who, [this, name](const GoldChangedEvent&) { heard_.push_back(name); });
  }

  EventBus bus_;
  Object a_, b_, c_;
  std::vector<std::string> heard_;
};

TEST_F(EventBusTest, PublishReachesHandlersInSubscriptionOrderWithTheEvent) {
  std::vector<GoldChangedEvent> got;
  Listen(b_, "b");
  bus_.Subscribe<GoldChangedEvent>(&a_, [&](const GoldChangedEvent& e) { got.push_back(e); });
  Listen(c_, "c");
  bus_.Publish(GoldChangedEvent{0.8f, 1200});
  EXPECT_EQ(heard_, (std::vector<std::string>{"b", "c"}));
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].AnimDur, 0.8f);
  EXPECT_EQ(got[0].BeginValue, 1200);
}

TEST_F(EventBusTest, SecondSubscriptionOfTheSameTypeKeepsTheFirstHandler) {
  Listen(a_, "first");
  Listen(a_, "second");
  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_EQ(heard_, std::vector<std::string>{"first"});
  EXPECT_EQ(bus_.SubscriberCount<GoldChangedEvent>(), 1u);
}

TEST_F(EventBusTest, UnsubscribeRemovesOnlyThatTypeOfThatSubscriber) {
  int cashHeard = 0;
  Listen(a_, "a");
  Listen(b_, "b");
  bus_.Subscribe<CashChangedEvent>(&a_, [&](const CashChangedEvent&) { ++cashHeard; });

  bus_.Unsubscribe<GoldChangedEvent>(&a_);
  bus_.Unsubscribe<GoldChangedEvent>(&a_);  // has none any more: nothing
  bus_.Unsubscribe<KeyChangedEvent>(&c_);   // type never used: nothing
  bus_.PublishNew<GoldChangedEvent>();
  bus_.PublishNew<CashChangedEvent>();
  EXPECT_EQ(heard_, std::vector<std::string>{"b"});
  EXPECT_EQ(cashHeard, 1);

  // Subscribing again puts it at the end.
  Listen(a_, "a again");
  heard_.clear();
  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_EQ(heard_, (std::vector<std::string>{"b", "a again"}));
}

TEST_F(EventBusTest, PublishNewSendsAllFieldsZeroAndNeedsNoSubscriber) {
  bus_.PublishNew<KeyChangedEvent>();  // nobody listens: nothing happens

  GoldChangedEvent gold{1, 1};
  SlotRewardEvent slot{1, 1, 1};
  CashOutTaskChangedEvent task{CashOutKind::Amazon, nullptr};
  GuideClickEvent click{GuideKind::Slot, true};
  bus_.Subscribe<GoldChangedEvent>(&a_, [&](const GoldChangedEvent& e) { gold = e; });
  bus_.Subscribe<SlotRewardEvent>(&a_, [&](const SlotRewardEvent& e) { slot = e; });
  bus_.Subscribe<CashOutTaskChangedEvent>(&a_, [&](const CashOutTaskChangedEvent& e) { task = e; });
  bus_.Subscribe<GuideClickEvent>(&a_, [&](const GuideClickEvent& e) { click = e; });
  bus_.PublishNew<GoldChangedEvent>();
  bus_.PublishNew<SlotRewardEvent>();
  bus_.PublishNew<CashOutTaskChangedEvent>();
  bus_.PublishNew<GuideClickEvent>();
  EXPECT_EQ(gold.AnimDur, 0);
  EXPECT_EQ(gold.BeginValue, 0);
  EXPECT_EQ(slot.Gold + slot.Amazon + slot.Cash, 0);
  EXPECT_EQ(task.Type, CashOutKind::Gold);
  EXPECT_EQ(task.NewData, nullptr);
  EXPECT_EQ(click.GuideType, GuideKind::Cashout_Cash);
  EXPECT_FALSE(click.IsClickGuideArea);
}

TEST_F(EventBusTest, ChangesMadeDuringAPublishApplyFromTheNextOne) {
  bus_.Subscribe<GoldChangedEvent>(&a_, [&](const GoldChangedEvent&) {
    heard_.push_back("a");
    bus_.Unsubscribe<GoldChangedEvent>(&b_);
    Listen(c_, "c");
  });
  Listen(b_, "b");

  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_EQ(heard_, (std::vector<std::string>{"a", "b"}));
  heard_.clear();
  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_EQ(heard_, (std::vector<std::string>{"a", "c"}));
}

TEST_F(EventBusTest, TotalSubscriberCountAddsEveryTypeAndFollowsUnsubscribe) {
  EXPECT_EQ(bus_.TotalSubscriberCount(), 0u);
  Listen(a_, "a");
  Listen(b_, "b");
  Listen(b_, "again");  // kept once
  bus_.Subscribe<CashChangedEvent>(&a_, [](const CashChangedEvent&) {});
  EXPECT_EQ(bus_.TotalSubscriberCount(), 3u);
  bus_.Unsubscribe<GoldChangedEvent>(&a_);
  EXPECT_EQ(bus_.TotalSubscriberCount(), 2u);
  bus_.Unsubscribe<CashChangedEvent>(&a_);
  bus_.Unsubscribe<GoldChangedEvent>(&b_);
  EXPECT_EQ(bus_.TotalSubscriberCount(), 0u);
}

TEST_F(EventBusTest, DestroyedSubscriberIsSkippedAndForgotten) {
  auto window = std::make_unique<Object>();
  Listen(*window, "window");
  Listen(a_, "a");
  window.reset();
  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_EQ(heard_, std::vector<std::string>{"a"});
  EXPECT_EQ(bus_.SubscriberCount<GoldChangedEvent>(), 1u);
}

TEST_F(EventBusTest, SubscriberDestroyedByAnEarlierHandlerIsNotCalled) {
  auto window = std::make_unique<Object>();
  bus_.Subscribe<GoldChangedEvent>(&a_, [&](const GoldChangedEvent&) { window.reset(); });
  Listen(*window, "window");
  bus_.PublishNew<GoldChangedEvent>();
  EXPECT_TRUE(heard_.empty());
}

TEST_F(EventBusTest, ThrowingHandlerStopsTheRestOfThePublish) {
  bus_.Subscribe<GoldChangedEvent>(&a_, [](const GoldChangedEvent&) { throw std::runtime_error("boom"); });
  Listen(b_, "b");
  EXPECT_THROW(bus_.PublishNew<GoldChangedEvent>(), std::runtime_error);
  EXPECT_TRUE(heard_.empty());
}

struct MainScreenStub : Object {
  void OnSlotReward(const SlotRewardEvent& e) { total += e.Gold + e.Cash + e.Amazon; }
  int total = 0;
};

TEST_F(EventBusTest, MemberFunctionsCanSubscribe) {
  MainScreenStub menu;
  bus_.Subscribe(&menu, &MainScreenStub::OnSlotReward);
  bus_.Publish(SlotRewardEvent{100, 2, 3});
  EXPECT_EQ(menu.total, 105);
  bus_.Unsubscribe<SlotRewardEvent>(&menu);
  bus_.Publish(SlotRewardEvent{100, 2, 3});
  EXPECT_EQ(menu.total, 105);
}

}  // namespace
