/*
 * Puts one wheel slot's prize on screen: the constructor looks up the icon and the amount text,
 * and Show refills them for each opening.
 */
#include "rewards/wheel/WheelItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "rewards/WindowParts.h"
#include "rewards/wheel/WheelRules.h"

WheelItem::WheelItem(engine::GameObject& slot)
    : mSlot(&slot),
      mIcon(UIUtil::RequireChild<engine::Image>(slot, "Icon", "WheelItem")),
      mNum(UIUtil::RequireChild<engine::Text>(slot, "Num", "WheelItem")) {}

engine::GameObject* WheelItem::IconObject() const {
  engine::Image* icon = mIcon.Get();
  // Without an icon the slot's own object serves as the start of the prize's flight; that may be
  // null too.
  return icon ? &icon->gameObject() : mSlot.Get();
}

std::string WheelItem::NumText(RewardType type, int num) {
  if (type == RewardType::Cash || type == RewardType::Amazon) return MoneyFormat::GetCashText(num, false);
  // A jackpot's Num is not what it pays: PayJackpot reads that amount from SlotController.
  if (WheelRules::JackpotIndex(type) > 0) return "1";
  return std::to_string(num);
}

void WheelItem::Show(const WheelSlotData& data) {
  const RewardType type = data.Type();
  if (engine::Image* icon = mIcon.Get()) icon->SetSprite(GameUtil::GetRewardIcon(type));
  if (engine::Text* num = mNum.Get()) num->SetText(NumText(type, data.Num));
}
