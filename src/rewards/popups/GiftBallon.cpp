/*
 * Shows a floating balloon that offers a random cash amount and leads to the cash wheel. Show
 * finds or builds the shared instance and switches it off and on; OnEnable then picks the amount
 * and starts the float, and OnDisable stops it. A tap takes the current amount, hides the balloon
 * and opens the window with it.
 */
#include "rewards/popups/GiftBallon.h"

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view BALLOON = "GiftBallon";
constexpr int BALLOON_SHOWN_RATE = 5;

// A weak handle doesn't keep the balloon alive: once the object is destroyed, Get gives null and
// the next Show builds a new one.
engine::Weak<GiftBallon>& SharedBalloon() {
  static engine::Weak<GiftBallon> balloon;
  return balloon;
}

}  // namespace

GiftBallon* GiftBallon::Current() { return SharedBalloon().Get(); }

GiftBallon* GiftBallon::Show() {
  GiftBallon* balloon = Current();
  if (!balloon) {
    engine::GameObject* layer = UIManager::Instance().GetLayerParent(UILayer::NormalLayer);
    if (!layer) {
      Log::Error("GiftBallon: 没有 NormalLayer");
      return nullptr;
    }
    engine::GameObject* object = SpriteLoader::InstantiateTemplate(*layer, BALLOON);
    if (!object) return nullptr;  // the loader logged the missing template
    // Hidden before the component is added, so a new balloon goes through the same off-and-on step
    // below as a reused one.
    object->SetActive(false);
    balloon = &object->AddComponent<GiftBallon>();
    SharedBalloon() = engine::Weak<GiftBallon>(balloon);
  }
  // Hidden and shown again, so that its appearance (and its amount) restarts.
  balloon->gameObject().SetActive(false);
  balloon->gameObject().SetActive(true);
  return balloon;
}

void GiftBallon::Awake() {
  engine::GameObject& root = gameObject();
  mPath = UIUtil::RequireObject(root, "ballon_path", BALLOON);
  mNum = UIUtil::RequireChild<engine::Text>(root, "ballon_path/Gift_Ballon/num", BALLOON);
  UIUtil::BindChildButton(root, "ballon_path/Gift_Ballon", BALLOON, [this] { OnTapped(); });
}

void GiftBallon::OnEnable() {
  Offer(GameUtil::RandomRewardNum("Cash"));
  Float();
}

void GiftBallon::Offer(int amount) {
  mAmount = amount;
  // Only the text is multiplied, mAmount stays plain: an offer of 20 shows the cash text for 100,
  // and a tap passes on 20. Widening before the multiplication keeps the product from overflowing
  // int.
  reward_parts::SetText(mNum, MoneyFormat::GetCashText(static_cast<long long>(amount) * BALLOON_SHOWN_RATE, true));
}

GameUtil::RewardWindowRoute GiftBallon::CashWheelFor(int amount) {
  return {"UI_CashWheel", std::make_shared<BoxedInt>(amount)};
}

void GiftBallon::Float() {
  engine::GameObject* path = mPath.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!path || !tweens) return;
  engine::RectTransform& rect = path->transform();
  // Ends a float still running on this transform, so that two tweens don't both write its
  // position.
  tweens->KillTarget(&rect);
  const float x = rect.anchoredPosition().x;
  rect.SetAnchoredPosition({x, RISE_FROM});
  // The rise may end after the object is gone, so the callback holds a weak handle and looks up
  // the tween service again.
  engine::Weak<engine::GameObject> bobbing(path);
  tweens->AnchorPosY(rect, 0, RISE_TIME).SetEase(engine::Ease::OutSine).SetTarget(&rect).OnComplete([bobbing] {
    engine::GameObject* p = bobbing.Get();
    engine::TweenService* service = UIAnimUtil::TweenService();
    if (!p || !service) return;
    // Begins at y 0, where the rise ended, and swings between 0 and BOB_HEIGHT; -1 loops without
    // end.
    service->AnchorPosY(p->transform(), BOB_HEIGHT, BOB_TIME)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
  });
}

void GiftBallon::OnDisable() {
  engine::GameObject* path = mPath.Get();
  if (engine::TweenService* tweens = UIAnimUtil::TweenService(); path && tweens) {
    tweens->KillTarget(&path->transform());
    // A kill can leave the balloon at any height, so y goes back to its resting value of 0, with x
    // untouched.
    const float x = path->transform().anchoredPosition().x;
    path->transform().SetAnchoredPosition({x, 0});
  }
}

void GiftBallon::OnTapped() {
  // The amount is copied into the message first, so a later Offer can't change what this tap
  // opens.
  GameUtil::RewardWindowRoute wheel = CashWheelFor(mAmount);
  gameObject().SetActive(false);
  UIManager::Instance().OpenWindow(wheel.windowClass, std::move(wheel.message), {}, true);
}
