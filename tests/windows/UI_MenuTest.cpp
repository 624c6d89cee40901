// The main screen: the spin request and its token, balances following their
// events, the jackpots' 0.2 s steps and notices, the gauges that open the
// reward games, the piggy bank, the spin hint and the pack A layout.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "config/LanguageLabel.h"
#include "config/LanguageManager.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "core/TimerManager.h"
#include "data/EEDataManager.h"
#include "engine/EngineFixture.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/PlatformLog.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/FlyIconManager.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "player/UIAnimUtil.h"
#include "slot/LinesController.h"
#include "slot/SlotComponents.h"
#include "slot/SlotController.h"
#include "slot/WinController.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"
#include "windows/JackpotTicker.h"
#include "windows/NoticeBoard.h"
#include "windows/UI_Menu.h"

namespace {

using engine::GameObject;
using engine::LogCapture;

// Runs the main screen on a small engine with fixed language and group tables, a virtual clock and
// a fixed seed. Tests set the player data first, open the screen, then click buttons or publish
// events and read the result from texts, active states and the data itself. Time passes in steps
// of a sixtieth of a second, each given to the timers and then to the engine. Windows that are not
// registered here are recognised by the log line their opening leaves. The jackpot period tests
// skip the screen and step a ticker directly.
constexpr float kFrame = 1.f / 60;

// Owns the engine and the tables and lends them to the static services, so whatever the
// constructor hands out the destructor has to take back.
class MenuTest : public ::testing::Test {
 protected:
  // Services outlive a single test, so they are reset before anything is wired. Window and
  // component types are registered before a test opens the screen, and the player data is loaded
  // at the end, ready for a test to change it ahead of OpenMenu.
  MenuTest() : dataDir_(engine::testing::FreshTempDir("menu")), engine_(Options(dataDir_)) {
    ResetServices();
    UIAnimUtil::SetTweenService(&engine_.tweens());
    // The loader ignores the path it is asked for and answers with this one table. It has to be in
    // place before SelectLanguage, and the notice tests look for the words of notice_text1 and
    // notice_text2.
    LanguageManager::Instance().SetAssetLoader([](const std::string&) -> std::optional<std::string> {
      return R"({"language": [{"languageTypeName": "English", "languageTypeEnum": "English", "allValue": [
        {"languageEnumName": "money_multiple", "languageEnum": "money_multiple", "value": "1"},
        {"languageEnumName": "money_symbol", "languageEnum": "money_symbol", "value": "${0}"},
        {"languageEnumName": "token_full_tips", "languageEnum": "token_full_tips", "value": "Tokens are full"},
        {"languageEnumName": "notice_text1", "languageEnum": "notice_text1", "value": "{0} won GRAND {1}"},
        {"languageEnumName": "notice_text2", "languageEnum": "notice_text2", "value": "{0} won MAJOR {1}"},
        {"languageEnumName": "spin", "languageEnum": "spin", "value": "SPIN"}]}]})";
    });
    LanguageManager::Instance().SelectLanguage(LanguageEnum::English);
    tables_ = std::make_unique<EEDataManager>([](const std::string& sheet) -> std::optional<std::string> {
      // One sheet is supplied, with a row of names, a row of types and one group; any other sheet
      // is reported as absent.
      if (sheet != "UserGroup_UserGroup_Sheet") return std::nullopt;
      return std::string("GroupId\tCountry\tWeight\tNoRvTimes\tWheelRewardIsB\nstring\tstring[]\tint\tint\tbool\n"
                         "A\tUS\t1\t2\tfalse\n");
    });
    {
      LogCapture quiet;  // the absent sheets are reported
      tables_->Load();
    }
    GameUtil::SetDataManager(tables_.get());
    RegisterWindow<UI_Menu>("UI_Menu");
    LanguageLabel::RegisterTemplateType();
    GameUtil::RegisterComponents();
    RegisterSlotComponents();

    UI_Menu::Services services;
    // Counts the confirmations, so a test can tell that a spin asked for exactly one.
    services.conversionConfirm = [this] { ++confirms_; };
    UI_Menu::SetServices(std::move(services));

    PlayerDataManager::Instance().LoadData();
  }

  // The scene goes first, while the services, tables and tweens its windows use still exist. The
  // static pointers are then cleared because engine_ and tables_ die with this fixture. The error
  // code keeps a directory that cannot be removed from throwing out of the destructor.
  ~MenuTest() override {
    engine_.scene().Clear();
    UI_Menu::SetServices({});
    GameUtil::SetDataManager(nullptr);
    UIAnimUtil::SetTweenService(nullptr);
    ResetServices();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Static because it is called in the initialiser list, before the engine exists. The fixed clock
  // start and seed give each test the same starting conditions.
  static engine::EngineOptions Options(const std::filesystem::path& dataDir) {
    engine::EngineOptions options;
    options.dataDir = dataDir;
    options.assetsDir = std::filesystem::path(SLOTS_TEST_BINARY_DIR) / "assets";
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    options.seed = 1;
    return options;
  }

  static void ResetServices() {
    UIManager::ResetForTests();
    SpriteLoader::ResetForTests();
    FlyIconManager::ResetForTests();
    TimerManager::ResetForTests();
    PlayerDataManager::ResetForTests();
    PackSwitch::ResetForTests();
    LanguageManager::ResetForTests();
    EventBus::ResetForTests();
  }

  // Builds and opens the main screen (pack B when asked) and lets it settle a frame.
  UI_Menu& OpenMenu(bool packB = false) {
    // The edition is stored before the window opens, so the screen is built for the edition the
    // test asked for.
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, packB);
    GameObject& root = engine_.scene().CreateObject("UICanvas");
    UIManager::Instance().SetPreUIConfigSource([] { return std::vector<const PreUIConfig_Record*>{}; });
    UIManager::Instance().Init(root);
    UI_Menu* menu = nullptr;
    {
      LogCapture quiet;  // machine components built elsewhere are not all registered here
      menu = UIManager::Instance().OpenWindow<UI_Menu>();
    }
    EXPECT_NE(menu, nullptr);
    // This frame counts towards later timings: a test that needs 0.2 s since opening runs 11 more
    // frames, not 12.
    Frames(1);
    return *menu;
  }

  // Frames as the controller runs them: the timers are ticked with the frame.
  void Frames(int n) {
    // Both clocks advance by the same step, so timers and tweens stay together. Running engine
    // frames alone would leave the TimerManager timers standing still.
    for (int i = 0; i < n; ++i) {
      TimerManager::Instance().Tick(kFrame);
      engine_.RunFrame(kFrame);
    }
  }
  // Rounds a part of a frame up, so at least the requested time passes: 0.5 s is 30 frames, and
  // 0.21 s, or 12.6 frames, runs 13.
  void Seconds(float s) { Frames(static_cast<int>(std::ceil(s * 60))); }

  GameData& Data() { return *PlayerDataManager::Instance().Data(); }
  static GameObject* At(UI_Menu& menu, const std::string& path) { return menu.gameObject().Find(path); }
  // A missing object or text component yields a marker with the path, so a comparison fails with a
  // readable message instead of a null access.
  static std::string TextAt(UI_Menu& menu, const std::string& path) {
    GameObject* o = At(menu, path);
    engine::Text* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<missing " + path + ">";
  }
  // An object under an inactive parent counts as hidden, and so does a path that is not found.
  static bool ActiveAt(UI_Menu& menu, const std::string& path) {
    GameObject* o = At(menu, path);
    return o && o->activeInHierarchy();
  }
  // Invokes the button's handler directly, without a pointer or a hit test, so a click works even
  // on a button that something covers. The assertions leave just this helper; the calling test
  // goes on.
  static void Click(UI_Menu& menu, const std::string& path) {
    GameObject* o = At(menu, path);
    ASSERT_NE(o, nullptr) << path;
    engine::Button* b = o->GetComponent<engine::Button>();
    ASSERT_NE(b, nullptr) << path;
    b->onClick.Invoke();
  }
  // Whether an opening of that window class was asked for (the reward games
  // and cash-out windows are not registered here, so each opening is logged).
  // Other suites of this program may register some of them, so a built
  // window counts as well.
  static bool AskedToOpen(const LogCapture& cap, const std::string& className) {
    // The two messages say that no type, or no prefab, was found for the class name. The capture
    // has to be created before the click, or the line is missed.
    if (cap.Contains("未找到类型：" + className) || cap.Contains("未找到预设：" + className)) return true;
    const UIManager& ui = UIManager::Instance();
    if (const UIView* window = ui.GetWindow(className); window && window->gameObject().activeSelf()) return true;
    // An opening may also be waiting its turn behind another window, which leaves neither a log
    // line nor an active window.
    const std::vector<std::string> queued = ui.QueuedWindows();
    return std::find(queued.begin(), queued.end(), className) != queued.end();
  }

  std::filesystem::path dataDir_;
  engine::Engine engine_;
  std::unique_ptr<EEDataManager> tables_;
  int confirms_ = 0;
};

