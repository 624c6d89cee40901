#pragma once
// The plain prize popup: one prize and a single claim button (the piggy
// bank's cash, the social-login reward). Claiming flies the prize from the
// icon into its balance and closes the popup.
//
// Its own entry animation replaces the popup one: the popup fades in, the
// panel pops to 0.9, the light and the claim row fade in as the panel swells
// to 1.1 and settles at 1.0; input waits for the end. It closes without a
// hide animation.
//
// Elements: the root's CanvasGroup (the whole popup), "Base" (the panel),
// "Base/Num", "Base/Icon", "Base/Light", "Base/Other" (a CanvasGroup: the
// claim row) with "Base/Other/Button", and the input mask "Mask".

#include "core/RewardType.h"
#include "engine/core/Object.h"
#include "ui/UIWindowBase.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine

struct AutoGetArgs : UIMessage {
  RewardType Type = RewardType::Cash;
  int Num = 0;
};

class UI_AutoGet : public UIWindowBase {
 public:
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void PlayShow(std::function<void()> callback) override;
  void PlayHide(std::function<void()> callback) override;

  void OnClaimClicked();

 private:
  void StopShow();

  RewardType mType = RewardType::Cash;
  int mNum = 0;
  bool mClaimed = false;
  engine::Weak<engine::CanvasGroup> mGroup, mOther;
  engine::Weak<engine::GameObject> mBase, mIcon, mMask;
  engine::Weak<engine::Image> mLight, mIconImage;
  engine::Weak<engine::Text> mNumText;
};
