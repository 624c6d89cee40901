#pragma once
// Stretches a full-screen background over the notch strip too. The window
// layers start below the notch (see UIManager), so a background that fills
// its window would leave the strip above it uncovered; at its start this
// lowers the element's lower-left anchor and lifts it by half the strip, so
// it reaches the top edge of the screen. The popup show animation gives
// every popup background one (UIAnimUtil).
//
// Template type "AutoFitBg" (no properties).

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

class AutoFitBg : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "AutoFitBg"; }

  // Gives the background the fitting unless it has it already (what the
  // popup show animation asks for, UIAnimUtil::SetBackgroundFitter).
  static void AddTo(engine::GameObject& background);

  // The fit for a screen of screenHeight pixels with a notch of notchHeight
  // pixels, applied to the element (1920 is the interface's reference height).
  static void Fit(engine::RectTransform& element, int screenHeight, int notchHeight);

 protected:
  void Start() override;
};