// --- the spin request ------------------------------------------------------------

TEST_F(MenuTest, BothSpinButtonsWithoutTokensOpenGetTokenAndChangeNothing) {
  Data().TotalSpinTimes = 3;  // past the first-spin guide
  Data().Token = 0;
  UI_Menu& menu = OpenMenu();
  for (const char* button : {"Bottom/SpinBtn", "Slot/SlotBtn"}) {
    // A new capture for each button, so the line logged for the first cannot pass for the second.
    LogCapture cap;
    Click(menu, button);
    EXPECT_TRUE(AskedToOpen(cap, "UI_GetToken")) << button;
  }
  ASSERT_NE(menu.Slot(), nullptr);
  // A refused spin must leave no trace: the reels rest, and the token, both spin counts and the
  // piggy bank keep their values.
  EXPECT_FALSE(menu.Slot()->IsSpinning());
  EXPECT_EQ(Data().Token, 0);
  EXPECT_EQ(Data().TotalSpinTimes, 3);
  EXPECT_EQ(Data().CurPigRewardNum, 0);
  EXPECT_EQ(Data().TodaySpinTimes, 0);
}

TEST_F(MenuTest, ASpinTakesOneTokenCountsItAndStartsTheMachine) {
  Data().TotalSpinTimes = 3;
  // Thirty is the full amount, so the add button starts hidden; one spin leaves 29 and brings it
  // up.
  Data().Token = 30;
  UI_Menu& menu = OpenMenu();
  EXPECT_FALSE(ActiveAt(menu, "Bottom/TokenBg/Add"));
  ASSERT_NE(menu.Slot(), nullptr);
  Click(menu, "Bottom/SpinBtn");
  EXPECT_TRUE(menu.Slot()->IsSpinning());
  // The confirm service from the constructor ran once for this click.
  EXPECT_EQ(confirms_, 1);
  EXPECT_EQ(Data().Token, 29);
  EXPECT_EQ(Data().TotalSpinTimes, 4);
  EXPECT_EQ(Data().CurPigRewardNum, 1);
  EXPECT_EQ(Data().TodaySpinTimes, 1);
  // The token and piggy-bank displays follow through their events.
  EXPECT_EQ(TextAt(menu, "Bottom/TokenBg/Num"), "29/30");
  EXPECT_TRUE(ActiveAt(menu, "Bottom/TokenBg/Add"));
  EXPECT_EQ(TextAt(menu, "Bottom/PigBtn/ProgressBg/Text"), "1/10");
}

