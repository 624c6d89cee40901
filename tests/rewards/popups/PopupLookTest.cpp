// What the reward popups look like, drawn by the offscreen renderer over the
// main screen in English and in Japanese: each popup dims the screen behind
// it and shows its panel. The shots stay in the build folder
// (shots/rewards/<popup>_<language>.png) for a person to look at.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/GameLaunch.h"
#include "app/GameServices.h"
#include "app/MainController.h"
#include "core/Prefs.h"
#include "e2e/Shots.h"
#include "engine/EngineFixture.h"
#include "engine/app/Engine.h"
#include "engine/device/DeviceProfile.h"
#include "engine/render/Renderer.h"
#include "player/GameData.h"
#include "player/TimeUtil.h"
#include "rewards/popups/CashCardGoal.h"
#include "rewards/popups/GiftBallon.h"
#include "rewards/popups/UI_AutoGet.h"
#include "slot/SlotController.h"
#include "ui/UIManager.h"

namespace {

namespace fs = std::filesystem;

struct PopupLookCase {
  std::string window;  // empty: the gift balloon over the main screen
  std::function<UIMessagePtr()> message;
  std::string shot = window;          // the shot's name
  std::function<void()> before = {};  // the state the popup is shown in
};

UIMessagePtr CashPrizeOf(int num) {
  auto args = std::make_shared<GetCashArgs>();
  args->RewardNum = num;
  return args;
}

// The new-player activity with two hours left.
void DuringTheNewPlayerActivity() {
  CashOutStanding::SetSource([] {
    CashOutStanding standing;
    standing.IsNewPlayer = true;
    standing.NewPlayerActiveEndTime = TimeUtil::Now().AddSeconds(2 * 3600 + 125);
    standing.NewPlayerGoal = 100000;
    return standing;
  });
}

const std::vector<PopupLookCase>& PopupLooks() {
  static const std::vector<PopupLookCase> looks = {
      {"UI_PigReward", [] { return UIMessagePtr{}; }},
      {"UI_AutoGet",
       [] {
         auto args = std::make_shared<AutoGetArgs>();
         args->Num = 500;
         return args;
       }},
      {"UI_MultiplicityReward",
       [] {
         auto args = std::make_shared<MultiplicityRewardArgs>();
         args->RewardNum = 1200;
         args->Rate = 3;
         args->Rates = {1, 2, 3, 5, 10};
         return args;
       }},
      {"UI_GetCash", [] { return CashPrizeOf(250); }},
      {"UI_GetCash", [] { return CashPrizeOf(2400); }, "UI_GetCash_NewPlayer", DuringTheNewPlayerActivity},
      {"UI_FiveCash",
       [] {
         auto args = std::make_shared<FiveCashArgs>();
         args->RewardCash = 300;
         return args;
       }},
      {"UI_GetReward",
       [] {
         auto args = std::make_shared<GetRewardArgs>();
         args->RewardType = RewardType::Macbook;
         args->RewardNum = 2;
         return args;
       }},
      {"", [] { return UIMessagePtr{}; }},
  };
  return looks;
}

class PopupLookTest : public ::testing::TestWithParam<std::string> {
 protected:
  PopupLookTest() : dataDir_(engine::testing::FreshTempDir("popup-look")), engine_(engine::testing::OffscreenShotOptions(dataDir_)) {
    game_testing::ResetGameServices();
  }
  ~PopupLookTest() override {
    CashOutStanding::SetSource({});
    engine_.scene().Clear();
    game_testing::ResetGameServices();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) engine_.RunFrame(1.f / 60);
  }
  std::shared_ptr<engine::Texture> Shot(const std::string& name) {
    const fs::path dir = fs::path(SLOTS_TEST_BINARY_DIR) / "shots" / "rewards";
    fs::create_directories(dir);
    const fs::path file = dir / (name + "_" + GetParam() + ".png");
    engine_.DrawNow();
    EXPECT_TRUE(engine_.renderer().SavePng(file.string())) << file;
    return e2e::ReadShot(file);
  }

  fs::path dataDir_;
  engine::Engine engine_;
};

TEST_P(PopupLookTest, EveryPopupShowsItsPanelOverTheDimmedMainScreen) {
  if (!engine_.renderer().IsAvailable()) GTEST_SKIP() << "no offscreen renderer";
  ASSERT_TRUE(engine_.device().Set("device.language", GetParam()));
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);  // the cash edition shows every popup
  LaunchGame(engine_);
  Seconds(16);
  ASSERT_TRUE(MainController::UserData());
  MainController::UserData()->CurPigRewardNum = 10;
  MainController::UserData()->Gold = 20000;
  const auto menu = Shot("menu");
  ASSERT_TRUE(menu && e2e::ShowsSomething(*menu));

  for (const PopupLookCase& look : PopupLooks()) {
    const std::string name = look.window.empty() ? "GiftBallon" : look.shot;
    if (look.before) look.before();
    SCOPED_TRACE(name);
    if (look.window.empty()) {
      ASSERT_NE(GiftBallon::Show(), nullptr);
      GiftBallon::Current()->Offer(300);
    } else {
      ASSERT_NE(UIManager::Instance().OpenWindow(look.window, look.message()), nullptr);
    }
    Seconds(2.5f);  // through the entry animation and the progress fill
    const auto shot = Shot(name);
    ASSERT_TRUE(shot);
    if (look.window.empty()) {
      // The balloon floats over the undimmed screen.
      EXPECT_GT(e2e::ChangedShare(*menu, *shot, {360, 300, 540, 700}), 0.05);
      continue;
    }
    // The strip at the bottom shows only the dimmed background...
    EXPECT_GT(e2e::DimmedShare(*menu, *shot, {0, 930, 540, 960}, 0xB0 / 255.f, 6), 0.9) << "not dimmed";
    // ...and the middle the popup's panel.
    EXPECT_GT(e2e::ChangedShare(*menu, *shot, {120, 300, 420, 660}, 40), 0.5);
    UIView* window = UIManager::Instance().GetWindow(look.window);
    ASSERT_NE(window, nullptr);
    window->CloseNow();
    CashOutStanding::SetSource({});
    Seconds(0.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupLookTest, ::testing::Values("English", "Japanese"));

}  // namespace
