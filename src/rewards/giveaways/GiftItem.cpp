/*
 * Fills one row of a prize list on a view object that already exists. The constructor looks the
 * child widgets up once and keeps weak references; Show then writes a kind and its two counts into
 * them, skipping widgets that are gone, and can be called again whenever the counts change.
 */
#include "rewards/giveaways/GiftItem.h"

#include <algorithm>

#include "config/LanguageManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"
#include "ui/TipsManager.h"

namespace {
constexpr std::string_view GIFT_ITEM = "GiftItem";
}

GiftItem::GiftItem(engine::GameObject& view)
    : mView(&view),
      mIcon(UIUtil::RequireChild<engine::Image>(view, "Icon", GIFT_ITEM)),
      mProgress(UIUtil::RequireChild<engine::Image>(view, "ProgressBg/Progress", GIFT_ITEM)),
      mName(UIUtil::RequireChild<engine::Text>(view, "Name", GIFT_ITEM)),
      mProgressText(UIUtil::RequireChild<engine::Text>(view, "ProgressText", GIFT_ITEM)) {
  if (auto* button = UIUtil::RequireChild<engine::Button>(view, "", GIFT_ITEM))
    UIUtil::BindButton(*button, [] {
      TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("cash_out_not_enough_tips1"), 1.f);
    });
}

void GiftItem::Show(RewardType type, int held, int need) {
  if (engine::Image* icon = mIcon.Get()) icon->SetSprite(GameUtil::GetRewardIcon(type));
  if (engine::Text* name = mName.Get()) name->SetText(GameUtil::GetRewardName(type));
  if (engine::Text* text = mProgressText.Get()) text->SetText(std::to_string(held) + "/" + std::to_string(need));
  // The bar is clamped but the text is not: 12 of 10 reads "12/10" beside a full bar. A need of 0
  // or less skips the division and leaves the bar empty.
  if (engine::Image* progress = mProgress.Get())
    progress->SetFillAmount(need > 0 ? std::clamp(static_cast<float>(held) / static_cast<float>(need), 0.f, 1.f) : 0.f);
}
