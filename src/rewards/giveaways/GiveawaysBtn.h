#pragma once
// The main screen's giveaways button (pack B only): opens the giveaways
// screen, shows its dot while the player holds giveaways tokens, and cycles
// its icon through ten of the prizes.
//
// Template type "GiveawaysBtn" (no properties), on an object with a Button,
// an "Icon" child (Image) and a "Dot" child.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class GiveawaysBtn : public engine::Behaviour {
 public:
  static constexpr std::string_view ATLAS = "GiveawaysBtn";
  // The icons the button shows in turn ("icon_" + name).
  static constexpr std::string_view ICONS[] = {"ChanelLipstick", "DysonHairDryer", "GucciPerfume", "iPad",
                                               "LV_Bag",         "Macbook",        "PhilipsCoffeeMachine",
                                               "SamsungPhone",   "SonyTV",         "Switch"};
  static constexpr int ICON_COUNT = static_cast<int>(std::size(ICONS));

  std::string_view TypeName() const override { return "GiveawaysBtn"; }
  static void RegisterTemplateType();

  int IconIndex() const { return mIconIndex; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RefreshDot();
  void ShowIcon(int index);
  void StartIconCycle();

  engine::Weak<engine::Image> mIcon;
  engine::Weak<engine::GameObject> mDot;
  int mIconIndex = 0;
};
