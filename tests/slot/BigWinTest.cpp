// The big-win announcement: its pictures per type, the amount from half to
// full through the timeline hooks, the early end by tap or after 3 s, the
// credit on close, the pause before the next big win and the cash guide.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MainControllerFixture.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "sdk/haptics/HapticFeedback.h"
#include "slot/PanelBigWinUI.h"
#include "slot/UI_BigWin.h"
#include "slot/WinShowComponents.h"

namespace {

using mc_testing::GameTest;

class BigWinTest : public GameTest {
 protected:
  UI_BigWin& Open(int type, int reward, RewardType kind) {
    Launch();
    Seconds(16);  // through the loading window
    RegisterWinShowComponents();
    auto args = std::make_shared<BigWinArgs>();
    args->Type = type;
    args->RewardNum = reward;
    args->RewardType = kind;
    auto* w = MainController::OpenWindow<UI_BigWin>(args);
    EXPECT_NE(w, nullptr);
    return *w;
  }
  static std::string Picture(UI_BigWin& w, const std::string& path) {
    engine::GameObject* o = w.gameObject().Find(path);
    return o ? o->GetComponent<engine::Image>()->spriteAddress() : "missing " + path;
  }
  static std::string Amount(UI_BigWin& w) {
    return w.gameObject().Find("PanelBigWin/NumBg/Num")->GetComponent<engine::Text>()->text();
  }
  static bool IconShown(UI_BigWin& w) { return w.gameObject().Find("PanelBigWin/NumBg/Icon")->activeSelf(); }
};

TEST_F(BigWinTest, GoldWinCountsFromHalfAndCreditsOnlyWhenTheTapEndsIt) {
  UI_BigWin& w = Open(1, 20000, RewardType::Gold);
  data().TotalSpinTimes = 7;  // read when the window opens next; this opening saw the launch value
  const int gold = data().Gold;
  Seconds(0.2f);
  EXPECT_EQ(Picture(w, "PanelBigWin/Front/BigImage"), "BigWin/big_win_title1");
  EXPECT_EQ(Picture(w, "PanelBigWin/Front/Win"), "BigWin/big_win_title2");
  EXPECT_EQ(Picture(w, "PanelBigWin/Bg"), "BigWin/big_win_bg");
  EXPECT_EQ(Picture(w, "PanelBigWin/star/rightstar/bigstar3"), "BigWin/bigstar3_1");
  EXPECT_FALSE(IconShown(w));
  EXPECT_EQ(Amount(w), MoneyFormat::FormatToken(10000));  // OpenSound: half the reward
  EXPECT_EQ(w.Anim()->CurrentState(), "show");

  Seconds(1.4f);  // the count-up runs from 0.4 s for 2 s
  ASSERT_TRUE(w.Panel()->IsCounting());
  EXPECT_NE(Amount(w), MoneyFormat::FormatToken(10000));
  EXPECT_NE(Amount(w), MoneyFormat::FormatToken(20000));
  EXPECT_EQ(data().Gold, gold);  // nothing credited during the show

  std::string failure;
  ASSERT_TRUE(engine_.input().Click(*w.gameObject().Find("Image"), &failure)) << failure;
  EXPECT_FALSE(w.Btn()->interactable());
  Seconds(0.1f);
  EXPECT_EQ(w.Anim()->CurrentState(), "hide");
  EXPECT_FALSE(w.Panel()->IsCounting());  // ForceSetNum
  EXPECT_EQ(Amount(w), MoneyFormat::FormatToken(20000));
  Seconds(0.6f);  // OnEnd at the end of the hide animation
  EXPECT_FALSE(IsOpen("UI_BigWin"));
  EXPECT_EQ(data().Gold, gold + 20000);
  Seconds(3);  // the cancelled 3 s timer does not end it again
  EXPECT_EQ(data().Gold, gold + 20000);
}

TEST_F(BigWinTest, APopupCoveringItWhileItLeavesDoesNotKeepItOpen) {
  // The third key of a big-win spin opens the chests over the announcement.
  UI_BigWin& w = Open(1, 20000, RewardType::Gold);
  const int gold = data().Gold;
  Seconds(3.1f);  // the 3 s end begins: the hide animation runs
  EXPECT_EQ(w.Anim()->CurrentState(), "hide");
  ASSERT_NE(UIManager::Instance().OpenWindow("UI_GetToken"), nullptr);
  Seconds(1);
  EXPECT_TRUE(IsOpen("UI_GetToken"));
  EXPECT_FALSE(w.gameObject().activeSelf());  // covered
  UIManager::Instance().CloseWindow("UI_GetToken");
  Seconds(2);
  EXPECT_FALSE(IsOpen("UI_BigWin")) << "the uncovered announcement never ended";
  EXPECT_EQ(data().Gold, gold + 20000);
}

TEST_F(BigWinTest, OpeningHoldsBackTheNextBigWinForThreeSpinsAndPlaysASelectionPulse) {
  sdk::HapticFeedback::ResetForTests();
  Launch();
  Seconds(16);
  RegisterWinShowComponents();
  data().TotalSpinTimes = 12;
  auto args = std::make_shared<BigWinArgs>();
  args->RewardNum = 10000;
  UI_BigWin* w = MainController::OpenWindow<UI_BigWin>(args);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(data().NextCanBigWin, 15);
  EXPECT_EQ(sdk::HapticFeedback::Instance().Played(),
            std::vector<sdk::HapticFeedback::Pattern>{sdk::HapticFeedback::Pattern::Selection});

  // With haptics switched off the announcement is silent to the touch.
  Seconds(4);
  MainController::SetOpenHaptic(false);
  ASSERT_NE(MainController::OpenWindow<UI_BigWin>(args), nullptr);
  EXPECT_EQ(sdk::HapticFeedback::Instance().Played().size(), 1u);
  sdk::HapticFeedback::ResetForTests();
}

// Leaving the game while the announcement shows must not lose its reward:
// the save pays it, once, and the close that follows pays nothing more.
TEST_F(BigWinTest, LeavingDuringTheAnnouncementSavesItsRewardOnceAndTheCloseAddsNothing) {
  Launch();
  Seconds(16);
  RegisterWinShowComponents();
  struct Way {
    const char* name;
    std::function<void()> leave;
  };
  const Way ways[] = {
      {"focus lost", [this] { engine_.NotifyFocus(false); }},
      {"pause", [this] { engine_.NotifyPause(true); }},
      {"quit", [this] { engine_.NotifyQuit(); }},
  };
  auto savedCash = [] {
    std::string error;
    auto saved = GameData::FromJson(nlohmann::json::parse(Prefs::GetString(PlayerDataManager::SAVE_KEY)), error);
    return saved ? saved->Cash : -1;
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    const int cash = data().Cash;
    auto args = std::make_shared<BigWinArgs>();
    args->Type = 2;
    args->RewardNum = 8000;
    args->RewardType = RewardType::Cash;
    UI_BigWin* w = MainController::OpenWindow<UI_BigWin>(args);
    ASSERT_NE(w, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(savedCash(), cash) << "nothing is paid before leaving";

    way.leave();
    EXPECT_EQ(data().Cash, cash + 8000);
    EXPECT_EQ(savedCash(), cash + 8000);
    EXPECT_FALSE(w->IsRewardPending());
    engine_.NotifyPause(true);  // a second save pays nothing again
    EXPECT_EQ(savedCash(), cash + 8000);
    engine_.NotifyPause(false);
    engine_.NotifyFocus(true);

    Seconds(4);  // the announcement ends by itself and closes
    EXPECT_FALSE(IsOpen("UI_BigWin"));
    EXPECT_EQ(data().Cash, cash + 8000);
  }

  // Without leaving, the close pays as before, and a later save adds nothing.
  const int gold = data().Gold;
  auto args = std::make_shared<BigWinArgs>();
  args->RewardNum = 15000;
  ASSERT_NE(MainController::OpenWindow<UI_BigWin>(args), nullptr);
  Seconds(4);
  EXPECT_EQ(data().Gold, gold + 15000);
  MainController::SaveAll();
  EXPECT_EQ(data().Gold, gold + 15000);
}

TEST_F(BigWinTest, CashSuperWinShowsTheIconEndsAfterThreeSecondsAndStartsTheCashGuide) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Launch();
  Seconds(16);
  RegisterWinShowComponents();
  data().TotalSpinTimes = 1;
  int guides = 0;
  engine::GameObject& listener = engine_.scene().CreateObject("GuideListener");
  EventBus::Instance().Subscribe<GuideRequestEvent>(&listener, [&](const GuideRequestEvent& e) {
    guides += e.GuideType == GuideKind::Cashout_Cash;
  });
  auto args = std::make_shared<BigWinArgs>();
  args->Type = 3;
  args->RewardNum = 40000;
  args->RewardType = RewardType::Cash;
  const int cash = data().Cash;
  UI_BigWin* w = MainController::OpenWindow<UI_BigWin>(args);
  ASSERT_NE(w, nullptr);
  Seconds(0.2f);
  EXPECT_TRUE(IconShown(*w));
  EXPECT_EQ(Picture(*w, "PanelBigWin/Front/BigImage"), "BigWin/super_win_title1");
  EXPECT_EQ(Picture(*w, "PanelBigWin/star/leftstar/bigstar1"), "BigWin/bigstar1_3");
  EXPECT_EQ(Amount(*w), MoneyFormat::GetCashText(20000, true));
  Seconds(2.6f);  // 2.8 s: still announcing, the count-up done
  EXPECT_TRUE(IsOpen("UI_BigWin"));
  EXPECT_EQ(Amount(*w), MoneyFormat::GetCashText(40000, true));
  EXPECT_EQ(guides, 0);
  Seconds(0.9f);  // the timer ends it at 3 s, the hide takes 0.5 s
  EXPECT_FALSE(IsOpen("UI_BigWin"));
  EXPECT_EQ(data().Cash, cash + 40000);
  EXPECT_EQ(guides, 1);
}

TEST(BigWinTypesTest, EachTypeHasItsArtAndFanfare) {
  struct Case {
    int type;
    const char* title;
    const char* bg;
    const char* fanfare;
  };
  for (const Case c : {Case{1, "big_win_title1", "big_win_bg", "bigwin"}, Case{2, "mega_win_title1", "mega_win_bg", "megawin"},
                       Case{3, "super_win_title1", "super_win_bg", "superwin"}}) {
    SCOPED_TRACE(c.type);
    EXPECT_STREQ(UI_BigWin::ArtOf(c.type).bigText, c.title);
    EXPECT_STREQ(UI_BigWin::ArtOf(c.type).textBg, c.bg);
    EXPECT_STREQ(PanelBigWinUI::Fanfare(c.type), c.fanfare);
  }
}

}  // namespace
