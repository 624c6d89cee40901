/*
 * Runs one opening of the bonus wheel, from filling the slots to paying the prize. OnInit builds
 * the slot objects; OnOpen refills mSlots from the current pack's table and triggers the roll
 * animation. The animation's hooks drive the rest: ChangeWheelBase draws the winner into mResult
 * and turns the face, then AfterRotateAnimation pays that slot or, without a result, closes the
 * window. mItems and mSlots share one index, and mResult points into both.
 */
#include "rewards/wheel/UI_Wheel.h"

#include <algorithm>

#include "config/PackSwitch.h"
#include "core/Log.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/routine/Wait.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "rewards/RewardTracking.h"
#include "rewards/WindowParts.h"
#include "rewards/wheel/WheelRules.h"
#include "slot/SlotController.h"
#include "slot/UI_BigWin.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view WHEEL_WINDOW = "UI_Wheel";

template <class T>
std::vector<const T*> TableRows() {
  const EEDataManager* tables = GameUtil::DataManager();
  auto rows = tables ? tables->GetRecordList<T>() : std::nullopt;
  return rows ? *rows : std::vector<const T*>{};
}

}  // namespace

// --- elements bound -------------------------------------------------------------

void UI_Wheel::OnInit() {
  engine::GameObject& root = gameObject();
  mRoll = UIUtil::RequireChild<engine::Animator>(root, "Main/Roll", WHEEL_WINDOW);
  mFace = UIUtil::RequireObject(root, "Main/Roll/Face", WHEEL_WINDOW);
  if (engine::Animator* roll = mRoll.Get()) {
    // The hooks hold the window weakly, so an animation event that fires after it has gone does
    // nothing.
    engine::Weak<UI_Wheel> self(this);
    roll->SetHook("ChangeWheelBase", [self] {
      if (UI_Wheel* w = self.Get()) w->ChangeWheelBase();
    });
    roll->SetHook("AfterRotateAnimation", [self] {
      if (UI_Wheel* w = self.Get()) w->AfterRotateAnimation();
    });
  }

  mRows = TableRows<Wheel_Record>();
  std::ranges::sort(mRows, {}, &Wheel_Record::Id);
  mRowsB = TableRows<Wheel_B_Record>();  // in sheet order, which is Id order
  // Returning here leaves mItems empty, which OnOpen takes as a wheel that cannot spin. Only the
  // pack A rows are counted; a short pack B table shows up in OnOpen, after FillSlots.
  if (static_cast<int>(mRows.size()) < WheelRules::NEED_NUM) {
    Log::Error("配置表奖励不足" + std::to_string(WheelRules::NEED_NUM));
    return;
  }
  BuildSlots();
}

void UI_Wheel::BuildSlots() {
  engine::GameObject* slot = UIUtil::RequireObject(gameObject(), "Main/Roll/Face/Slots/Slot", WHEEL_WINDOW);
  if (!slot || !slot->parent()) return;
  const int count = static_cast<int>(mRows.size());
  for (int i = 0; i < WheelRules::NEED_NUM; ++i) {
    // Slot 0 is the template's own object and the others are copies of it. If a copy fails, mItems
    // stays short and OnOpen closes the window.
    engine::GameObject* item = slot;
    if (i > 0) {
      item = reward_parts::CopyBeside(*slot);
      if (!item) return;
      item->SetName("Slot" + std::to_string(i + 1));
    }
    // The face is later turned back by the angle set here. With eight rows the third slot sits at
    // -90 degrees, and Id 3 turns the face to 90, which brings that slot to 0. This needs Ids 1 to
    // 8 in row order.
    item->transform().SetLocalEulerAngles({0, 0, WheelRules::SlotAngle(i, count)});
    mItems.push_back(std::make_unique<WheelItem>(*item));
  }
}

// --- opening --------------------------------------------------------------------

void UI_Wheel::OnOpen(const UIMessagePtr& /*message*/) {
  RewardTracking::Current().TrackWheel();
  mResult = -1;
  mPackB = PackSwitch::Instance().IsPackB();
  // A wheel that cannot spin has no way out for the player: it leaves again.
  if (static_cast<int>(mItems.size()) < WheelRules::NEED_NUM) {
    StartRoutine(CloseShortlyAfter());  // set-up found too few rows and said so
    return;
  }
  FillSlots();
  if (mSlots.size() < mItems.size()) {
    Log::Error("配置表奖励不足" + std::to_string(WheelRules::NEED_NUM));
    StartRoutine(CloseShortlyAfter());
    return;
  }
  // Asked before the animation starts, since the draw itself comes only once the wheel is turning.
  if (!WheelRules::CanSpin(mSlots, PrizeDraw::PlayerBalance)) {
    Log::Error("UI_Wheel: 没有可抽取的奖励");
    StartRoutine(CloseShortlyAfter());
    return;
  }
  StartRoll();
}

