#pragma once
// The guide overlay: it darkens the whole interface but a rectangle around
// the element the player should tap (the spin button, the cash balance, the
// Amazon balance), points a hand at it and, for the two cash-out guides,
// shows a speech panel below it. Tapping the highlighted area ends the
// guide; the darkened rest ignores taps. Closing publishes GuideClickEvent.
//
// A full-screen view on MaskLayer, opened with GuideArgs. Template children:
// "Mask" (a GuideMask and a button), "ClickArea" (a button), "hand",
// "dialogue" (with "content"), "cashGuide" (a button with "Icon" and
// "content"), "amazonGuide" (a button with "content").

#include "core/GuideKind.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "ui/UIView.h"

namespace engine {
class GameObject;
}  // namespace engine
class GuideMask;

class UI_Guide : public UIView {
 public:
  // The cut-out is this much wider and taller than the element.
  static constexpr float CUT_OUT_MARGIN = 50;

  UILayer Layer() const override { return UILayer::MaskLayer; }
  // One guide at a time: a second request while it shows would leave a
  // guide behind the one the player ends.
  bool IsSingle() const override { return true; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // --- taps (buttons and tests) ---
  void OnAreaClicked();
  void OnMaskClicked();

  GuideKind Kind() const { return mType; }

 private:
  void ShowPanel(engine::Vec2 v, float h);

  GuideKind mType = GuideKind::Slot;
  bool mIsClickGuideArea = false;
  engine::Weak<GuideMask> mMask;
  engine::Weak<engine::GameObject> mClickArea, mHand, mDialogue, mCashGuide, mAmazonGuide, mCashIcon;
};
