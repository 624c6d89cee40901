#pragma once
// The events the game broadcasts on the EventBus. Each is a plain record
// whose parameterless form has every field zero, which is what PublishNew
// sends.

#include <memory>

#include "core/CashOutKind.h"
#include "core/GuideKind.h"

struct CashOutTaskData;

// --- balances ---------------------------------------------------------------
// AnimDur and BeginValue let a balance text count up from BeginValue over
// AnimDur seconds; zero means "show the new value at once".
struct GoldChangedEvent {
  float AnimDur = 0;
  int BeginValue = 0;
};

struct CashChangedEvent {
  float AnimDur = 0;
  int BeginValue = 0;
};

struct AmazonChangedEvent {
  float AnimDur = 0;
  int BeginValue = 0;
};

struct KeyChangedEvent {};
struct TokenChangedEvent {};
struct DiamondChangedEvent {};
struct GiftBoxGemChangedEvent {};
struct FragmentChangedEvent {};
struct GiveawaysTokenChangedEvent {};

// --- day and guide ------------------------------------------------------------
struct DayChangedEvent {};

struct GuideRequestEvent {
  GuideKind GuideType = GuideKind::Cashout_Cash;
};

struct GuideClickEvent {
  GuideKind GuideType = GuideKind::Cashout_Cash;
  // Whether the guide ended by a tap on the highlighted element.
  bool IsClickGuideArea = false;
};

// --- main screen and reward games -------------------------------------------
struct FbRewardGotEvent {};
struct BackgroundChangedEvent {};
struct PigProgressChangedEvent {};

// What one spin (or the five-cash window) paid.
struct SlotRewardEvent {
  int Gold = 0;
  int Amazon = 0;
  int Cash = 0;
};

struct DrawBoxRewardClaimedEvent {
  int Num = 0;
};

// --- cash-out -----------------------------------------------------------------
struct CashOutTaskChangedEvent {
  CashOutKind Type = CashOutKind::Gold;
  // The task record after its change; shared so receivers may keep it.
  std::shared_ptr<const CashOutTaskData> NewData;
};
