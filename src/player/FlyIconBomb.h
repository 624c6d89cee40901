#pragma once
// The small burst played where a flying icon lands and where the player
// touches: nine frames "fly_bomb1".."fly_bomb9" of the atlas "Common", 0.03 s
// each, shown on the child "Image"; after the ninth the burst hides until
// it is played again (FlyIconManager keeps the hidden ones for the next
// landing). The frames run on the game's timer service, keyed by the burst.
//
// Template type "FlyIconBomb" (no properties); the template of the same name
// carries it.

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

class FlyIconBomb : public engine::Behaviour {
 public:
  static constexpr int FRAME_COUNT = 9;
  static constexpr float FRAME_TIME = 0.03f;

  std::string_view TypeName() const override { return "FlyIconBomb"; }

  // Shows the burst from its first frame (at once), again if it is playing.
  void Play();
  bool IsPlaying() const { return mPlaying; }

 protected:
  void OnDestroy() override;

 private:
  void ShowNextFrame();
  void Finish();

  engine::Weak<engine::Image> mImage;
  bool mBound = false;
  bool mPlaying = false;
  int mFrame = 0;
};
