#pragma once
// The multiplier popup for gold prizes: take the plain amount, or watch a
// rewarded ad to run a strip of multiplier labels under a pointer; it stops
// on the multiplier drawn in advance and the prize is multiplied.
//
// Elements: "Base" (the panel, shaken at the end), "Base/Reward" (image),
// "Base/Num" (amount), "Base/Result" (the "x<k>" text), "Base/MoreBtn" with
// "Ad" and "Text", "Base/CloseBtn", and the strip "Base/StripBg/Strip" whose
// child "Label" (with "Text") is the label template: set-up copies it 30
// times, one label width apart.

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "player/GameUtil.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_MultiplicityReward : public UIWindowBase {
 public:
  static constexpr float SLIDE_TIME = 3.f;
  static constexpr float SETTLE_TIME = 1.f;
  static constexpr float PLAIN_PAY_PAUSE = 0.3f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnMoreClicked();
  void OnCloseClicked();

  // The labels as shown (tests and automation).
  std::vector<std::string> LabelTexts() const;
  // The multiplier the strip stops on, and the list it was filled from.
  int Rate() const { return mArgs.Rate; }

 private:
  void BuildLabels();
  void RunStrip();
  void ShowResult();
  void Pay(int amount);

  MultiplicityRewardArgs mArgs;
  std::vector<int> mRates;  // the five multipliers the strip shows
  bool mPaid = false;
  engine::Weak<engine::GameObject> mBase, mStrip, mMoreBtn;
  engine::Weak<engine::Button> mCloseBtn;
  engine::Weak<engine::GameObject> mAdIcon;
  engine::Weak<engine::Text> mMoreText, mNumText, mResultText;
  engine::Weak<engine::Image> mReward;
  std::vector<engine::Weak<engine::Text>> mLabels;
};