TEST_F(MenuTest, WithoutAMachineTheTokenIsKept) {
  Data().TotalSpinTimes = 3;
  Data().Token = 5;
  UI_Menu& menu = OpenMenu();
  engine::Destroy(At(menu, "Slot/SlotMachine"));
  // Lets the destruction take effect before the screen is asked for its machine.
  Frames(1);
  ASSERT_EQ(menu.Slot(), nullptr);
  LogCapture cap;
  Click(menu, "Bottom/SpinBtn");
  EXPECT_EQ(Data().Token, 5);
  EXPECT_EQ(Data().TotalSpinTimes, 3);
  // The message says the slot machine is not ready. Together with the unchanged 5 tokens and 3
  // spins it shows that the request ended without being charged or counted.
  EXPECT_TRUE(cap.Contains("老虎机未就绪"));
}

TEST_F(MenuTest, SpinLabelSinksWhilePressed) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu();
  engine::Button* spin = At(menu, "Bottom/SpinBtn")->GetComponent<engine::Button>();
  engine::RectTransform& label = At(menu, "Bottom/SpinBtn/Text")->transform();
  // Press and release are raised by hand. The label rests at height 30 and drops by 10 while the
  // button is held.
  spin->onPointerDown.Invoke();
  EXPECT_EQ(label.localPosition(), (engine::Vec3{0, 20, 0}));
  spin->onPointerUp.Invoke();
  EXPECT_EQ(label.localPosition(), (engine::Vec3{0, 30, 0}));
}

TEST_F(MenuTest, TokenButtonOpensGetTokenBelowThirtyAndTipsWhenFull) {
  struct Case {
    int tokens;
    bool opens;
  };
  // The two cases sit on either side of the limit: 29 tokens open the window, 30 bring the tip
  // instead.
  for (const Case c : {Case{29, true}, Case{30, false}}) {
    Data().TotalSpinTimes = 1;
    Data().Token = c.tokens;
    UI_Menu& menu = OpenMenu();
    EXPECT_EQ(ActiveAt(menu, "Bottom/TokenBg/Add"), c.tokens < 30);
    LogCapture cap;
    Click(menu, "Bottom/TokenBg");
    EXPECT_EQ(AskedToOpen(cap, "UI_GetToken"), c.opens) << c.tokens;
    // The tip service is not set up here, so the tip it was asked for is logged.
    EXPECT_EQ(cap.Contains("Tokens are full"), !c.opens) << c.tokens;
    // The next round opens the screen again, so the old canvas and the manager that knows it must
    // go. The player data stays and is overwritten at the top of the loop.
    engine_.scene().Clear();
    UIManager::ResetForTests();
  }
}

// --- balances --------------------------------------------------------------------------

