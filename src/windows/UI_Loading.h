#pragma once
// The loading window: the gate between the start and play. Its bar fills
// over at most 15 s; as soon as the edition is decided (the attribution
// decision is known, or the install is already in pack B) the rest of the
// bar runs within one second. When full it waits one frame and for the test
// panel to close, freezes the edition, closes itself for good and opens the
// main screen.
//
// Children: "Bar/Fill" (filled image), "Bar/light" (the highlight that runs
// along the 862-unit bar), "Bar/Percent" (text), "Tips" (text, emptied when
// the edition turns out to be pack B), "ContactBtn" (feedback mail),
// "DebugBtn" (ten presses open the test panel).

#include <functional>

#include "engine/core/Object.h"
#include "ui/UIView.h"

namespace engine {
class Image;
class Text;
class RectTransform;
}  // namespace engine

class UI_Loading : public UIView {
 public:
  static constexpr float loadingMaxTime = 15.f;
  static constexpr float loadingMinTime = 1.f;
  static constexpr float LIGHT_START_X = -431.f;
  static constexpr float BAR_WIDTH = 862.f;
  static constexpr int DEBUG_PRESSES = 10;

  // Whether the edition is decided: pack B, or the attribution decision is
  // known (PackSwitch::HasRealSet). A source set here answers in place of the
  // attribution decision (tests); an empty one restores it.
  static void SetPackDecisionSource(std::function<bool()> decided);
  static bool IsPackDecided();

  // Development only (the program's --loading-seconds): the bar fills in
  // at most this many seconds instead of 15, everything else unchanged; 0
  // fills it at the first frame. A negative value restores the real wait.
  static void SetDevelopmentMaxTime(float seconds);

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override {}

  float Progress() const { return mProgress; }
  float Speed() const { return mSpeed; }

 protected:
  void Update() override;

 private:
  enum class Stage { Filling, WaitFrame, WaitPanel, Done };

  void ShowProgress();
  void Finish();
  void OnDebugPressed();

  engine::Image* mFill = nullptr;
  engine::RectTransform* mLight = nullptr;
  engine::Text* mPercent = nullptr;
  engine::Text* mTips = nullptr;
  float mProgress = 0;
  float mSpeed = 1;
  int mDebugPresses = 0;
  Stage mStage = Stage::Filling;
};
