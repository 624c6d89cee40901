#pragma once
// The focus listener of a text input field. Typing opens the phone's
// keyboard, which takes the focus from the game and gives it back; to the
// application controller that looks like the player leaving and coming
// back, which in pack B would show an interstitial. When the field is
// selected this sets the ad service's flag IsRvBack (the same flag a shown
// ad sets), so the coming return of focus is not taken for a return to the
// game.
//
// Set-up point the application controller fills at start:
//  - SetMarkRvBack: sets AdService's IsRvBack. Without it selecting a field
//    marks nothing.
//
// Template type "MySelector" (no properties); it listens to the InputField
// on its own object.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class InputField;
}

class MySelector : public engine::Behaviour {
 public:
  static void SetMarkRvBack(std::function<void()> markRvBack);

  std::string_view TypeName() const override { return "MySelector"; }

  // What selecting the field does (also called by the field's listener).
  void OnSelect();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Weak<engine::InputField> mField;
  int mListener = 0;
};
