/*
 * Draws one lottery slot on an existing view and switches its highlight. The children are looked
 * up once and held weakly, so calls after the view is gone do nothing; Show may be called again
 * for each new draw and leaves the highlight as it was.
 */
#include "rewards/giveaways/SpinItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"

namespace {
constexpr std::string_view SPIN_ITEM = "SpinItem";
}

SpinItem::SpinItem(engine::GameObject& view)
    : mView(&view),
      mSelect(UIUtil::RequireObject(view, "Select", SPIN_ITEM)),
      mIcon(UIUtil::RequireChild<engine::Image>(view, "Icon", SPIN_ITEM)),
      mName(UIUtil::RequireChild<engine::Text>(view, "Name", SPIN_ITEM)),
      mNum(UIUtil::RequireChild<engine::Text>(view, "Num", SPIN_ITEM)) {}

void SpinItem::Show(const GiveawaysSlotData& slot) {
  if (engine::Image* icon = mIcon.Get()) icon->SetSprite(GameUtil::GetRewardIcon(slot.RewardType));
  if (engine::Text* name = mName.Get()) name->SetText(GameUtil::GetRewardName(slot.RewardType));
  if (engine::Text* num = mNum.Get()) {
    // The amount is written even though the text is switched off right after, so the object
    // carries the current value while hidden.
    num->SetText(std::to_string(slot.RewardNum));
    num->gameObject().SetActive(false);
  }
}

void SpinItem::SetSelected(bool selected) {
  if (engine::GameObject* select = mSelect.Get()) select->SetActive(selected);
}

bool SpinItem::IsSelected() const {
  // Reads the highlight's own flag, so hiding a parent does not change the answer. A missing
  // highlight counts as not selected.
  const engine::GameObject* select = mSelect.Get();
  return select && select->activeSelf();
}
