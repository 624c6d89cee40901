/*
 * Picks the sprite by edition at start and sets it on the object's Image; without an Image it logs
 * an error and changes nothing.
 */
#include "player/CashIcon.h"

#include <string>

#include "config/PackSwitch.h"
#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameConst.h"

// Needs no instance, so other code can get the same address.
SpriteAddress CashIcon::SpriteFor(bool packB) {
  return {std::string(GameConst::AtlasCommon), packB ? "cash" : "cash_A"};
}

void CashIcon::Start() {
  engine::Image* image = gameObject().GetComponent<engine::Image>();
  if (!image) {
    Log::Error("CashIcon: " + gameObject().Path() + " has no Image");
    return;
  }
  const SpriteAddress address = SpriteFor(PackSwitch::Instance().IsPackB());
  image->SetSprite(GameUtil::LoadSprite(address), address.atlas + "/" + address.sprite);
}