TEST_F(MenuTest, BalanceTextsFollowTheirEventsAtOnceOrCountingUp) {
  Data().TotalSpinTimes = 1;
  Data().Gold = 1234;
  Data().Cash = 250;
  UI_Menu& menu = OpenMenu(true);
  EXPECT_EQ(TextAt(menu, "Top/Panel/Gold/num"), "1,234");
  EXPECT_EQ(TextAt(menu, "Top/Panel/Cash/num"), MoneyFormat::GetCashText(250, false));

  // At once without a duration.
  Data().Gold = 5000;
  // The event carries no amount here, so the text has to come from the player data, which must
  // therefore be changed before publishing.
  EventBus::Instance().Publish(GoldChangedEvent{});
  EXPECT_EQ(TextAt(menu, "Top/Panel/Gold/num"), "5,000");

  // Counting up from the begin value with one.
  Data().Gold = 9000;
  Data().Cash = 1250;
  // The values are the duration and the number to count from; the target again comes from the
  // data. Gold runs from 5,000 to 9,000 and cash from 250 to 1,250.
  EventBus::Instance().Publish(GoldChangedEvent{0.3f, 5000});
  EventBus::Instance().Publish(CashChangedEvent{0.3f, 250});
  // Six frames are 0.1 s, a third of the count, so both texts are still on their way.
  Frames(6);
  auto* gold = At(menu, "Top/Panel/Gold/num")->GetComponent<engine::Text>();
  auto* cash = At(menu, "Top/Panel/Cash/num")->GetComponent<engine::Text>();
  EXPECT_TRUE(UIAnimUtil::IsCounting(*gold));
  EXPECT_TRUE(UIAnimUtil::IsCounting(*cash));
  EXPECT_NE(gold->text(), "9,000");
  // With the 0.1 s before it this makes 0.6 s, well past the 0.3 s count, so the exact targets
  // must be showing.
  Seconds(0.5f);
  EXPECT_EQ(gold->text(), "9,000");
  EXPECT_EQ(cash->text(), MoneyFormat::GetCashText(1250, false));
}

// --- the jackpots -------------------------------------------------------------------------

TEST_F(MenuTest, JackpotsStepEveryPointTwoSecondsFromTheirOpeningValues) {
  Data().TotalSpinTimes = 1;
  // Jackpot 3 began 100 s ago: it opens at 100 x 10 + 20 000.
  Data().BigRewardBeginTime3 = TimeUtil::Now().AddSeconds(-100);
  UI_Menu& menu = OpenMenu();
  const JackpotTicker& jackpots = menu.Jackpots();
  // The frame after opening has not reached the first step yet.
  EXPECT_EQ(jackpots.Value(2), 21000);
  EXPECT_EQ(TextAt(menu, "Top2/Reward3/Num"), MoneyFormat::GetCashText(21000, false));
  const int first = jackpots.Value(0);
  EXPECT_GE(first, 1000000);

  // With the frame OpenMenu ran, these make 12 frames, exactly one step. Jackpot 3 gains 2 with
  // it, which matches 10 a second.
  Frames(11);  // 0.2 s after opening
  EXPECT_EQ(jackpots.Value(2), 21002);
  // The first jackpot's step varies, so the test holds it to the range of 40 to 100 rather than to
  // one number.
  const int grown = jackpots.Value(0) - first;
  EXPECT_GE(grown, 40);
  EXPECT_LE(grown, 100);
  // Sixty frames are five more steps, 5 x 2 = 10 on top of 21002.
  Seconds(1.f);
  EXPECT_EQ(jackpots.Value(2), 21012);
  EXPECT_EQ(TextAt(menu, "Top2/Reward3/Num"), MoneyFormat::GetCashText(21012, false));
}

TEST_F(MenuTest, AJackpotWonWithinThirtySecondsIsAnnouncedAnOlderOneResetsSilently) {
  struct Case {
    int jackpot;
    int secondsPastEnd;
    int sign;  // of the notice; 0: none
  };
  // The limit is exclusive: 29 s past the end is still announced, 30 s is not. The first jackpot
  // announces a positive amount, the second a negative one, and the third none even when it ends
  // on time.
  const Case cases[] = {
      {0, 0, +1}, {0, 29, +1}, {0, 30, 0}, {1, 0, -1}, {1, 45, 0}, {2, 0, 0},
  };
  for (const Case& c : cases) {
    GameData& data = Data();
    JackpotTicker ticker;
    ticker.Start(data);
    const int end = ticker.EndTime(c.jackpot);
    EXPECT_GE(end, JackpotTicker::MinTime(c.jackpot));
    EXPECT_LE(end, JackpotTicker::MaxTime(c.jackpot));
    engine::DateTime& begin = c.jackpot == 0   ? data.BigRewardBeginTime1
                              : c.jackpot == 1 ? data.BigRewardBeginTime2
                                               : data.BigRewardBeginTime3;
    // Moves the start back instead of advancing the clock. If the period were 600 s and the case
    // 29, the jackpot would have begun 629 s ago, and the next step finds it over.
    begin = TimeUtil::Now().AddSeconds(-(end + c.secondsPastEnd));
    std::vector<int> notices;
    const int before = ticker.Value(c.jackpot);
    const int shown = ticker.Step(c.jackpot, data, [&](int amount) { notices.push_back(amount); });
    // Announced or not, a finished period returns to the base value and begins again at the
    // present moment.
    EXPECT_EQ(shown, JackpotTicker::BaseValue(c.jackpot)) << c.jackpot << " +" << c.secondsPastEnd;
    EXPECT_EQ(TimeUtil::SecondsSince(begin), 0);
    if (c.sign == 0) {
      EXPECT_TRUE(notices.empty()) << c.jackpot << " +" << c.secondsPastEnd;
    } else {
      ASSERT_EQ(notices.size(), 1u) << c.jackpot << " +" << c.secondsPastEnd;
      // The announced amount is the value it reached with this step.
      EXPECT_GT(std::abs(notices[0]), before);
      // The sign tells the two announced jackpots apart; the size is compared without it above.
      EXPECT_EQ(notices[0] > 0, c.sign > 0);
    }
  }
}

