// The spin cycle end to end on the shipped machine and tables, with a seeded
// generator: what spins 1, 5 and 10 show and open, the five-cash script of
// pack B, the first eleven spins' story, the big-win gate and the timing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "ReelFixture.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "data/SheetDirectoryLoader.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "engine/ui/Image.h"
#include "player/GameData.h"
#include "player/IRewardFlight.h"
#include "slot/ISpinTracker.h"
#include "slot/SlotController.h"
#include "slot/SlotSymbolAnim.h"
#include "slot/SpinOutcome.h"
#include "slot/WinShowComponents.h"
#include "slot/UI_BigWin.h"

namespace {

using slot_testing::SlotTest;

// Plays whole spins on the SlotMachine template with the shipped sheets and checks what they leave
// on the tiles, in the player's data and in the calls to other systems. The recorders stand in for
// the tracker, the windows and the reward flight and keep what they are handed in lists that a
// test reads once the spin has settled. StartMachine has to run before anything that touches the
// controller, and a change of tables has to come before it. The lists and the player's data carry
// over from spin to spin within a test, so a loop that counts per spin clears the list first.
class RecordingTracker : public ISpinTracker {
 public:
  void TrackEverySpin(int totalSpinTimes) override { everySpin.push_back(totalSpinTimes); }
  void TrackStageEnd() override { ++stageEnds; }
  std::vector<int> everySpin;
  int stageEnds = 0;
};

// Opening a window here only adds a record; it does not change what IsPopupOrMainWindowOpen
// answers. A test that wants the controller to see an open window sets windowOpen itself.
class RecordingWindows : public ISlotWindows {
 public:
  struct Opened {
    std::string className;
    UIMessagePtr message;
    bool queue = false;
  };
  void Open(const std::string& className, UIMessagePtr message, bool queue) override {
    // The record takes the message over, so pointers handed out by Messages must not be used after
    // `opened` is cleared.
    opened.push_back({className, std::move(message), queue});
  }
  bool IsPopupOrMainWindowOpen() const override { return windowOpen; }
  // Goes through Open so that a rating request is counted like a window, with a null message.
  void ShowRateIfNotReviewed() override { Open("UI_Rate", nullptr, true); }

  // Gives one pointer per opening of that class, in order. An opening without a message, or with
  // one of another type, yields null and is not dropped, so the size is still the number of
  // openings; check a pointer before reading through it.
  template <class Args>
  std::vector<const Args*> Messages(const std::string& className) const {
    std::vector<const Args*> found;
    for (const Opened& o : opened)
      if (o.className == className) found.push_back(dynamic_cast<const Args*>(o.message.get()));
    return found;
  }
  std::vector<Opened> opened;
  bool windowOpen = false;
};

class RecordingFlight : public IRewardFlight {
 public:
  struct Flight {
    RewardType type;
    int count;
    engine::Vec3 start;
  };
  void FlyReward(RewardType reward, int count, engine::Vec3 start) override { flights.push_back({reward, count, start}); }
  // Adds up the flights since the list was last cleared, and gives 0 when none of that type flew.
  int Total(RewardType type) const {
    int total = 0;
    for (const Flight& f : flights)
      if (f.type == type) total += f.count;
    return total;
  }
  std::vector<Flight> flights;
};

std::filesystem::path ShippedSheets() { return std::filesystem::path(SLOTS_TEST_SOURCE_DIR) / "assets" / "sheets"; }

class SlotControllerTest : public SlotTest {
 protected:
  // Loads the sheets with the strips as shipped. A test that needs its own strips calls
  // UseShippedTables again before StartMachine.
  SlotControllerTest() { UseShippedTables({}); }

  // The two singletons hold plain pointers to members of this fixture and outlive it, so both are
  // detached before the members go.
  ~SlotControllerTest() override {
    PlayerDataManager::Instance().SetRewardFlight(nullptr);
    GameUtil::SetDataManager(nullptr);
  }

