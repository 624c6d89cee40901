// The cash-out windows in the started game (pack B, the shipped sheets):
// what each panel and card shows as the task moves, and what the buttons do.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/MainControllerFixture.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/CashTipsUI.h"
#include "cashout/UI_CashCashOut.h"
#include "cashout/UI_CashOutAnyState.h"
#include "cashout/UI_GoldCashOut.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/UIUtil.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "ui/TipsManager.h"
#include "ui/UIManager.h"

namespace {

using State = CashOutTaskState;

class CashOutWindowTest : public mc_testing::GameTest {
 protected:
  // The game started in pack B and through its loading window.
  void StartPackB() {
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Launch();
    Seconds(16);
    // The first-spin guide of a fresh game covers the balances.
    if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  }

  static CashOutTaskManager& Tasks() { return CashOutTaskManager::Instance(); }
  static const CashOutTaskData& Item(CashOutKind kind, int index) {
    return Tasks().GetTasks(kind).at(static_cast<size_t>(index));
  }

  template <class T>
  static T* Window(const char* name) {
    return dynamic_cast<T*>(UIManager::Instance().GetWindow(name));
  }
  UI_CashOutAnyState& OpenAnyState(PaymentChannel channel, CashOutKind kind, int index) {
    auto args = std::make_shared<CashOutStateArgs>();
    args->CashOutType = channel;
    args->TaskType = kind;
    args->Index = index;
    auto* window = UIManager::Instance().OpenWindow<UI_CashOutAnyState>(args);
    EXPECT_NE(window, nullptr);
    Seconds(0.6f);  // the popup's entry animation blocks input
    return *window;
  }
  void Click(UIView& window, const std::string& path) {
    engine::GameObject* target = window.gameObject().Find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string why;
    ASSERT_TRUE(engine_.input().Click(*target, &why)) << path << ": " << why;
    Frames(1);
  }
  static std::string TextAt(UIView& window, const std::string& path) {
    auto* text = UIUtil::FindChild<engine::Text>(window.gameObject(), path);
    return text ? text->text() : "<none at " + path + ">";
  }
  static void Enter(UIView& window, const std::string& first, const std::string& second) {
    UIUtil::FindChild<engine::InputField>(window.gameObject(), "base/InputInfo/Bg/InputField1")->SetText(first);
    UIUtil::FindChild<engine::InputField>(window.gameObject(), "base/InputInfo/Bg/InputField2")->SetText(second);
  }
  // The tips on screen now.
  static std::vector<std::string> Tips() {
    std::vector<std::string> shown;
    engine::GameObject* root = TipsManager::Instance().Root();
    if (!root) return shown;
    std::vector<engine::Text*> texts;
    root->GetComponentsInChildren(texts, false);
    for (engine::Text* text : texts)
      if (!text->text().empty()) shown.push_back(text->text());
    return shown;
  }
  static std::string Text(const char* key) { return LanguageManager::Instance().GetText(key); }
  static bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
  }

  // Gold item 0 affordable (its gold and its lifetime ads).
  void AffordFirstGoldCard() {
    const CashOutRow* row = Tasks().Row(CashOutKind::Gold, 0);
    ASSERT_NE(row, nullptr);
    data().WatchAdTimes = row->NeedAdNum;
    PlayerDataManager::Instance().AddReward(RewardType::Gold, row->Price, true);
    ASSERT_EQ(Item(CashOutKind::Gold, 0).CurState(), State::CanCashOut);
  }
};

