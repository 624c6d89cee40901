#pragma once
// Fragments of a physical prize. For a rewarded ad the fragments are
// multiplied by a random factor from 2 to 5 (half the time 2); closing pays
// the plain amount after the interstitial opportunity. The prize picture then
// flies into the fragment panel, which shows the new count against the
// fragments the prize needs.
//
// Elements under "Base": "Light", "RewardBg/Reward" (the prize picture; its
// parent is shaken), "Name", "Result", "ClaimBtn" ("Ad", "Text"),
// "CloseBtn", and the fragment panel "Fragment" ("Icon", "Num"), which waits
// off screen at x = −2200 until it slides in.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "player/GameUtil.h"
#include "ui/UIWindowBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class UI_GetReward : public UIWindowBase {
 public:
  static constexpr float FRAGMENT_AWAY_X = -2200;
  static constexpr float PICTURE_SHRINK = 2.f / 17;

  // The factor of a rewarded claim: 2 to 5 with weights 50, 35, 10, 5.
  static const std::vector<int>& FactorWeights();
  static int DrawFactor();

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnClaimClicked();
  void OnCloseClicked();

 private:
  void Pay(int factor);
  void CloseWithoutPaying();
  void FlyToFragments();
  void Finish();

  GetRewardArgs mArgs;
  bool mPaid = false;
  engine::Vec3 mRewardScale{1, 1, 1};
  engine::Vec3 mRewardPosition{};
  engine::Weak<engine::GameObject> mLight, mFragmentPanel, mAdIcon;
  engine::Weak<engine::Image> mReward, mFragmentIcon;
  engine::Weak<engine::Button> mClaimBtn, mCloseBtn;
  engine::Weak<engine::Text> mName, mResult, mAdText, mFragmentNum;
};