  // The shipped sheets; a non-empty `strips` replaces the reel strips.
  void UseShippedTables(const std::string& strips) {
    // The assignment to mShipped below destroys the previous manager, so GameUtil must let go of
    // it first.
    GameUtil::SetDataManager(nullptr);
    auto shipped = SheetDirectoryLoader(ShippedSheets());
    // Answers one sheet name with the given text and passes the other names on to the directory
    // loader. Both captures are copies, so the function can outlive this call.
    mShipped = std::make_unique<EEDataManager>([shipped, strips](const std::string& sheet) -> std::optional<std::string> {
      if (!strips.empty() && sheet == "Gameplay_SlotGroups_Sheet") return strips;
      return shipped(sheet);
    });
    engine::LogCapture quiet;
    mShipped->Load();
    // Handed out only after Load, so no reader meets a manager without its tables.
    GameUtil::SetDataManager(mShipped.get());
  }

  // The shipped machine with its controller, started (tiles built), and a new player.
  SlotController& StartMachine(bool packB) {
    // Chosen before the player's data is loaded and the machine is built, so both happen under the
    // right pack.
    SetPackB(packB);
    PlayerDataManager::Instance().LoadData();
    PlayerDataManager::Instance().SetRewardFlight(&mFlight);
    auto shipped = engine_.assets().LoadTemplate("SlotMachine");
    EXPECT_TRUE(shipped);
    // The edits below work on a copy; the template in the asset store keeps its pictures and
    // icons.
    engine::Template machine{shipped->name, shipped->root};
    DropPictures(machine.root);
    for (auto& component : machine.root["components"])
      if (component["type"] == "SlotController") {
        // The icons are set from TestIcons after instantiation instead.
        component.erase("slotIcons");
        if (!mFlashMaterialName.empty()) component["flashMaterial"] = mFlashMaterialName;
      }
    mMachine = engine_.assets().Instantiate(machine, nullptr);
    EXPECT_TRUE(mMachine);
    mController = mMachine->GetComponent<SlotController>();
    EXPECT_TRUE(mController);
    // Icons, tracker and windows are in place before the RunFrame below, the machine's first
    // frame, in which the controller starts and the tiles are built.
    mController->slotIcons = slot_testing::TestIcons();
    mController->SetSpinTracker(&mTracker);
    mController->SetWindows(&mWindows);
    // Keeps a copy of each event. The tests rely on one event per spin: 1 after the first spin, 11
    // after eleven.
    EventBus::Instance().Subscribe<SlotRewardEvent>(mController, [this](const SlotRewardEvent& e) { mRewards.push_back(e); });
    engine_.RunFrame(kFrame);
    return *mController;
  }

  // For use after StartMachine, which loads the data. It returns a reference, so a test can write
  // fields such as TotalSpinTimes directly to set up a later spin.
  GameData& Data() { return *PlayerDataManager::Instance().Data(); }

  // The material the reel frame "LightBg" carries now.
  std::shared_ptr<const engine::Material> LightMaterial() {
    engine::GameObject* light = mMachine->Find("LightBg");
    engine::Image* image = light ? light->GetComponent<engine::Image>() : nullptr;
    EXPECT_TRUE(image) << "the machine's frame is an image";
    // Null stands for a plain frame. A missing object or image also ends here as null, but the
    // expectation above has then already failed.
    return image ? image->material() : nullptr;
  }

  // Raises the counter as the main screen does, spins, and runs until the spin has settled.
  void Spin() {
    // The spin's number is the counter after this step, so a test that wants spin 5 stores 4 and
    // calls Spin.
    ++Data().TotalSpinTimes;
    mController->StartSpin();
    // A spin needs about 3.55 s for the reels, up to 0.2 s until the rest is noticed and 0.5 s to
    // settle, some 4.25 s in all, which the 6 s limit covers. A timeout leaves only this method;
    // the calling test goes on.
    ASSERT_TRUE(RunUntil([this] { return !mController->IsSpinning(); }, 6.f)) << "spin " << Data().TotalSpinTimes;
  }

  // The tiles in the cells now, reel by reel, top first.
  std::vector<SlotSymbol*> Cells(int reel) {
    // Reels count from 1 and rows from 0, so Cells(2)[1] is the middle tile of the second reel.
    // Fetch the tiles again after a spin, since other tiles may then be in the cells.
    std::vector<SlotSymbol*> cells;
    for (int row = 0; row < 3; ++row) cells.push_back(Reel(reel).CellSymbol(row));
    return cells;
  }

  // Looks at the 15 cells only, five reels of three; a decorated tile outside them does not count.
  int CountDecorations(RewardType type) {
    int n = 0;
    for (int reel = 1; reel <= 5; ++reel)
      for (SlotSymbol* tile : Cells(reel)) n += tile->RewardType == type;
    return n;
  }