TEST_F(CashOutWindowTest, FirstGoldRedeemAsksForTheAccountTwiceThenDeductsAfterTheWait) {
  StartPackB();
  AffordFirstGoldCard();
  const int price = Tasks().Row(CashOutKind::Gold, 0)->Price;
  UI_CashOutAnyState& window = OpenAnyState(PaymentChannel::GooglePlay, CashOutKind::Gold, 0);
  ASSERT_EQ(window.CurPanel(), CashOutPanel::InputInfo);

  Enter(window, "gift@mail.example", "gift@mail.example ");
  Click(window, "base/Btn");
  EXPECT_EQ(window.CurPanel(), CashOutPanel::InputInfo);
  EXPECT_TRUE(Contains(Tips(), Text("account_err_tips")));
  Seconds(1.2f);
  EXPECT_TRUE(Tasks().AccountInfo(PaymentChannel::GooglePlay).empty()) << "a refused entry stores nothing";

  Enter(window, "gift@mail.example", "gift@mail.example");
  Click(window, "base/Btn");
  Seconds(1.2f);
  ASSERT_EQ(window.CurPanel(), CashOutPanel::ConfirmInfo);
  EXPECT_EQ(TextAt(window, "base/ConfirmInfo/InfoBg/InfoText"), "gift@mail.example");

  // Rebinding and closing goes back to the confirmation without storing anything.
  Click(window, "base/RebindBtn");
  EXPECT_EQ(window.CurPanel(), CashOutPanel::InputInfo);
  Click(window, "base/CloseBtn");
  EXPECT_EQ(window.CurPanel(), CashOutPanel::ConfirmInfo);
  EXPECT_EQ(Tasks().AccountInfo(PaymentChannel::GooglePlay), "gift@mail.example");

  Click(window, "base/Btn");
  Seconds(0.5f);
  EXPECT_EQ(data().Gold, price) << "nothing is deducted before the wait ends";
  Seconds(0.7f);
  EXPECT_EQ(data().Gold, 0);
  EXPECT_EQ(window.CurPanel(), CashOutPanel::Task);
  EXPECT_EQ(Item(CashOutKind::Gold, 0).CurState(), State::Task);
}

TEST_F(CashOutWindowTest, ARebindThatStoresTheNewAccountLeavesWithOneClose) {
  StartPackB();
  AffordFirstGoldCard();
  Tasks().SetAccountInfo(PaymentChannel::GooglePlay, "old@mail.example");
  UI_CashOutAnyState& window = OpenAnyState(PaymentChannel::GooglePlay, CashOutKind::Gold, 0);
  ASSERT_EQ(window.CurPanel(), CashOutPanel::ConfirmInfo);

  Click(window, "base/RebindBtn");
  Enter(window, "new@mail.example", "new@mail.example");
  Click(window, "base/Btn");
  Seconds(1.2f);
  ASSERT_EQ(window.CurPanel(), CashOutPanel::ConfirmInfo);
  EXPECT_EQ(TextAt(window, "base/ConfirmInfo/InfoBg/InfoText"), "new@mail.example");

  // The rebind is over: the close button closes, as on any confirmation.
  Click(window, "base/CloseBtn");
  Seconds(1.f);
  EXPECT_FALSE(IsOpen("UI_CashOutAnyState"));
  EXPECT_EQ(Tasks().AccountInfo(PaymentChannel::GooglePlay), "new@mail.example");
  EXPECT_EQ(Item(CashOutKind::Gold, 0).CurState(), State::CanCashOut) << "closing redeems nothing";
}

