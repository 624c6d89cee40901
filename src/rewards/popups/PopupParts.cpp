/*
 * Passes an icon and its text on to the row layout only while both exist; with either gone,
 * nothing moves.
 */
#include "rewards/popups/PopupParts.h"

#include "player/GameUtil.h"

namespace popup_parts {

void Align(const engine::Weak<engine::GameObject>& icon, const engine::Weak<engine::Text>& text, float midInterval,
           float leftPadding) {
  engine::GameObject* i = icon.Get();
  engine::Text* t = text.Get();
  if (i && t) GameUtil::AlignIconAndText(*i, *t, midInterval, leftPadding);
}

}  // namespace popup_parts