TEST_F(MenuTest, AClockSetBackWhileTheScreenShowsStartsEachJackpotsPeriodAgain) {
  // The most one step can add, per jackpot.
  const int mostPerStep[JackpotTicker::COUNT] = {100, 60, 2};
  for (int n = 0; n < JackpotTicker::COUNT; ++n) {
    GameData& data = Data();
    JackpotTicker ticker;
    ticker.Start(data);
    // Ten seconds of growth first, so the return to the base value below is a real change.
    engine_.virtualClock()->Advance(10);
    ticker.Step(n, data, {});
    // A year back, as a phone whose clock is corrected.
    engine_.virtualClock()->Set(TimeUtil::Now().AddDays(-365));
    std::vector<int> notices;
    // After the clock moves back, the stored start lies a year ahead. The step must answer with
    // the base value and move the start to the new present, or the period would not end for a
    // year.
    EXPECT_EQ(ticker.Step(n, data, [&](int amount) { notices.push_back(amount); }), JackpotTicker::BaseValue(n))
        << n;
    const engine::DateTime& begin = n == 0   ? data.BigRewardBeginTime1
                                    : n == 1 ? data.BigRewardBeginTime2
                                             : data.BigRewardBeginTime3;
    EXPECT_EQ(begin, TimeUtil::Now()) << n;
    // Two longest periods of play: each is won in time, so the value never
    // runs past what one period can reach.
    const int ceiling = JackpotTicker::BaseValue(n) + (JackpotTicker::MaxTime(n) + 1) * 5 * mostPerStep[n];
    int highest = 0;
    // Five steps a second over twice the longest period, so at least one period ends within the
    // loop whatever length was drawn.
    const int steps = 2 * JackpotTicker::MaxTime(n) * 5;
    for (int i = 0; i < steps; ++i) {
      // The clock moves before each step, because the ticker judges a period by the clock and not
      // by the number of calls.
      engine_.virtualClock()->Advance(JackpotTicker::STEP_INTERVAL);
      highest = std::max(highest, ticker.Step(n, data, [&](int amount) { notices.push_back(amount); }));
    }
    EXPECT_LE(highest, ceiling) << n;
    EXPECT_GE(highest, JackpotTicker::BaseValue(n)) << n;
    // Each period ends in its own time, so it is announced like any other win.
    if (n < 2) {
      EXPECT_FALSE(notices.empty()) << n;
    }
  }
}

TEST_F(MenuTest, NoticesArrivingTogetherScrollOneAfterTheOther) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu();
  // The screen hands out its board as const; the cast lets the test put notices in directly,
  // without waiting for a jackpot to be won.
  NoticeBoard& board = const_cast<NoticeBoard&>(menu.Notices());
  // The sign picks the text: a positive amount uses the GRAND line, a negative one the MAJOR line
  // with the minus dropped.
  board.Show(123456);
  board.Show(-500);
  EXPECT_TRUE(ActiveAt(menu, "Notice"));
  // The notice on show is not counted, so two calls leave one in the queue.
  EXPECT_EQ(board.QueuedCount(), 1u);
  const std::string first = TextAt(menu, "Notice/Text");
  EXPECT_NE(first.find("won GRAND " + MoneyFormat::GetCashText(123456, false)), std::string::npos) << first;
  // The board opens from a height of zero, so it is active before it can be seen.
  EXPECT_FLOAT_EQ(At(menu, "Notice")->transform().localScale().y, 0);

  Seconds(4.f);  // opened, half-way across
  EXPECT_FLOAT_EQ(At(menu, "Notice")->transform().localScale().y, 1);
  // The text passes the middle about now; the wide tolerance allows for the time the board takes
  // to open.
  EXPECT_NEAR(At(menu, "Notice/Text")->transform().localPosition().x, 0, 90);

  Seconds(4.4f);  // the first has closed and the second taken its place
  EXPECT_TRUE(ActiveAt(menu, "Notice"));
  EXPECT_EQ(board.QueuedCount(), 0u);
  EXPECT_NE(TextAt(menu, "Notice/Text").find("won MAJOR " + MoneyFormat::GetCashText(500, false)), std::string::npos);

  // The same 8.4 s as the first notice was given, after which the queue is empty and the board
  // hides.
  Seconds(8.4f);
  EXPECT_FALSE(ActiveAt(menu, "Notice"));
}