TEST_F(CashOutWindowTest, TaskTimingOutWhileItsWindowAndCatalogueAreOpenShowsFailedWithinASecond) {
  StartPackB();
  AffordFirstGoldCard();
  Tasks().SetAccountInfo(PaymentChannel::Steam, "steam-id");
  Tasks().AdvanceTask(CashOutKind::Gold, 0, true);
  UIManager::Instance().OpenWindow("UI_GoldCashOut");
  Frames(1);
  UI_CashOutAnyState& window = OpenAnyState(PaymentChannel::Steam, CashOutKind::Gold, 0);
  ASSERT_EQ(window.CurPanel(), CashOutPanel::Task);

  clock().Advance(Tasks().Row(CashOutKind::Gold, 0)->TaskDurTime[0] + 0.5);
  Seconds(1.f);
  EXPECT_EQ(window.CurPanel(), CashOutPanel::Failed);
  auto* catalogue = Window<UI_GoldCashOut>("UI_GoldCashOut");
  ASSERT_NE(catalogue, nullptr);
  const CashOutItem& card = *catalogue->Items().at(0);
  EXPECT_EQ(card.Data().CurState(), State::TaskFail);
  EXPECT_TRUE(card.Object().Find("FailDes")->activeSelf());
  EXPECT_EQ(UIUtil::FindChild<engine::Image>(card.Object(), "Redeemed/Face")->spriteAddress(), "AFixCashout/state_bg4");

  // Reopened on the failed task, the window reports it.
  window.CloseNow();
  Frames(1);
  sdk::AnalyticsSdk::ResetForTests();
  UI_CashOutAnyState& reopened = OpenAnyState(PaymentChannel::Steam, CashOutKind::Gold, 0);
  const auto dead = sdk::AnalyticsSdk::Instance().RecentNamed("dead_redeem");
  ASSERT_EQ(dead.size(), 1u);
  EXPECT_EQ(dead[0].properties["id"], 1);
  EXPECT_EQ(dead[0].properties["type"], "Gold");

  // Restarting brings the task back with its number.
  Click(reopened, "base/Btn");
  Seconds(1.2f);
  EXPECT_EQ(reopened.CurPanel(), CashOutPanel::Task);
  EXPECT_EQ(Item(CashOutKind::Gold, 0).TaskIndex, 1);
}

TEST_F(CashOutWindowTest, TaskDescriptionFollowsTheTaskNumberAndTheKind) {
  // A stored record with cash item 0 in its fourth task and gold item 0 in its second.
  StartPackB();
  struct Case {
    CashOutKind kind;
    int taskIndex;
    const char* key;
  };
  for (const Case& c : {Case{CashOutKind::Cash, 4, "redeem_task_text7_new"}, Case{CashOutKind::Cash, 1, "redeem_task_text7_new"},
                        Case{CashOutKind::Gold, 1, "redeem_task_text7"}, Case{CashOutKind::Gold, 2, "redeem_task_text16"},
                        Case{CashOutKind::Amazon, 3, "redeem_task_text19"}}) {
    CashOutTasks record = Tasks().Data();
    CashOutTaskData& task = record.Tasks(c.kind).at(0);
    task.SetState(State::Task);
    task.TaskIndex = c.taskIndex;
    task.EndTime = clock().Now().AddSeconds(3600);
    Prefs::SetString(CashOutTaskManager::SAVE_KEY, record.ToText());
    CashOutTaskManager::ResetForTests();
    PlayerDataManager::Instance().SetCashOutHooks(&Tasks());
    Tasks().LoadTasks();
    Tasks().SetAccountInfo(PaymentChannel::Paypal, "acct");
    UI_CashOutAnyState& window = OpenAnyState(PaymentChannel::Paypal, c.kind, 0);
    ASSERT_EQ(window.CurPanel(), CashOutPanel::Task);
    const std::string pattern = Text(c.key);
    const std::string shown = TextAt(window, "base/TaskProgress/TaskDes");
    EXPECT_EQ(shown.substr(0, 6), pattern.substr(0, 6)) << c.key << ": " << shown;
    window.CloseNow();
    Frames(1);
  }
}

TEST_F(CashOutWindowTest, CashChannelsAreTheCountrysThenTheUsualSix) {
  using P = PaymentChannel;
  struct Case {
    const char* country;
    std::vector<PaymentChannel> channels;
  };
  const std::vector<Case> cases = {
      {"PH", {P::Gcash, P::Paypal, P::PayPay, P::Npay, P::Paytm, P::Yandex, P::OVO}},
      {"ZZ", {P::Paypal, P::PayPay, P::Npay, P::Paytm, P::Yandex, P::OVO}},
  };
  StartPackB();
  for (const Case& c : cases) {
    LanguageManager::Instance().SetCountryCode(c.country);
    EXPECT_EQ(CashOutUi::CountryCashChannels(), c.channels) << c.country;
  }
  // The catalogue preselects the channel the player chose last and scrolls to it.
  LanguageManager::Instance().SetCountryCode("PH");
  Tasks().SetCurCashCashOutType(P::PayPay);
  UIManager::Instance().OpenWindow("UI_CashCashOut");
  Frames(1);
  auto* catalogue = Window<UI_CashCashOut>("UI_CashCashOut");
  ASSERT_NE(catalogue, nullptr);
  EXPECT_EQ(catalogue->Channels(), cases[0].channels);
  EXPECT_EQ(catalogue->CurIndex(), 2);
  EXPECT_EQ(catalogue->Items().at(0)->Logo(), P::PayPay);
  EXPECT_FLOAT_EQ(catalogue->gameObject().Find("CardList/Content")->transform().anchoredPosition().x, -560.f);
}

