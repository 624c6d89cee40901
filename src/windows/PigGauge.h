#pragma once
// The piggy-bank button's gauge: spins fill it towards 10; once full the
// gauge gives way to a light and a "full" mark and the pig wobbles every
// second until the bank is emptied.

#include <functional>

#include "engine/core/Object.h"
#include "player/GameConst.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class PigGauge {
 public:
  static constexpr int FULL_COUNT = GameConst::PigRewardNeedCount;
  static constexpr float WOBBLE_PAUSE = 1.f;
  static constexpr float WOBBLE_ANGLE = 15.f;

  // The piggy-bank button ("ProgressBg/Progress", "ProgressBg/Text", "Icon",
  // "Light", "Full") and where the count is read for each refresh.
  void Bind(engine::GameObject& pigButton, std::function<int()> count);
  // Shows the current count, starting or stopping the wobble.
  void Refresh();
  // Stops the wobble and puts the pig upright.
  void Stop();

  bool IsWobbling() const;

 private:
  void Wobble();

  engine::Weak<engine::Image> mProgress;
  engine::Weak<engine::Text> mText;
  engine::Weak<engine::GameObject> mIcon;
  engine::Weak<engine::GameObject> mLight;
  engine::Weak<engine::GameObject> mFull;
  std::function<int()> mCount;
};