  // A tile shared by two winning lines appears once. The pointers are the same ones Cells returns,
  // so the two can be compared directly.
  std::set<SlotSymbol*> WinningTiles() {
    std::set<SlotSymbol*> tiles;
    for (LineBehavior* line : mController->GetWinController()->WinningLines())
      for (const auto& tile : *line->win->symbols) tiles.insert(tile.Get());
    return tiles;
  }

  // Removes the pictures from an object and, by recursion, from its whole subtree, changing the
  // JSON in place. An object without components or children is simply passed over, which also ends
  // the recursion.
  static void DropPictures(nlohmann::json& object) {
    if (auto it = object.find("components"); it != object.end())
      for (auto& component : *it) component.erase("sprite");
    if (auto it = object.find("children"); it != object.end())
      for (auto& child : *it) DropPictures(child);
  }

  // Owned here, while GameUtil has only a plain pointer to it.
  std::unique_ptr<EEDataManager> mShipped;
  std::string mFlashMaterialName;  // replaces the template's when set
  SlotController* mController = nullptr;
  // The recorders are passed on by address, so they are members and not locals of StartMachine.
  RecordingTracker mTracker;
  RecordingWindows mWindows;
  RecordingFlight mFlight;
  // No test clears this list, so its size counts the events since StartMachine.
  std::vector<SlotRewardEvent> mRewards;
};

// A newly loaded player has a counter of 0, so a single Spin plays spin 1. The script puts cash in
// the middle cell of each reel, which makes exactly one winning line of five.
TEST_F(SlotControllerTest, FirstSpinIsTheScriptedSuperWin) {
  StartMachine(true);
  const int goldBefore = Data().Gold;
  Spin();

  for (int reel = 1; reel <= 5; ++reel) {
    const std::vector<SlotSymbol*> cells = Cells(reel);
    EXPECT_EQ(cells[0]->RewardType, RewardType::Empty) << "reel " << reel;
    EXPECT_EQ(cells[1]->RewardType, RewardType::Cash) << "reel " << reel;
    EXPECT_EQ(cells[2]->RewardType, RewardType::Empty) << "reel " << reel;
  }
  const auto winners = mController->GetWinController()->WinningLines();
  ASSERT_EQ(winners.size(), 1u);
  EXPECT_EQ(winners[0], LinesController::Instance()->FirstLine());
  EXPECT_EQ(winners[0]->win->Count(), 5u);

  const auto bigWins = mWindows.Messages<BigWinArgs>("UI_BigWin");
  ASSERT_EQ(bigWins.size(), 1u);
  ASSERT_TRUE(bigWins[0]);
  EXPECT_EQ(bigWins[0]->Type, 3);
  EXPECT_EQ(bigWins[0]->RewardType, RewardType::Cash);
  // The amount may vary, so it is held to a band of 1000 on either side of 40000.
  EXPECT_GE(bigWins[0]->RewardNum, 39000);
  EXPECT_LE(bigWins[0]->RewardNum, 41000);

  // No gold and no direct cash: the big-win window pays.
  EXPECT_EQ(Data().Gold, goldBefore);
  EXPECT_EQ(mFlight.Total(RewardType::Gold), 0);
  EXPECT_EQ(mFlight.Total(RewardType::Cash), 0);
  ASSERT_EQ(mRewards.size(), 1u);
  EXPECT_EQ(mRewards[0].Gold, 0);
  // The event reports the same cash as the window's message, although none of it flew.
  EXPECT_EQ(mRewards[0].Cash, bigWins[0]->RewardNum);
  EXPECT_TRUE(mWindows.Messages<FiveCashArgs>("UI_FiveCash").empty());
}

TEST_F(SlotControllerTest, SpinsFiveAndTenAreTheScriptedMegaWins) {
  StartMachine(true);
  for (int spin : {5, 10}) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    mWindows.opened.clear();
    // Jumps straight to the spin under test: 4 becomes 5 inside Spin. The script must therefore
    // depend on the spin's number and not on the spins played before it.
    Data().TotalSpinTimes = spin - 1;
    Spin();
    // Reels 1 to 3 from the left carry cash: the very tiles the scripted win frames.
    for (int reel = 1; reel <= 5; ++reel) {
      const std::vector<SlotSymbol*> cells = Cells(reel);
      const bool cash = reel <= 3;
      EXPECT_EQ(cells[1]->RewardType, cash ? RewardType::Cash : RewardType::Empty) << "reel " << reel;
      EXPECT_EQ(cells[0]->RewardType, RewardType::Empty);
      EXPECT_EQ(cells[2]->RewardType, RewardType::Empty);
    }
    const auto winners = mController->GetWinController()->WinningLines();
    ASSERT_EQ(winners.size(), 1u);
    ASSERT_EQ(winners[0]->win->Count(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      // Compares tile pointers, not symbol ids: the win's first symbol must be the very object in
      // the middle cell of reel 1, and so on to reel 3.
      EXPECT_EQ(winners[0]->win->Symbol(k), Cells(static_cast<int>(k) + 1)[1]);
      EXPECT_EQ(winners[0]->win->Symbol(k)->RewardType, RewardType::Cash);
    }
    const auto bigWins = mWindows.Messages<BigWinArgs>("UI_BigWin");
    ASSERT_EQ(bigWins.size(), 1u);
    EXPECT_EQ(bigWins[0]->Type, 2);
    EXPECT_EQ(bigWins[0]->RewardType, RewardType::Cash);
    EXPECT_GE(bigWins[0]->RewardNum, 7000);
    EXPECT_LE(bigWins[0]->RewardNum, 9000);
    EXPECT_EQ(mFlight.Total(RewardType::Cash), 0);
  }
}

// The spins are played in order from 1, because each five-cash spin sets the number of the next
// one in NextFiveCash.
TEST_F(SlotControllerTest, PackBFiveCashSpinsFollowTheScript) {
  StartMachine(true);
  std::vector<int> fiveCashSpins;
  int expectedNext = 3;
  for (int spin = 1; spin <= 16; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    mWindows.opened.clear();
    mFlight.flights.clear();
    // Read before Spin, which may move it on.
    const int nextBefore = Data().NextFiveCash;
    Spin();
    if (spin == nextBefore) {
      EXPECT_NE(Data().NextFiveCash, nextBefore) << "a five-cash spin moves the counter on";
      // After the loop this holds the number the last due spin set, which the final check needs.
      expectedNext = Data().NextFiveCash;
    }
    const auto fiveCash = mWindows.Messages<FiveCashArgs>("UI_FiveCash");
    if (fiveCash.empty()) continue;
    fiveCashSpins.push_back(spin);
    ASSERT_EQ(fiveCash.size(), 1u);
    // Exactly five cash tiles are in view. With reel 1 barred, they share four reels, so at least
    // one reel shows two or more.
    EXPECT_EQ(CountDecorations(RewardType::Cash), 5);
    const std::set<SlotSymbol*> winners = WinningTiles();
    for (int reel = 1; reel <= 5; ++reel)
      for (SlotSymbol* tile : Cells(reel)) {
        if (tile->RewardType != RewardType::Cash) continue;
        EXPECT_NE(reel, 1) << "no cash on the first reel";
        EXPECT_FALSE(winners.count(tile)) << "no cash on a winning tile";
      }
    // The first three amounts lie in a fixed band; later ones have only the lower limit
    // FIVE_CASH_MIN.
    if (spin == 3 || spin == 6 || spin == 8) {
      EXPECT_GE(fiveCash[0]->RewardCash, 2200);
      EXPECT_LE(fiveCash[0]->RewardCash, 2600);
    } else {
      EXPECT_GE(fiveCash[0]->RewardCash, SlotController::FIVE_CASH_MIN) << "lifted before the first cash-out";
    }
    // The window pays five-cash spins; nothing flies as cash.
    EXPECT_EQ(mFlight.Total(RewardType::Cash), 0);
  }
  // An assertion, because the lines below index up to the fourth element.
  ASSERT_GE(fiveCashSpins.size(), 4u);
  EXPECT_EQ(fiveCashSpins[0], 3);
  EXPECT_EQ(fiveCashSpins[1], 6);
  EXPECT_EQ(fiveCashSpins[2], 8);
  // The fourth comes five or six spins after the eighth.
  EXPECT_TRUE(fiveCashSpins[3] == 13 || fiveCashSpins[3] == 14) << fiveCashSpins[3];
  // From 13 the next is due at 18 at the earliest, beyond the 16 spins played here.
  EXPECT_GE(expectedNext, fiveCashSpins[3] + 5);
}

TEST_F(SlotControllerTest, FirstElevenSpinsOfPackA) {
  StartMachine(false);
  for (int spin = 1; spin <= 11; ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    Spin();
    EXPECT_EQ(CountDecorations(RewardType::Amazon), 0) << "pack A never shows Amazon points";
    // Scripted wins carry cash on the winning tiles, so the rule checked below does not hold for
    // them. The Amazon check stands above this line to cover them as well.
    if (SpinOutcome::IsScriptedSpin(spin)) continue;
    const std::set<SlotSymbol*> winners = WinningTiles();
    for (int reel = 1; reel <= 5; ++reel)
      for (SlotSymbol* tile : Cells(reel))
        if (winners.count(tile)) {
          EXPECT_EQ(tile->RewardType, RewardType::Empty) << "a decoration on a winning tile";
        }
  }
  EXPECT_EQ(Data().WheelDiamond, 11) << "spin 11 fills the wheel gauge";
  EXPECT_EQ(Data().NextFiveCash, 3) << "pack A has no five-cash event";
  // The windows are not cleared between spins in this test, so this speaks for all eleven.
  EXPECT_TRUE(mWindows.Messages<FiveCashArgs>("UI_FiveCash").empty());
  // The gift-box gauge follows about 10 gems a spin through the script.
  EXPECT_GE(Data().GiftBoxGem, 100);

  EXPECT_EQ(mTracker.everySpin, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
  EXPECT_EQ(mTracker.stageEnds, 3) << "spins 3, 6 and 9";
  const auto rate = mWindows.Messages<UIMessage>("UI_Rate");
  EXPECT_EQ(rate.size(), 1u) << "spin 8 asks for a rating";
  EXPECT_EQ(mRewards.size(), 11u);
}

TEST_F(SlotControllerTest, GoldBigWinOpensOnlyFromNextCanBigWin) {
  // Every tile a 10: each line pays a five-run of 25 000 gold.
  std::vector<std::string> strips;
  // One row per reel: its number, a tab, then ten symbols parted by bars.
  for (int reel = 1; reel <= 5; ++reel) strips.push_back(std::to_string(reel) + "\t" + "10|10|10|10|10|10|10|10|10|10");
  // Replaces the tables the constructor loaded, before StartMachine builds the tiles from them.
  UseShippedTables(slot_testing::SlotGroupsSheet(strips));
  engine::LogCapture quiet;  // forced entries ask the strips for symbols they lack
  StartMachine(true);

  struct Case {
    int nextCanBigWin;
    bool opens;
  };
  const int spin = 30;
  // The spin is 30 in each case. At -1 the gate is shut, although 30 is greater; at 31 it is still
  // too early; at 30 and at 3 the number has been reached and the window opens.
  for (const Case& c : {Case{-1, false}, Case{spin + 1, false}, Case{spin, true}, Case{3, true}}) {
    SCOPED_TRACE("NextCanBigWin " + std::to_string(c.nextCanBigWin));
    mWindows.opened.clear();
    mFlight.flights.clear();
    // Winds the counter back to 29, so each case plays spin 30 again.
    Data().TotalSpinTimes = spin - 1;
    Data().NextCanBigWin = c.nextCanBigWin;
    const int goldBefore = Data().Gold;
    Spin();
    const int gold = mController->GetWinController()->TotalWin();
    // Without enough gold the window would stay shut for another reason, and the two closed cases
    // would prove nothing.
    ASSERT_GE(gold, SlotController::BIG_WIN_GOLD);
    const auto bigWins = mWindows.Messages<BigWinArgs>("UI_BigWin");
    if (c.opens) {
      ASSERT_EQ(bigWins.size(), 1u);
      EXPECT_EQ(bigWins[0]->Type, 1);
      EXPECT_EQ(bigWins[0]->RewardNum, gold);
      EXPECT_EQ(bigWins[0]->RewardType, RewardType::Gold);
      // When the window opens, the gold is not added by the spin itself; in the other branch it is
      // booked and flown at once.
      EXPECT_EQ(Data().Gold, goldBefore);
    } else {
      EXPECT_TRUE(bigWins.empty());
      EXPECT_EQ(mFlight.Total(RewardType::Gold), gold) << "the gold flies from the machine";
      EXPECT_EQ(Data().Gold, goldBefore + gold);
    }
  }
}

TEST_F(SlotControllerTest, SpinLocksInputUntilHalfASecondAfterTheLastReelRests) {
  StartMachine(true);
  // Compared by pointer further down, so the frame must carry the same material object that the
  // store returns here.
  const std::shared_ptr<const engine::Material> flash = engine_.assets().LoadMaterial("SlotLightFlash");
  ASSERT_TRUE(flash) << "the shipped machine's idle light";
  // A condition that is never met makes RunUntil run for the whole time. The two calls stop at 2.8
  // s and 3.2 s, on either side of the 3 s mark.
  RunUntil([] { return false; }, 2.8f);
  EXPECT_EQ(LightMaterial(), nullptr) << "not yet: the light waits 3 s";
  RunUntil([] { return false; }, 0.4f);
  EXPECT_EQ(LightMaterial(), flash) << "the idle light comes 3 s after the start";
  EXPECT_TRUE(mController->IsLightFlashing());

  ++Data().TotalSpinTimes;
  mController->StartSpin();
  // Checked before any frame has run: StartSpin itself must take the lock and remove the light.
  EXPECT_TRUE(engine_.input().IsLocked());
  EXPECT_EQ(LightMaterial(), nullptr) << "the spin takes the light off at once";
  int frames = 0;
  // The frame limit ends the loop if the reels never come to rest; the time check below then
  // fails.
  while (!mController->fullRotated && frames < 600) {
    engine_.RunFrame(kFrame);
    ++frames;
  }
  // Reel 5 starts 0.4 s after reel 1 and runs 3 s plus the 0.15 s settle.
  EXPECT_NEAR(frames * kFrame, 3.55f, 2.5f * kFrame);
  EXPECT_TRUE(engine_.input().IsLocked());

  int settle = 0;
  while (engine_.input().IsLocked() && settle < 120) {
    engine_.RunFrame(kFrame);
    ++settle;
  }
  // The routine notices the rest at its next 0.2 s poll, then settles 0.5 s.
  EXPECT_GE(settle * kFrame, 0.5f - kFrame);
  // The longest wait is a poll just missed, 0.2 s, plus the 0.5 s, with two frames to spare.
  EXPECT_LE(settle * kFrame, 0.7f + 2 * kFrame);
  EXPECT_EQ(LightMaterial(), nullptr);
  RunUntil([] { return false; }, 2.8f);
  EXPECT_EQ(LightMaterial(), nullptr) << "the light waits 3 s after the spin too";
  // Stops as soon as a material appears; the next line checks that it is the right one.
  RunUntil([this] { return LightMaterial() != nullptr; }, 0.4f);
  EXPECT_EQ(LightMaterial(), flash);
}

// A machine whose light names no material that exists says so once and
// plays on with a plain frame.
TEST_F(SlotControllerTest, MissingFlashMaterialIsLoggedOnceAndTheMachinePlaysOn) {
  // Must be set before StartMachine, which writes the name into the template copy.
  mFlashMaterialName = "NoSuchLight";
  // Created before the machine, so an error logged while it starts is caught too.
  engine::LogCapture log;
  StartMachine(true);
  // Longer than the 3 s wait, so the light falls due here and once more after the spin. With two
  // occasions to complain, the count of 1 below shows that the second stays silent.
  RunUntil([] { return false; }, 3.5f);
  Spin();
  RunUntil([] { return false; }, 3.5f);
  EXPECT_EQ(LightMaterial(), nullptr);
  EXPECT_FALSE(mController->IsLightFlashing());
  EXPECT_EQ(Data().TotalSpinTimes, 1);
  EXPECT_FALSE(engine_.input().IsLocked()) << "the spin ran to its end";
  const auto& lines = log.Lines();
  // Counts only errors that name both the controller and the material, so other log lines do not
  // disturb the result.
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const engine::LogLine& line) {
                            return line.severity == engine::LogSeverity::Error &&
                                   line.text.find("NoSuchLight") != std::string::npos &&
                                   line.text.find("SlotController") != std::string::npos;
                          }),
            1);
}