// --- gauges and the reward games --------------------------------------------------------

TEST_F(MenuTest, FullGaugesOpenTheirGameAndEmpty) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu();
  // One capture covers the whole test, so each check that a game has not opened must come before
  // the step that opens it.
  LogCapture cap;

  // The event tells the screen to read the data again, so the value is set first. Two keys light
  // two slots; the third completes the gauge and opens the game.
  Data().Key = 2;
  EventBus::Instance().PublishNew<KeyChangedEvent>();
  EXPECT_TRUE(ActiveAt(menu, "Top2/KeyBtn/KeyBg2/Key"));
  EXPECT_FALSE(ActiveAt(menu, "Top2/KeyBtn/KeyBg3/Key"));
  EXPECT_FALSE(AskedToOpen(cap, "UI_DrawBox"));
  Data().Key = 3;
  EventBus::Instance().PublishNew<KeyChangedEvent>();
  EXPECT_TRUE(ActiveAt(menu, "Top2/KeyBtn/KeyBg3/Key"));
  EXPECT_TRUE(AskedToOpen(cap, "UI_DrawBox"));

  Data().WheelDiamond = 10;
  EventBus::Instance().PublishNew<DiamondChangedEvent>();
  EXPECT_TRUE(ActiveAt(menu, "Slot/Diamonds/Diamond10/Icon"));
  EXPECT_FALSE(ActiveAt(menu, "Slot/Diamonds/Diamond11/Icon"));
  EXPECT_FALSE(AskedToOpen(cap, "UI_Wheel"));
  // Ten diamonds leave the eleventh icon dark. The eleventh opens the wheel and the count returns
  // to 0 at once, which darkens the first icon again.
  Data().WheelDiamond = 11;
  EventBus::Instance().PublishNew<DiamondChangedEvent>();
  EXPECT_TRUE(AskedToOpen(cap, "UI_Wheel"));
  EXPECT_EQ(Data().WheelDiamond, 0);
  EXPECT_FALSE(ActiveAt(menu, "Slot/Diamonds/Diamond1/Icon"));

  auto* gift = At(menu, "Slot/Gift/ProgressBg/Progress")->GetComponent<engine::Image>();
  Data().GiftBoxGem = 40;
  EventBus::Instance().PublishNew<GiftBoxGemChangedEvent>();
  // The gauge is a share of 100, so 40 gems fill 0.4 of it. At 100 the game opens and both the
  // count and the bar go back to zero.
  EXPECT_FLOAT_EQ(gift->fillAmount(), 0.4f);
  Data().GiftBoxGem = 100;
  EventBus::Instance().PublishNew<GiftBoxGemChangedEvent>();
  EXPECT_TRUE(AskedToOpen(cap, "UI_GiftBox"));
  EXPECT_EQ(Data().GiftBoxGem, 0);
  EXPECT_FLOAT_EQ(gift->fillAmount(), 0);
}

