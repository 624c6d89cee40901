#include "slot/SlotSymbol.h"

#include <map>
#include <string>
#include <string_view>

#include "app/EnumNames.h"
#include "config/PackSwitch.h"
#include "data/EEDataManager.h"
#include "data/GameplayRecords.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/GameUtil.h"
#include "slot/SlotSymbolAnim.h"

namespace {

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
  image->SetSpriteAddress(DecorationAddress(plainPoints ? std::string_view("Cash_A") : EnumName(RewardType)));
}

// "Menu/slot_<kind>", made once per kind: decorations change every spin.
const std::string& SlotSymbol::DecorationAddress(std::string_view kind) {
  static std::map<std::string, std::string, std::less<>> addresses;
  auto it = addresses.find(kind);
  if (it == addresses.end())
    it = addresses.emplace(std::string(kind), std::string(DECORATION_ATLAS) + "/slot_" + std::string(kind)).first;
  return it->second;
}

void SlotSymbol::StartWinOverlay(const engine::Template* overlay, engine::GameObject* machine) {
  StopWinOverlay();
  if (!overlay || !machine || !engine::Engine::HasCurrent()) return;
  engine::GameObject* copy = engine::Engine::Current().assets().Instantiate(*overlay, machine);
  if (!copy) return;
  copy->transform().SetPosition(gameObject().transform().position());
  SlotSymbolAnim* anim = copy->GetComponent<SlotSymbolAnim>();
  if (!anim) {
    engine::Destroy(copy);
    return;
  }
  wsb = anim;
  const engine::Image* image = mIcon.Get();
  if (image)
    anim->Play(image->sprite(), image->spriteAddress());
  else
    anim->Play(Icon.iconSprite, {});
}

void SlotSymbol::StopWinOverlay() {
  if (SlotSymbolAnim* anim = wsb.Get()) engine::Destroy(&anim->gameObject());
  wsb = nullptr;
}