TEST_F(SlotControllerTest, WinShowDimsEachLineForThreeSecondsThenLightsAllForTwo) {
  // The first spin of pack B is a scripted win, so the show has a line to present whatever the
  // seed.
  StartMachine(true);
  mWindows.windowOpen = true;  // the big-win window holds the show back
  Spin();
  engine::GameObject* mask = mMachine->Find("Mask");
  ASSERT_TRUE(mask);
  EXPECT_TRUE(mask->activeSelf()) << "a win dims the machine";
  // Eight seconds is longer than one round of the show, 3 s plus 2 s, so a show that ran in spite
  // of the window would have lifted the mask.
  RunUntil([] { return false; }, 8.f);
  EXPECT_TRUE(mask->activeSelf()) << "no show while a window is open";

  mWindows.windowOpen = false;
  // Durations of the mask's phases once the show loops.
  std::vector<std::pair<bool, float>> phases;
  bool state = mask->activeSelf();
  float since = 0;
  // A show that starts at once flips the mask at about 3, 5, 8, 10, 13 and 15 s, so 16 s leave
  // room for the four phases needed.
  for (int frame = 0; frame < static_cast<int>(16.f / kFrame); ++frame) {
    engine_.RunFrame(kFrame);
    since += kFrame;
    if (mask->activeSelf() != state) {
      // A phase is stored when it ends, so the one still running after the last frame is left out.
      phases.push_back({state, since});
      state = mask->activeSelf();
      since = 0;
    }
  }
  // Skip the first phase (it began before the show); then on 3 s, off 2 s, repeating.
  ASSERT_GE(phases.size(), 4u);
  for (size_t i = 1; i < phases.size(); ++i) {
    SCOPED_TRACE("phase " + std::to_string(i));
    EXPECT_NEAR(phases[i].second, phases[i].first ? 3.f : 2.f, 3 * kFrame);
  }

  // The next spin stops the show: the mask goes and stays gone while the reels run.
  ++Data().TotalSpinTimes;
  mController->StartSpin();
  engine_.RunFrame(kFrame);
  // One frame is enough time for the mask to go.
  EXPECT_FALSE(mask->activeSelf());
}