TEST_F(MenuTest, PiggyBankGaugeFillsThenWobblesWhileFull) {
  Data().TotalSpinTimes = 1;
  Data().CurPigRewardNum = 9;
  UI_Menu& menu = OpenMenu();
  auto* fill = At(menu, "Bottom/PigBtn/ProgressBg/Progress")->GetComponent<engine::Image>();
  // Nine of the ten rewards fill 0.9 of the bar. While the bank is not full, the bar is shown and
  // the light and the full sign are hidden.
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.9f);
  EXPECT_EQ(TextAt(menu, "Bottom/PigBtn/ProgressBg/Text"), "9/10");
  EXPECT_TRUE(ActiveAt(menu, "Bottom/PigBtn/ProgressBg"));
  EXPECT_FALSE(ActiveAt(menu, "Bottom/PigBtn/Light"));
  EXPECT_FALSE(ActiveAt(menu, "Bottom/PigBtn/Full"));
  EXPECT_FALSE(menu.Pig().IsWobbling());

  Data().CurPigRewardNum = 10;
  EventBus::Instance().PublishNew<PigProgressChangedEvent>();
  EXPECT_FALSE(ActiveAt(menu, "Bottom/PigBtn/ProgressBg"));
  EXPECT_TRUE(ActiveAt(menu, "Bottom/PigBtn/Light"));
  EXPECT_TRUE(ActiveAt(menu, "Bottom/PigBtn/Full"));
  EXPECT_TRUE(menu.Pig().IsWobbling());
  engine::RectTransform& pig = At(menu, "Bottom/PigBtn/Icon")->transform();
  Seconds(0.9f);  // the pause before each wobble
  EXPECT_FLOAT_EQ(pig.localEulerAngles().z, 0);
  // At 1.1 s the first wobble is under way, so the pause before it ends between 0.9 s and this
  // point.
  Seconds(0.2f);
  EXPECT_NE(pig.localEulerAngles().z, 0);
  Seconds(0.6f);  // the wobble ended and the next one waits
  EXPECT_TRUE(menu.Pig().IsWobbling());

  // Emptied: the wobble stops and the pig stands upright.
  Data().CurPigRewardNum = 0;
  EventBus::Instance().PublishNew<PigProgressChangedEvent>();
  EXPECT_FALSE(menu.Pig().IsWobbling());
  EXPECT_FLOAT_EQ(pig.localEulerAngles().z, 0);
  EXPECT_TRUE(ActiveAt(menu, "Bottom/PigBtn/ProgressBg"));
}

TEST_F(MenuTest, APiggyBankEmptiedWithoutNoticeStopsWobblingAfterTheWobble) {
  Data().TotalSpinTimes = 1;
  Data().CurPigRewardNum = 10;
  UI_Menu& menu = OpenMenu();
  ASSERT_TRUE(menu.Pig().IsWobbling());
  Seconds(2.f);  // wobbles go on while the bank stays full
  EXPECT_TRUE(menu.Pig().IsWobbling());
  Data().CurPigRewardNum = 0;  // no event: the gauge reads the bank after each wobble
  // The test above saw a pause and its wobble finish within 1.7 s, so this wait gives the gauge a
  // chance to read the emptied bank.
  Seconds(1.7f);
  EXPECT_FALSE(menu.Pig().IsWobbling());
  EXPECT_FLOAT_EQ(At(menu, "Bottom/PigBtn/Icon")->transform().localEulerAngles().z, 0);
  EXPECT_TRUE(ActiveAt(menu, "Bottom/PigBtn/ProgressBg"));
}

TEST_F(MenuTest, LastSpinPanelShowsOnlyWhatTheSpinPaid) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu(true);
  for (const char* row : {"Gold", "Cash", "Amazon"})
    EXPECT_FALSE(ActiveAt(menu, std::string("Bottom/RewardPanel/") + row + "/Num")) << row;
  // The values are gold, Amazon and cash, in that order: 1500 and 30 show their rows, and the 0 in
  // the middle keeps the Amazon row hidden.
  EventBus::Instance().Publish(SlotRewardEvent{1500, 0, 30});
  EXPECT_TRUE(ActiveAt(menu, "Bottom/RewardPanel/Gold/Num"));
  EXPECT_EQ(TextAt(menu, "Bottom/RewardPanel/Gold/Num"), "1,500");
  EXPECT_TRUE(ActiveAt(menu, "Bottom/RewardPanel/Cash/Num"));
  EXPECT_EQ(TextAt(menu, "Bottom/RewardPanel/Cash/Num"), MoneyFormat::GetCashText(30, false));
  EXPECT_FALSE(ActiveAt(menu, "Bottom/RewardPanel/Amazon/Num"));
}

// --- the spin hint ------------------------------------------------------------------------

TEST_F(MenuTest, BeforeTheFirstSpinTheHintIsTheSpinGuide) {
  // Opened as a player who has already spun, so that opening does not ask for the guide itself.
  // The count then drops to 0, and the request published below is the one under test.
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu();
  Data().TotalSpinTimes = 0;
  LogCapture cap;
  EventBus::Instance().Publish(GuideRequestEvent{GuideKind::Slot});
  EXPECT_TRUE(AskedToOpen(cap, "UI_Guide"));
  EXPECT_FALSE(ActiveAt(menu, "Bottom/SpinBtn/hand"));
}

