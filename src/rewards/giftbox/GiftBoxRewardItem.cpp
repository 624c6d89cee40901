/*
 * Drives one prize view: ShowPrize settles kind and amount, fills icon and text and starts the
 * pop-in, and CollectPrize later pays exactly those stored values. The elements are held weakly
 * and tested before use, so a missing icon or text does not stop the rest.
 */
#include "rewards/giftbox/GiftBoxRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "rewards/giftbox/GiftBoxPrizes.h"

namespace {

constexpr std::string_view GIFT_BOX_ITEM = "GiftBoxRewardItem";

std::string GiftBoxPrizeText(RewardType type, int amount) {
  switch (type) {
    case RewardType::Gold: return MoneyFormat::FormatToken(amount);
    case RewardType::Cash:
    case RewardType::Amazon: return MoneyFormat::GetCashText(amount, false);
    default: return std::to_string(amount);
  }
}

}  // namespace

GiftBoxRewardItem::GiftBoxRewardItem(engine::GameObject& view)
    : mView(&view),
      mIcon(UIUtil::RequireChild<engine::Image>(view, "Icon", GIFT_BOX_ITEM)),
      mText(UIUtil::RequireChild<engine::Text>(view, "Text", GIFT_BOX_ITEM)) {
  // The pop-in fades through this group and does nothing without one, so it is added when the view
  // lacks it.
  engine::CanvasGroup* group = view.GetComponent<engine::CanvasGroup>();
  if (!group) group = &view.AddComponent<engine::CanvasGroup>();
  mAlpha = group;
}

void GiftBoxRewardItem::ShowPrize(RewardType type, int num, float rate, float delay) {
  if (num <= 0) num = GameUtil::RandomRewardNum(EnumName(type));
  mType = type;
  // The scaled amount is stored, so text and payout agree: 15 at rate 1.25 is 18.75 and gives 19.
  mNum = GiftBoxPrizes::ScaledAmount(num, rate);
  if (engine::Image* icon = mIcon.Get()) icon->SetSprite(GameUtil::GetRewardIcon(type));
  if (engine::Text* text = mText.Get()) text->SetText(GiftBoxPrizeText(type, mNum));
  PlayPopIn(delay);
}

void GiftBoxRewardItem::PlayPopIn(float delay) {
  engine::GameObject* view = mView.Get();
  engine::CanvasGroup* alpha = mAlpha.Get();
  if (!view || !alpha) return;
  engine::RectTransform& t = view->transform();
  t.SetLocalScale({0.5f, 0.5f, 1});
  alpha->SetAlpha(0);
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  // Without tweens the view goes straight to its final look instead of staying half-size and
  // transparent.
  if (!tweens) {
    t.SetLocalScale({1, 1, 1});
    alpha->SetAlpha(1);
    return;
  }
  // Views are reused from chest to chest; a pop-in still running would fight the new one over
  // scale and alpha.
  tweens->KillTarget(view);
  engine::Sequence pop = tweens->CreateSequence();
  // After the delay it takes 0.3 s to fade in while growing to 1.1, then 0.15 s each to 0.9 and 1:
  // 0.6 s in all.
  pop.AppendInterval(delay)
      .Append(tweens->Fade(*alpha, 1.f, 0.3f))
      .Join(tweens->Scale(t, engine::Vec3{1.1f, 1.1f, 1}, 0.3f))
      .Append(tweens->Scale(t, engine::Vec3{0.9f, 0.9f, 1}, 0.15f))
      .Append(tweens->Scale(t, engine::Vec3{1, 1, 1}, 0.15f))
      .SetTarget(view);
}

void GiftBoxRewardItem::CollectPrize() {
  engine::Image* icon = mIcon.Get();
  engine::GameObject* view = mView.Get();
  if (!view) return;
  // Without an icon the flight starts from the view itself.
  const engine::Vec3 from = icon ? icon->gameObject().transform().position() : view->transform().position();
  PlayerDataManager::Instance().AddRewardWithFlight(mType, mNum, from);
}
