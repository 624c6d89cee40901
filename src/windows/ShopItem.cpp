/*
 * Draws one shop cell from the player's record and turns a tap on it into a change of background.
 * The cell keeps only its number; HasBg says what is owned and CurBg what is in use. A tap writes
 * CurBg and publishes BackgroundChangedEvent, and each cell redraws on that event, so the cell
 * that loses the mark and the one that gains it agree without knowing each other.
 */
#include "windows/ShopItem.h"

#include <algorithm>

#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"
#include "ui/SpriteLoader.h"

namespace {

constexpr std::string_view SHOP_ITEM = "ShopItem";

bool OwnsBackground(const GameData& data, int index) {
  return std::find(data.HasBg.begin(), data.HasBg.end(), index) != data.HasBg.end();
}

}  // namespace

ShopItem::ShopItem(engine::GameObject& cell)
    : mCell(&cell),
      mBtn(UIUtil::RequireChild<engine::Button>(cell, "", SHOP_ITEM)),
      mIcon(UIUtil::RequireChild<engine::Image>(cell, "Icon", SHOP_ITEM)),
      mLock(UIUtil::RequireObject(cell, "Lock", SHOP_ITEM)),
      mSelectedIcon(UIUtil::RequireObject(cell, "Selected", SHOP_ITEM)) {
  // The button sound belongs to a tap that changes the background only, so
  // the listener is added without BindButton.
  if (engine::Button* button = mBtn.Get()) button->onClick.AddListener([this] { OnClicked(); });
  EventBus::Instance().Subscribe<BackgroundChangedEvent>(&cell, [this](const BackgroundChangedEvent&) { Refresh(); });
}

ShopItem::~ShopItem() {
  // The cell object is the key the constructor subscribed under. The handler captures this, so it
  // must not stay on the bus after the ShopItem is gone.
  if (engine::GameObject* cell = mCell.Get()) EventBus::Instance().Unsubscribe<BackgroundChangedEvent>(cell);
}

void ShopItem::SetIndex(int index) {
  mIndex = index;
  // The cell shows the background itself: "bg1" to "bg6" of the main screen's atlas.
  const std::string name = "bg" + std::to_string(index);
  if (engine::Image* icon = mIcon.Get())
    if (auto sprite = SpriteLoader::GetSprite("Menu", name)) icon->SetSprite(std::move(sprite), "Menu/" + name);
  Refresh();
}

void ShopItem::Refresh() {
  const GameData* data = PlayerDataManager::Instance().Data();
  if (!data) return;
  if (engine::GameObject* lock = mLock.Get()) lock->SetActive(!OwnsBackground(*data, mIndex));
  if (engine::GameObject* selected = mSelectedIcon.Get()) selected->SetActive(data->CurBg == mIndex);
}

void ShopItem::OnClicked() {
  GameData* data = PlayerDataManager::Instance().Data();
  // Leaving before the sound keeps taps on a locked or already used background silent.
  if (!data || !OwnsBackground(*data, mIndex) || data->CurBg == mIndex) return;
  AudioManager::Instance().PlaySoundOnce(SoundKeys::Button);
  // CurBg is written before the event because Refresh reads it back from the record.
  data->CurBg = mIndex;
  EventBus::Instance().PublishNew<BackgroundChangedEvent>();
}
