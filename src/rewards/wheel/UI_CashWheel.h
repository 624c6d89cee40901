#pragma once
// The cash wheel: a pointer swings over a bar of multipliers above a base
// cash amount (the gift balloon's). Watching a rewarded ad stops it and pays
// base x the multiplier under it; closing pays the base without an ad.
//
// Opened with BoxedInt: the base, in cash units. The multipliers are window
// data in the template ("rates", left to right).
//
// Template children under "Main": "MidBg/Mask/Num1".."Num<n>" (the
// multiplier labels), "MidBg/Pointer", "Amount/Num" (the current amount),
// "ClaimButton" with "ADIcon" and "Claim", "CloseBtn", and the result panel
// "GetAnim" (CanvasGroup) with "Main", "Main/Reward" and "Main/Num".

#include <vector>

#include "engine/core/Object.h"
#include "ui/UIWindowBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

class UI_CashWheel : public UIWindowBase {
 public:
  static constexpr float TICK_INTERVAL = 0.02f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnClaimClicked();
  void OnCloseClicked();

  const std::vector<int>& Rates() const { return mRates; }
  float PointerAngle() const;
  void SetPointerAngle(float degrees);
  // Base x the multiplier under the pointer.
  int CurrentAmount() const;

 protected:
  void ReadViewProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteViewProperties(nlohmann::json& props) const override;

 private:
  void Tick();
  void ShowAmount();
  void StopPointer();
  void ClaimPaid();
  void Pay(int amount);
  engine::Text* RateLabel(int index) const;

  std::vector<int> mRates;
  int mBaseReward = 0;
  float mSpeed = 0;
  bool mPaying = false;
  engine::Weak<engine::GameObject> mPointer;
  engine::Weak<engine::Text> mAmountText;
  engine::Weak<engine::CanvasGroup> mResult;
  engine::Weak<engine::GameObject> mResultMain;
  engine::Weak<engine::Text> mResultNum;
  engine::Weak<engine::GameObject> mResultReward;
};
