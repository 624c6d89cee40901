/*
 * Shows a reel tile's symbol, swaps in its reward decoration and lays a win overlay over it.
 * SetSymbol stores the icon that ShowDecoration returns to when RewardType is Empty. Both
 * StartWinOverlay forms stop the previous overlay first and then share ShowWinOverlay;
 * StopWinOverlay gives the overlay back to its pool or destroys it.
 */
#include "slot/SlotSymbol.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "config/PackSwitch.h"
#include "core/EnumNames.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameUtil.h"
#include "slot/SlotSymbolAnim.h"
#include "slot/WinOverlayPool.h"

namespace {

// A missing table or row counts as 0 gems.
int GemsOfSymbol(int id) {
  const EEDataManager* tables = GameUtil::DataManager();
  if (!tables) return 0;
  const SlotReward_Record* row = tables->GetRecord<SlotReward_Record>(id);
  return row ? row->GemNum() : 0;
}

}  // namespace

engine::Image* SlotSymbol::GetIconImage() const { return mIcon.Get(); }

void SlotSymbol::SetIconImage(engine::Image* image) { mIcon = image; }

void SlotSymbol::SetSymbol(const SlotIcon& icon, int id) {
  IconID = id;
  Icon = icon;
  RewardGem = GemsOfSymbol(id);
  if (engine::Image* image = mIcon.Get()) image->SetSprite(Icon.iconSprite);
}

void SlotSymbol::ShowDecoration() {
  engine::Image* image = mIcon.Get();
  if (!image) return;
  if (RewardType == RewardType::Empty) {
    image->SetSprite(Icon.iconSprite);
    return;
  }
  // Outside the cash edition cash shows as plain points.
  const bool plainPoints = RewardType == RewardType::Cash && !PackSwitch::Instance().IsPackB();
  const std::string_view kind = plainPoints ? std::string_view("Cash_A") : EnumName(RewardType);
  // Composed on the stack: decorations change every spin, and the image
  // keeps its own shared copy of each address.
  char address[64];
  const int length = std::snprintf(address, sizeof address, "%s/slot_%.*s", DECORATION_ATLAS,
                                   static_cast<int>(kind.size()), kind.data());
  // snprintf returns the full length even when it cut the text: a 70-character address gives 70,
  // though only 63 characters fit before the terminator.
  image->SetSpriteAddress(std::string_view(address, std::min<size_t>(length, sizeof address - 1)));
}

void SlotSymbol::StartWinOverlay(const engine::Template* overlay, engine::GameObject* machine) {
  StopWinOverlay();
  if (!overlay || !machine || !engine::Engine::HasCurrent()) return;
  if (SlotSymbolAnim* anim = WinOverlayPool::Make(*overlay, *machine)) ShowWinOverlay(*anim);
}

void SlotSymbol::StartWinOverlay(WinOverlayPool& overlays) {
  StopWinOverlay();
  SlotSymbolAnim* anim = overlays.Take();
  if (!anim) return;
  // Held weakly, so the tile does not keep the pool alive; once the pool is gone, StopWinOverlay
  // destroys the overlay itself.
  mOverlayPool = overlays.weak_from_this();
  ShowWinOverlay(*anim);
}

void SlotSymbol::ShowWinOverlay(SlotSymbolAnim& anim) {
  anim.gameObject().transform().SetPosition(gameObject().transform().position());
  wsb = &anim;
  // The overlay gets the picture the image holds at this moment, so a decorated tile plays its
  // decoration, not its symbol.
  const engine::Image* image = mIcon.Get();
  if (image)
    anim.Play(image->sprite(), image->spriteAddress());
  else
    anim.Play(Icon.iconSprite, {});
}

void SlotSymbol::StopWinOverlay() {
  SlotSymbolAnim* anim = wsb.Get();
  const std::shared_ptr<WinOverlayPool> pool = mOverlayPool.lock();
  // Both handles are cleared before the overlay is handed over, so a second stop finds nothing and
  // cannot give it back twice.
  wsb = nullptr;
  mOverlayPool.reset();
  if (!anim) return;
  if (pool)
    pool->Give(*anim);
  else
    engine::Destroy(&anim->gameObject());
}