TEST_F(CashOutWindowTest, PickingACashChannelMovesEveryCardToItAndTappingTheChosenOneKeepsIt) {
  StartPackB();
  LanguageManager::Instance().SetCountryCode("PH");
  UIManager::Instance().OpenWindow("UI_CashCashOut");
  Frames(1);
  auto* catalogue = Window<UI_CashCashOut>("UI_CashCashOut");
  ASSERT_NE(catalogue, nullptr);
  const std::vector<PaymentChannel> channels = catalogue->Channels();
  ASSERT_GE(channels.size(), 3u);
  auto toggleAt = [&](size_t i) {
    engine::GameObject* strip = catalogue->gameObject().Find("CardList/Content");
    return strip && i < strip->ChildCount() ? strip->Child(i)->GetComponent<engine::Toggle>() : nullptr;
  };
  ASSERT_NE(toggleAt(2), nullptr);

  toggleAt(2)->SetIsOn(true);  // the player picks the third channel
  EXPECT_EQ(catalogue->CurIndex(), 2);
  EXPECT_EQ(Tasks().CurCashCashOutType(), static_cast<int>(channels[2]));
  for (const auto& item : catalogue->Items()) EXPECT_EQ(item->Logo(), channels[2]);
  for (size_t i = 0; i < channels.size(); ++i) EXPECT_EQ(toggleAt(i)->isOn(), i == 2) << i;

  toggleAt(2)->SetIsOn(false);  // tapping the chosen channel again
  EXPECT_TRUE(toggleAt(2)->isOn());
  EXPECT_EQ(catalogue->CurIndex(), 2);
}

TEST_F(CashOutWindowTest, NewPlayerActivityTipsDuringItThenAsksForTheAccountThenOpensCardZero) {
  StartPackB();
  const int needCash = Tasks().NewPlayer().NeedCash;
  PlayerDataManager::Instance().AddReward(RewardType::Cash, needCash - 1, true);
  ASSERT_TRUE(Tasks().IsNewPlayer());
  auto* active = UIManager::Instance().OpenWindow("UI_NewPlayerActive");
  ASSERT_NE(active, nullptr);
  Seconds(0.6f);
  Click(*active, "base/Btn");
  EXPECT_FALSE(IsOpen("UI_NewPlayerEditInfo"));
  EXPECT_FALSE(IsOpen("UI_CashOutAnyState"));
  EXPECT_FALSE(Tips().empty());

  PlayerDataManager::Instance().AddReward(RewardType::Cash, 1, true);  // the goal ends the activity
  ASSERT_FALSE(Tasks().IsNewPlayer());
  Click(*active, "base/Btn");
  ASSERT_TRUE(IsOpen("UI_NewPlayerEditInfo"));
  Seconds(0.6f);
  UIView& edit = *UIManager::Instance().GetWindow("UI_NewPlayerEditInfo");
  for (const char* path : {"base/InputField1", "base/InputField2"})
    UIUtil::FindChild<engine::InputField>(edit.gameObject(), path)->SetText("0917 555 0101");
  Click(edit, "base/Btn");
  Seconds(1.6f);
  EXPECT_FALSE(IsOpen("UI_NewPlayerEditInfo"));
  const PaymentChannel bound = CashOutUi::CountryCashChannels().front();
  EXPECT_EQ(Tasks().CurCashCashOutType(), static_cast<int>(bound));
  EXPECT_EQ(Tasks().AccountInfo(bound), "0917 555 0101");

  Click(*active, "base/Btn");
  Seconds(0.6f);
  EXPECT_FALSE(IsOpen("UI_NewPlayerActive"));
  ASSERT_TRUE(IsOpen("UI_CashOutAnyState"));
  auto* redeem = Window<UI_CashOutAnyState>("UI_CashOutAnyState");
  EXPECT_EQ(redeem->CurPanel(), CashOutPanel::ConfirmInfo) << "cash card 0 is affordable and its account is known";
}

