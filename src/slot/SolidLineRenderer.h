#pragma once
// A pay line drawn as one solid polyline through its path, in the line's
// colour. While shown it checks every 0.015 s that no popup, main-layer or
// guide window is open and hides itself meanwhile, so a winning line never
// draws over a window.
//
// Template: {"type": "SolidLineRenderer", "width": 6, "useBehColor": true,
//            "sortingOrder": 10, "sortingLayerID": 0}
// The polyline and the additional (always disabled) polyline are made as
// the children "Line" and "AddLine" when the template has none.

#include "engine/core/Math.h"
#include "engine/ui/LineRenderer.h"
#include "slot/SlotLineRenderer.h"


class SolidLineRenderer : public SlotLineRenderer {
 public:
  static constexpr float WATCH_INTERVAL = 0.015f;

  std::string_view TypeName() const override { return "SolidLineRenderer"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  void Setup(LinesController* controller, LineBehavior* line) override;
  void Release() override;
  void SetFlashing(bool on) override;
  void SetBurning(bool on, float delay, std::function<void()> completion) override;
  void SetVisible(bool visible) override;

  engine::LineRenderer* Polyline() const { return mLine.Get(); }
  engine::LineRenderer* AdditionalPolyline() const { return addLineRenderer.Get(); }

  float width = 0.15f;
  bool useBehColor = true;
  int sortingOrder = 0;
  int sortingLayerID = 0;
  engine::Weak<engine::LineRenderer> addLineRenderer;

 private:
  engine::LineRenderer* EnsurePolyline(const char* name);
  // True while a window the line must not draw over is open.
  static bool WindowCoversLine();

  engine::Weak<engine::LineRenderer> mLine;
  engine::Color mStartColor = engine::Color::White();
  engine::Color mEndColor = engine::Color::White();
};