// The show's overlays are kept from one winning spin to the next and used
// again; a spin without a win lets the kept ones go, so the machine at rest
// holds none it does not show.
TEST_F(SlotControllerTest, WinOverlaysLastFromWinToWinAndGoWithASpinWithoutAWin) {
  // Done before the machine is built, so the type is known when the first win asks for overlays.
  RegisterWinShowComponents();  // the overlays' behaviour
  StartMachine(false);
  // Lists the overlays on screen for true and the hidden, kept ones for false. The search includes
  // inactive objects; those already waiting to be destroyed are left out, since they no longer
  // count as kept.
  auto overlays = [&](bool shown) {
    std::vector<SlotSymbolAnim*> found, matching;
    mMachine->GetComponentsInChildren(found, true);
    for (SlotSymbolAnim* anim : found)
      if (!anim->gameObject().IsDestroyPending() && anim->gameObject().activeInHierarchy() == shown)
        matching.push_back(anim);
    return matching;
  };
  // Weak references, because a bare pointer to a destroyed overlay could match a new one built at
  // the same address.
  std::vector<engine::Weak<SlotSymbolAnim>> earlier;
  int losses = 0, reused = 0;
  // Stops once two losses and two reuses have been seen; the draws decide when, with 30 spins as
  // the limit.
  for (int spin = 1; spin <= 30 && (losses < 2 || reused < 2); ++spin) {
    SCOPED_TRACE("spin " + std::to_string(spin));
    Spin();
    const bool won = mController->GetWinController()->AnyWin();
    if (!won) {
      ++losses;
      EXPECT_TRUE(overlays(true).empty());
      EXPECT_TRUE(overlays(false).empty()) << "kept overlays outlived a spin without a win";
      // Overlays do not survive a loss, so a win right after one has nothing to reuse.
      earlier.clear();
      continue;
    }
    const std::vector<SlotSymbolAnim*> shown = overlays(true);
    EXPECT_FALSE(shown.empty()) << "the show puts overlays on the winning tiles";
    for (SlotSymbolAnim* anim : shown)
      if (std::any_of(earlier.begin(), earlier.end(), [&](const auto& old) { return old.Get() == anim; })) {
        ++reused;
        // Counts a spin once, however many of its overlays were there before.
        break;
      }
    earlier.clear();
    // Hidden overlays are remembered as well, since the next win may bring one of them back.
    for (bool visible : {true, false})
      for (SlotSymbolAnim* anim : overlays(visible)) earlier.emplace_back(anim);
  }
  EXPECT_GE(losses, 2);
  EXPECT_GE(reused, 2) << "a win after a win shows overlays it already had";
}

}  // namespace