TEST_F(CashOutWindowTest, AmazonConditionNeverShowsMoreThanItsTarget) {
  StartPackB();
  const NewPlayerRules& rules = Tasks().NewPlayer();
  data().WatchAdTimes = rules.AmazonConditionAd + 2;
  data().LoginDay = 1;
  auto* window = UIManager::Instance().OpenWindow("UI_NewPlayerAmazonTask");
  ASSERT_NE(window, nullptr);
  Frames(1);
  const std::string ads = std::to_string(rules.AmazonConditionAd);
  EXPECT_EQ(TextAt(*window, "base/Task1/ProgressBg/Text"), ads + "/" + ads);
  EXPECT_FLOAT_EQ(UIUtil::FindChild<engine::Image>(window->gameObject(), "base/Task1/ProgressBg/Progress")->fillAmount(), 1.f);
  EXPECT_EQ(TextAt(*window, "base/Task2/ProgressBg/Text"), "1/" + std::to_string(rules.AmazonConditionDay));
}

TEST_F(CashOutWindowTest, CashHintShowsTheRestAtMostOnceAMinuteAndTheGoalForGood) {
  StartPackB();
  const int goal = Tasks().Row(CashOutKind::Cash, 0)->CardValue;
  engine::GameObject* hint = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("Top/Panel/Cash/CashTips/Image");
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->activeSelf());
  auto add = [this](int cash) {
    PlayerDataManager::Instance().AddReward(RewardType::Cash, cash, true);
    Frames(1);
  };
  add(500);
  EXPECT_FALSE(hint->activeSelf()) << "a rise under 1000";
  add(1000);
  EXPECT_TRUE(hint->activeSelf());
  Seconds(3.2f);
  EXPECT_FALSE(hint->activeSelf()) << "shown for 3 seconds";
  add(1500);
  EXPECT_FALSE(hint->activeSelf()) << "within a minute of the last hint";
  clock().Advance(61);
  add(1000);
  EXPECT_TRUE(hint->activeSelf());
  Seconds(3.2f);
  std::vector<GuideKind> guides;
  engine::Object listener;
  EventBus::Instance().Subscribe<GuideRequestEvent>(&listener, [&](const GuideRequestEvent& e) { guides.push_back(e.GuideType); });
  add(goal);
  EXPECT_TRUE(hint->activeSelf());
  EXPECT_EQ(guides, std::vector<GuideKind>{GuideKind::Cashout_Cash}) << "the first reach of the goal asks for the guide";
  EXPECT_EQ(TextAt(*UIManager::Instance().GetWindow("UI_Menu"), "Top/Panel/Cash/CashTips/Image/Text"), Text("cashout_tips2"));
  Seconds(4.f);
  EXPECT_TRUE(hint->activeSelf()) << "the goal stays shown";
  // Once a cash card is redeemed the hint is gone for good.
  Tasks().SetAccountInfo(PaymentChannel::Paypal, "acct");
  Tasks().AdvanceTask(CashOutKind::Cash, 0, true);
  add(goal);
  EXPECT_FALSE(hint->activeSelf());
}

