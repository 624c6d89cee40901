#pragma once
// The slot machine: builds the reels and the pay table at its start and runs
// the spin cycle that decides and credits every spin.
//
// A spin (StartSpin, called by the main screen after it took a token and
// raised TotalSpinTimes) locks the input, draws the outcome
// (SpinOutcomeDrawer), spins reel i to its stop 0.1 * i s after the first,
// decorates the free tiles (DecorationPlanner) and, once the last reel
// rests, evaluates the lines, credits gold, decorations and gems
// (DecorationCredit), publishes SlotRewardEvent, reports every_spin and
// stage_end, opens UI_BigWin, UI_FiveCash or UI_Rate where the story says
// so and starts the win show. Half a second later the input comes back.
// Starting a spin stops whatever the previous one still runs.
//
// Template (component on the machine's root):
//   {"type": "SlotController", "slotIcons": ["Menu/symbol_1", ...],
//    "tileTemplate": "SlotTile", "overlayTemplate": "SlotWinSymbol",
//    "flashMaterial": "...", "slotTilesCount": 30,
//    "slotGroupsBeh[0]": "Reels/Reel1", ..., "winController": "."}
// and the children "Mask" (the dimming layer) and "LightBg" (the reel frame,
// an Image). While the machine is idle, 3 s after the start or after a spin,
// LightBg carries the material named by "flashMaterial" (the attract light
// running over its bulbs); a spin takes it off at once. A name that finds no
// material is logged once and the frame stays plain.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/RewardType.h"
#include "core/SceneSingleton.h"
#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Sequence.h"
#include "slot/PayLine.h"
#include "slot/SlotIcon.h"
#include "ui/UIOpenRequest.h"

namespace engine {
class AudioSource;
class GameObject;
class Image;
class Material;
}  // namespace engine
class GameData;
class ISpinTracker;
class SlotGroupBehavior;
class WinController;
struct SpinOutcome;

// Message that opens UI_FiveCash.
struct FiveCashArgs : UIMessage {
  int RewardGold = 0;
  int RewardCash = 0;
  int RewardAmazon = 0;
};

// A notification other parts of the game listen to. Listeners are keyed by
// their owner and dropped once the owner is gone.
template <class... Args>
class SpinNotification {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(const engine::Object* owner, Listener listener) {
    mListeners.push_back({engine::Weak<engine::Object>(owner), std::move(listener)});
  }
  void RemoveListener(const engine::Object* owner) {
    std::erase_if(mListeners, [owner](const Entry& e) { return e.owner.Get() == owner; });
  }
  void Invoke(Args... args) {
    std::erase_if(mListeners, [](const Entry& e) { return !e.owner; });
    // A listener may add or remove listeners: call the list as it was.
    const std::vector<Entry> listeners = mListeners;
    for (const Entry& e : listeners)
      if (e.owner) e.listener(args...);
  }
  size_t ListenerCount() const { return mListeners.size(); }

 private:
  struct Entry {
    engine::Weak<engine::Object> owner;
    Listener listener;
  };
  std::vector<Entry> mListeners;
};

// The windows the spin opens and waits for. The window manager by default.
class ISlotWindows {
 public:
  virtual ~ISlotWindows() = default;
  virtual void Open(const std::string& className, UIMessagePtr message, bool queue) = 0;
  // A window is open in the popup layer or the main layer.
  virtual bool IsPopupOrMainWindowOpen() const = 0;
  // UI_Rate (queued) unless the player has already reviewed the game.
  virtual void ShowRateIfNotReviewed() = 0;
};

