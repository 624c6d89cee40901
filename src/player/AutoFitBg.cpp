/*
 * Computes the fit once, at start, from the screen and notch heights; without a current engine the
 * element stays as it was.
 */
#include "player/AutoFitBg.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/device/DeviceProfile.h"
#include "player/GameUtil.h"

void AutoFitBg::AddTo(engine::GameObject& background) {
  if (!background.GetComponent<AutoFitBg>()) background.AddComponent<AutoFitBg>();
}

void AutoFitBg::Fit(engine::RectTransform& element, int screenHeight, int notchHeight) {
  const float h = static_cast<float>(screenHeight);
  const float m = static_cast<float>(notchHeight);
  // A notch as high as the screen leaves nothing to fit (and no division).
  if (h <= 0 || h - m <= 0) return;
  // For a screen of 2000 pixels and a notch of 100, the anchor is -100/1900, about -0.053, and the
  // lift is 100 * 1920 / 2000 * 0.5 = 48 units.
  element.SetAnchorMin({0, -m / (h - m)});
  element.SetLocalPosition({0, m * 1920 / h * 0.5f, 0});
}

void AutoFitBg::Start() {
  if (!engine::Engine::HasCurrent()) return;
  Fit(transform(), engine::Engine::Current().device().screenHeight(), GameUtil::NotchHeight());
}