// The goal hint hangs under the cash balance as it bobs, clear of the
// balance's own amount and of every jackpot's title and amount.
TEST_F(CashOutWindowTest, CashHintCoversNoBalanceAmountNorJackpotTitle) {
  StartPackB();
  PlayerDataManager::Instance().AddReward(RewardType::Cash, Tasks().Row(CashOutKind::Cash, 0)->CardValue, true);
  Frames(1);
  engine::GameObject& menu = UIManager::Instance().GetWindow("UI_Menu")->gameObject();
  engine::GameObject* hint = menu.Find("Top/Panel/Cash/CashTips/Image");
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->activeInHierarchy());

  struct Box {
    float left, bottom, right, top;
  };
  auto boxOf = [](const engine::GameObject& object) {
    engine::Vec2 c[4];
    object.transform().GetWorldCorners(c);
    Box box{c[0].x, c[0].y, c[0].x, c[0].y};
    for (const engine::Vec2& p : c) {
      box.left = std::min(box.left, p.x), box.right = std::max(box.right, p.x);
      box.bottom = std::min(box.bottom, p.y), box.top = std::max(box.top, p.y);
    }
    return box;
  };
  auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
  };
  struct Kept {
    std::string what;
    Box box;
  };
  std::vector<Kept> kept;
  kept.push_back({"the cash amount", boxOf(*menu.Find("Top/Panel/Cash/num"))});
  for (int n = 1; n <= 3; ++n) {
    const std::string plate = "Top2/Reward" + std::to_string(n);
    const Box whole = boxOf(*menu.Find(plate));
    // The plate's picture writes its title from a tenth to two fifths of its height, from the top.
    const float height = whole.top - whole.bottom;
    const Box title{whole.left, whole.top - 0.4f * height, whole.right, whole.top - 0.1f * height};
    kept.push_back({plate + "'s title", title});
    kept.push_back({plate + "'s amount", boxOf(*menu.Find(plate + "/Num"))});
  }
  // One bob down and back takes 1.4 seconds.
  for (int frame = 0; frame < 90; ++frame) {
    const Box shown = boxOf(*hint);
    for (const Kept& k : kept) ASSERT_FALSE(overlap(shown, k.box)) << "frame " << frame << ": over " << k.what;
    Frames(1);
  }
}

// The main screen's balances and its cash-out button lead to the window the
// player's progress calls for.
TEST_F(CashOutWindowTest, MainScreenEntriesLeadWhereTheProgressSays) {
  StartPackB();
  UIView& menu = *UIManager::Instance().GetWindow("UI_Menu");
  auto opensFrom = [&](const std::string& path) {
    // Enough cash brings the cash-out guide over the balances; it is put away here.
    Frames(3);
    if (IsOpen("UI_Guide")) UIManager::Instance().GetWindow("UI_Guide")->CloseNow();
    Click(menu, path);
    Seconds(0.6f);
    std::string shown;
    for (const char* name : {"UI_NewPlayerActive", "UI_CashCashOut", "UI_GoldCashOut", "UI_AmazonCashOut",
                             "UI_NewPlayerAmazonTask"})
      if (IsOpen(name)) {
        shown = name;
        UIManager::Instance().GetWindow(name)->CloseNow();
      }
    Frames(1);
    return shown;
  };
  ASSERT_TRUE(Tasks().IsNewPlayer());
  EXPECT_EQ(opensFrom("Top/Panel/Cash"), "UI_NewPlayerActive");
  EXPECT_EQ(opensFrom("Top2/CashOutBtn"), "UI_NewPlayerActive");
  EXPECT_EQ(opensFrom("Top/Panel/Gold"), "UI_GoldCashOut");
  EXPECT_EQ(opensFrom("Top/Panel/Amazon"), "UI_NewPlayerAmazonTask");

  PlayerDataManager::Instance().AddReward(RewardType::Cash, Tasks().NewPlayer().NeedCash, true);
  data().WatchAdTimes = Tasks().NewPlayer().AmazonConditionAd;
  data().LoginDay = Tasks().NewPlayer().AmazonConditionDay;
  EXPECT_EQ(opensFrom("Top/Panel/Cash"), "UI_CashCashOut");
  EXPECT_EQ(opensFrom("Top2/CashOutBtn"), "UI_CashCashOut");
  EXPECT_EQ(opensFrom("Top/Panel/Amazon"), "UI_AmazonCashOut");
}

}  // namespace