TEST_F(MenuTest, HandShowsThreeSecondsAfterTheReelsRestAndGoesWithTheNextSpin) {
  Data().TotalSpinTimes = 1;
  Data().Token = 10;
  UI_Menu& menu = OpenMenu();
  // Three seconds of rest bring the hand up; the extra 0.2 s keeps the check clear of the exact
  // limit.
  Seconds(3.2f);
  EXPECT_TRUE(ActiveAt(menu, "Bottom/SpinBtn/hand"));  // idle since opening

  Click(menu, "Bottom/SpinBtn");
  EXPECT_FALSE(ActiveAt(menu, "Bottom/SpinBtn/hand"));
  ASSERT_TRUE(menu.Slot()->IsSpinning());
  // Counted from the last reel's rest, not from the end of the crediting and settling after it.
  int frames = 0;
  // Reel times vary, so the test waits for the machine's own flag, for at most 1,800 frames or 30
  // s. The assertion after the loop then fails instead of the test hanging.
  while (!menu.Slot()->fullRotated && frames < 60 * 30) {
    Frames(1);
    ++frames;
  }
  ASSERT_TRUE(menu.Slot()->fullRotated);
  // 2.8 s and then 3.2 s after the reels rest enclose the 3 s delay from both sides.
  Seconds(2.8f);
  EXPECT_FALSE(ActiveAt(menu, "Bottom/SpinBtn/hand"));
  Seconds(0.4f);
  EXPECT_TRUE(ActiveAt(menu, "Bottom/SpinBtn/hand"));
}

// --- editions --------------------------------------------------------------------------------

TEST_F(MenuTest, PackAHidesTheCashFeaturesAndItsBalancesDoNothing) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu(false);
  EXPECT_FALSE(ActiveAt(menu, "Top/Panel/Amazon"));
  EXPECT_FALSE(ActiveAt(menu, "Top/Panel/Gold/arrow"));
  EXPECT_FALSE(ActiveAt(menu, "Top/Panel/Cash/arrow"));
  EXPECT_FALSE(ActiveAt(menu, "Top2/CashOutBtn"));
  // The shop button takes the hidden cash-out button's place, and the next check expects the same
  // of the FbBtn and GiveawaysBtn pair. A hidden object keeps its position, so the two can still
  // be compared.
  EXPECT_EQ(At(menu, "Top2/ShopBtn")->transform().localPosition(),
            At(menu, "Top2/CashOutBtn")->transform().localPosition());
  EXPECT_EQ(At(menu, "Top2/FbBtn")->transform().localPosition(),
            At(menu, "Top2/GiveawaysBtn")->transform().localPosition());
  // An Amazon reward of 50 is sent although this edition has no such balance; its row must stay
  // hidden.
  EventBus::Instance().Publish(SlotRewardEvent{0, 50, 0});
  EXPECT_FALSE(ActiveAt(menu, "Bottom/RewardPanel/Amazon/Num"));

  LogCapture cap;
  Click(menu, "Top/Panel/Gold");
  Click(menu, "Top/Panel/Cash");
  // An attempt to open an unregistered window would log that its type was not found, so the
  // absence of that message shows that the clicks asked for none.
  EXPECT_FALSE(cap.Contains("未找到类型"));
}

TEST_F(MenuTest, PackBBalancesOpenTheirCashOutWindows) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu(true);
  EXPECT_TRUE(ActiveAt(menu, "Top/Panel/Amazon"));
  EXPECT_TRUE(ActiveAt(menu, "Top/Panel/Gold/arrow"));
  // The three windows have different names, so one capture can serve all three clicks.
  LogCapture cap;
  Click(menu, "Top/Panel/Gold");
  Click(menu, "Top/Panel/Cash");
  Click(menu, "Top/Panel/Amazon");
  EXPECT_TRUE(AskedToOpen(cap, "UI_GoldCashOut"));
  EXPECT_TRUE(AskedToOpen(cap, "UI_CashCashOut"));
  EXPECT_TRUE(AskedToOpen(cap, "UI_NewPlayerAmazonTask"));
}

// --- closing ------------------------------------------------------------------------------

TEST_F(MenuTest, ClosingDropsEverySubscriptionAndTimer) {
  Data().TotalSpinTimes = 1;
  UI_Menu& menu = OpenMenu(true);
  auto* jackpot = At(menu, "Top2/Reward1/Num")->GetComponent<engine::Text>();
  auto* countdown = At(menu, "Bottom/TokenBg/Add/Time")->GetComponent<engine::Text>();
  // Timers are looked up by the object they belong to: the jackpot by its text, the balloon by the
  // screen. Finding them here first gives the null checks after closing their meaning.
  ASSERT_NE(TimerManager::Instance().Find(jackpot), nullptr);
  ASSERT_NE(TimerManager::Instance().Find(&menu), nullptr);  // the gift balloon, pack B
  menu.CloseNow();
  EXPECT_EQ(TimerManager::Instance().Find(jackpot), nullptr);
  EXPECT_EQ(TimerManager::Instance().Find(countdown), nullptr);
  EXPECT_EQ(TimerManager::Instance().Find(&menu), nullptr);
  // Taken after closing, so the comparison shows whether the closed screen still reacts when gold
  // becomes 777 and the event goes out.
  const std::string before = TextAt(menu, "Top/Panel/Gold/num");
  Data().Gold = 777;
  EventBus::Instance().PublishNew<GoldChangedEvent>();
  EXPECT_EQ(TextAt(menu, "Top/Panel/Gold/num"), before);
}

}  // namespace