void UI_Wheel::FillSlots() {
  const GameData* data = PlayerDataManager::Instance().Data();
  // PlayWheelTimes does not yet include this spin, so 0 means the player has never spun.
  mSlots = mPackB ? WheelRules::FillSlots(mRowsB, data ? data->PlayWheelTimes : 0, GameUtil::Random())
                  : WheelRules::FillSlots(mRows);
  for (size_t i = 0; i < mItems.size() && i < mSlots.size(); ++i) mItems[i]->Show(mSlots[i]);
}

void UI_Wheel::StartRoll() {
  AudioManager::Instance().PlaySoundOnce(SoundKeys::WheelRoll);
  if (engine::Animator* roll = mRoll.Get()) roll->SetTrigger(mNextTriggerIsSecond ? ROTATE_TRIGGER_2 : ROTATE_TRIGGER_1);
  // OnOpen does not reset this flag, so successive rolls of the same window object alternate
  // between the two triggers.
  mNextTriggerIsSecond = !mNextTriggerIsSecond;
}

// --- the spin -------------------------------------------------------------------

float UI_Wheel::FaceAngle() const {
  engine::GameObject* face = mFace.Get();
  return face ? face->transform().localEulerAngles().z : 0.f;
}

void UI_Wheel::ChangeWheelBase() {
  GameData* data = PlayerDataManager::Instance().Data();
  if (!data || mSlots.empty()) return;
  // Counted before the draw, so the first spin is drawn as number 1. The early return above leaves
  // mResult at -1, and the animation then ends in a close without payment.
  ++data->PlayWheelTimes;
  mResult = WheelRules::Draw(mSlots, data->PlayWheelTimes, PrizeDraw::PlayerBalance, GameUtil::Random());
  if (mResult < 0) return;
  if (engine::GameObject* face = mFace.Get())
    face->transform().SetLocalEulerAngles({0, 0, WheelRules::FaceAngle(mSlots[mResult].Id())});
}

void UI_Wheel::AfterRotateAnimation() {
  if (mResult < 0 || mResult >= static_cast<int>(mSlots.size())) {
    CloseNow();
    return;
  }
  // A copy, so the popup's arguments do not depend on mSlots once CloseNow has run.
  const WheelSlotData slot = mSlots[mResult];
  const RewardType type = slot.Type();
  switch (WheelRules::PaymentOf(slot, mPackB)) {
    case WheelRules::Payment::BigWin:
      PayJackpot(type);
      return;
    case WheelRules::Payment::Flight: {
      engine::GameObject* icon = mItems[mResult]->IconObject();
      const engine::Vec3 from = icon ? icon->transform().position() : gameObject().transform().position();
      PlayerDataManager::Instance().AddRewardWithFlight(type, slot.Num, from);
      StartRoutine(CloseShortlyAfter());
      return;
    }
    case WheelRules::Payment::Popup: {
      const std::vector<int> rates = !mPackB && slot.Record ? slot.Record->RandomRate() : std::vector<int>{};
      CloseNow();
      GameUtil::ShowRewardWindow(type, slot.Num, RewardSource::Wheel, slot.Rate, rates, false);
      return;
    }
  }
}

void UI_Wheel::PayJackpot(RewardType type) {
  const int index = WheelRules::JackpotIndex(type);
  auto args = std::make_shared<BigWinArgs>();
  args->Type = index;
  // JackpotIndex counts from 1 and the array from 0: BigReward2 gives index 2 and reads element 1.
  // PaymentOf sends only kinds with an index above 0 here, so the subtraction never goes below 0.
  args->RewardNum = SlotController::BigRewardNum[index - 1];
  args->RewardType = RewardType::Cash;
  CloseNow();
  UIManager::Instance().OpenWindow<UI_BigWin>(std::move(args));
}

// Half a second after the prize took off (or after a wheel that cannot spin showed itself).
engine::Routine UI_Wheel::CloseShortlyAfter() {
  co_await engine::Wait::Realtime(CLOSE_DELAY);
  Close();
}

// --- closing --------------------------------------------------------------------

void UI_Wheel::OnClose() {}
