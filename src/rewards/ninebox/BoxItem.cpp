/*
 * Drives one chest through a visit: Reset closes it, Open reveals and pays its prize, and SetNum
 * can correct the amount afterwards. The reward type stored by Open decides how later amounts are
 * written. Elements are held weakly and checked before use, so a missing part drops out of the
 * display.
 */
#include "rewards/ninebox/BoxItem.h"

#include <string>

#include "config/PackSwitch.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"

namespace {
constexpr std::string_view BOX_ITEM = "BoxItem";
}

BoxItem::BoxItem(engine::GameObject& box, int index, std::function<void(int)> onTap)
    : mBox(&box),
      mBoxBtn(UIUtil::RequireObject(box, "BoxBtn", BOX_ITEM)),
      mRewardPart(UIUtil::RequireObject(box, "Reward", BOX_ITEM)),
      mIcon(UIUtil::RequireChild<engine::Image>(box, "Reward/Icon", BOX_ITEM)),
      mNum(UIUtil::RequireChild<engine::Text>(box, "Reward/Num", BOX_ITEM)),
      mLight(UIUtil::RequireObject(box, "Light", BOX_ITEM)),
      mIndex(index) {
  // The handler keeps its own copy of the index and callback, not a pointer to this object.
  UIUtil::BindChildButton(box, "BoxBtn", BOX_ITEM, [index, onTap = std::move(onTap)] { onTap(index); });
}

std::string BoxItem::NumText(RewardType type, int num) {
  if (type == RewardType::Cash || type == RewardType::Amazon) return MoneyFormat::GetCashText(num, false);
  return MoneyFormat::FormatToken(num);
}

// Cash flies when packB is false and gets a popup when it is true; gold flies in both cases.
bool BoxItem::FliesToBalance(RewardType type, bool packB) {
  return type == RewardType::Gold || (type == RewardType::Cash && !packB);
}

void BoxItem::Reset() {
  mIsOpen = false;
  mReward = RewardType::Empty;
  reward_parts::SetActive(mBoxBtn, true);
  reward_parts::SetActive(mRewardPart, false);
  reward_parts::SetActive(mLight, false);
}

// Each call pays, as mIsOpen is set here but not tested; callers must check IsOpen first.
void BoxItem::Open(RewardType reward, int rewardNum) {
  PlayLight();
  mIsOpen = true;
  // Must be set before SetNum, which picks the money or token format from it.
  mReward = reward;
  if (engine::Image* icon = mIcon.Get()) icon->SetSprite(GameUtil::GetRewardIcon(reward));
  SetNum(rewardNum);
  reward_parts::SetActive(mBoxBtn, false);
  reward_parts::SetActive(mRewardPart, true);

  if (FliesToBalance(reward, PackSwitch::Instance().IsPackB())) {
    engine::Image* icon = mIcon.Get();
    engine::GameObject* from = icon ? &icon->gameObject() : mBox.Get();
    if (from) PlayerDataManager::Instance().AddRewardWithFlight(reward, rewardNum, from->transform().position());
    return;
  }
  GameUtil::ShowRewardWindow(reward, rewardNum, RewardSource::DrawBox, 0, {}, false);
}

void BoxItem::SetNum(int rewardNum) {
  if (engine::Text* num = mNum.Get()) num->SetText(NumText(mReward, rewardNum));
}

void BoxItem::PlayLight() {
  engine::GameObject* light = mLight.Get();
  if (!light) return;
  light->SetActive(true);
  light->transform().SetLocalScale({1, 1, 1});
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  // Without tweens the light simply stays on until Reset.
  if (!tweens) return;
  // Ends a pulse still running from an earlier opening, so two tweens never scale the same light.
  tweens->KillTarget(&light->transform());
  engine::Weak<engine::GameObject> weakLight(light);
  tweens->Scale(light->transform(), LIGHT_SCALE, LIGHT_TIME)
      .SetLoops(LIGHT_LOOPS, engine::LoopType::Yoyo)
      .OnComplete([weakLight] {
        if (engine::GameObject* l = weakLight.Get()) l->SetActive(false);
      });
}
