#pragma once
// The bonus wheel: eight prize slots on a face that spins by itself as soon
// as the window opens (the main screen opens it when the diamond row is
// full). The spin is the roll animation on "Main/Roll" (template data): the
// triggers "Rotate1" and "Rotate2" start its two identical states, which call
// ChangeWheelBase while the wheel turns fast (the draw; the face is turned so
// the winning slot ends under the pointer) and AfterRotateAnimation when it
// has stopped (the payment).
//
// Template children under "Main": "Roll" (the Animator), "Roll/Face" (turned
// to the result), "Roll/Face/Slots/Slot" (the slot copied eight times, see
// WheelItem).

#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"
#include "rewards/wheel/WheelItem.h"
#include "rewards/wheel/WheelSlotData.h"
#include "ui/UIWindowBase.h"

class Wheel_Record;
class Wheel_B_Record;

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

class UI_Wheel : public UIWindowBase {
 public:
  static constexpr const char* ROTATE_TRIGGER_1 = "Rotate1";
  static constexpr const char* ROTATE_TRIGGER_2 = "Rotate2";
  static constexpr float CLOSE_DELAY = 0.5f;

  bool IsSingle() const override { return true; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // The roll animation's hooks.
  void ChangeWheelBase();
  void AfterRotateAnimation();

  const std::vector<WheelSlotData>& Slots() const { return mSlots; }
  // The slot drawn by the running spin; -1 before the draw.
  int ResultIndex() const { return mResult; }
  float FaceAngle() const;

 private:
  void BuildSlots();
  void FillSlots();
  void StartRoll();
  void PayJackpot(RewardType type);
  engine::Routine CloseShortlyAfter();

  std::vector<const Wheel_Record*> mRows;
  std::vector<const Wheel_B_Record*> mRowsB;
  std::vector<std::unique_ptr<WheelItem>> mItems;
  std::vector<WheelSlotData> mSlots;
  engine::Weak<engine::Animator> mRoll;
  engine::Weak<engine::GameObject> mFace;
  bool mPackB = false;
  bool mNextTriggerIsSecond = false;
  int mResult = -1;
};
