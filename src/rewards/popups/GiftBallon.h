#pragma once
// The gift balloon: in pack B the main screen lets it float up every 60 s
// (GameUtil::StartGiftBalloonTimer). Each time it shows it offers a random
// cash amount (shown five-fold, as the cash wheel can pay it); a tap hides it
// and opens the cash wheel with the plain amount as its base.
//
// One shared balloon for the whole run, built on first use from the
// template "GiftBallon" under the root of NormalLayer; its button is
// "ballon_path/Gift_Ballon" with the amount text "ballon_path/Gift_Ballon/num".

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "player/GameUtil.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class GiftBallon : public engine::Behaviour {
 public:
  static constexpr float RISE_FROM = -420;  // the balloon floats up from below its place
  static constexpr float RISE_TIME = 1.2f;
  static constexpr float BOB_HEIGHT = 18;
  static constexpr float BOB_TIME = 1.4f;

  // Restarts the shared balloon (building it first when needed); null when
  // it cannot be built.
  static GiftBallon* Show();
  // The shared balloon, or null before the first Show.
  static GiftBallon* Current();

  std::string_view TypeName() const override { return "GiftBallon"; }

  // The popup a tap opens for an offer: the cash wheel with the amount as its base.
  static GameUtil::RewardWindowRoute CashWheelFor(int amount);

  // The cash units a tap offers now.
  int Amount() const { return mAmount; }
  // Offers the amount: shown five-fold, as the cash wheel can pay it.
  void Offer(int amount);
  void OnTapped();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Float();

  int mAmount = 0;
  engine::Weak<engine::GameObject> mPath;
  engine::Weak<engine::Text> mNum;
};