class SlotController : public SceneSingleton<SlotController> {
 public:
  static constexpr int REEL_COUNT = 5;
  static constexpr float REEL_START_STEP = 0.1f;
  static constexpr float REST_POLL_SECONDS = 0.2f;
  static constexpr float SETTLE_SECONDS = 0.5f;
  static constexpr float IDLE_LIGHT_DELAY = 3.f;
  // A gold win from this much may open UI_BigWin.
  static constexpr int BIG_WIN_GOLD = 10000;
  static constexpr int FIVE_CASH_TILES = 5;
  // Below this a five-cash amount is lifted for players before their first cash-out.
  static constexpr int FIVE_CASH_MIN = 2000;
  static constexpr int RATE_SPIN = 8;
  static constexpr int EVERY_SPIN_REPORTS = 20;
  static constexpr int STAGE_SPINS = 3;

  // The three jackpots the main screen shows and the wheel pays.
  static inline std::array<int, 3> BigRewardNum{};

  std::string_view TypeName() const override { return "SlotController"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // --- set-up points (each optional) ---
  // Null goes back to the event tracker (StatisticsSpinTracker).
  void SetSpinTracker(ISpinTracker* tracker) { mTracker = tracker; }
  // Null goes back to the window manager.
  void SetWindows(ISlotWindows* windows);
  // What the window manager's spin windows run for the rating prompt of spin
  // 8 (the game's prompt asks the review service first). Without one, spin 8
  // asks for no rating.
  static void SetRatePrompt(std::function<void()> prompt);

  // --- operations ---
  void StartSpin();
  void ShowMask(bool show);
  // On: "LightBg" gets the flash material after 3 s; off: cancels that and
  // takes the material off.
  void SetIdleLight(bool on);
  // "LightBg" carries the flash material now.
  bool IsLightFlashing() const;
  bool IsSpinning() const { return mSpin.IsRunning(); }

  std::vector<SlotGroupBehavior*> Reels() const;
  WinController* GetWinController() const;

  // --- fields set in the scene ---
  engine::Weak<WinController> winController;
  std::vector<std::string> slotIconAddresses;
  std::vector<SlotIcon> slotIcons;
  std::vector<PayLine> payTable;
  std::vector<PayLine> payTableFull;
  std::string tileTemplate = "SlotTile";
  std::string overlayTemplate = "SlotWinSymbol";
  std::array<engine::Weak<SlotGroupBehavior>, REEL_COUNT> slotGroupsBeh;
  bool fullRotated = true;
  int slotTilesCount = 30;
  engine::Weak<engine::GameObject> Mask;
  // The idle light of "LightBg"; set by hand or found at the start by its
  // template name ("flashMaterial").
  std::shared_ptr<const engine::Material> mFlashMaterial;
  std::string flashMaterialName;

  SpinNotification<> StartSpinEvent;
  SpinNotification<> EndSpinEvent;
  SpinNotification<> BeginWinCalcEvent;
  SpinNotification<> AnyWinEvent;
  SpinNotification<bool> EndWinCalcEvent;
  SpinNotification<> AnyWinShowEvent;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine SpinRoutine();
  engine::Routine WinShowRoutine();
  // Step 4: the outcome, the reels started, the decorations placed.
  void DecideAndStartReels(GameData& data, int totalSpinTimes);
  void OnLastReelRested();
  // Step 3.9: the big-win window or the gold to the balance, then the show.
  void PresentWin(const GameData& data, int totalSpinTimes, int gold, int cash);
  void Report(int totalSpinTimes);
  void StopSpinRoll();
  void LoadIcons();
  // Finds "LightBg" and the flash material; what is missing is logged once.
  void FindIdleLight();
  ISlotWindows& Windows();

  ISpinTracker* mTracker = nullptr;
  ISlotWindows* mWindows = nullptr;
  std::unique_ptr<ISlotWindows> mWindowManager;
  engine::RoutineHandle mSpin;
  engine::RoutineHandle mWinShowRoutine;
  engine::Sequence mIdleLight;
  engine::Weak<engine::Image> mLightBg;
  // The looping reel sound; its source lives on the audio manager's object,
  // which the scene may destroy first when the game is torn down.
  engine::Weak<engine::AudioSource> mSpinRoll;
};
