/*
 * Sells backgrounds for gold or cash. The player chooses the currency but not the background,
 * which is drawn at random from those still locked. The player's HasBg list drives everything: its
 * size selects the price and tells when all are sold. A purchase checks the balance, takes the
 * price, then adds the background and publishes BackgroundChangedEvent, which this window listens
 * to while open in order to show the next price.
 */
#include "windows/UI_Shop.h"

#include <algorithm>

#include "analytics/StatisticsManager.h"
#include "config/LanguageManager.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "data/EEDataManager.h"
#include "data/ShopRecords.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "ui/TipsManager.h"

namespace {

constexpr std::string_view SHOP_WINDOW = "UI_Shop";

GameData* ShopPlayer() { return PlayerDataManager::Instance().Data(); }

// A missing player record counts as owning nothing, so callers that change the record must check
// for it themselves.
int OwnedBackgrounds() {
  const GameData* data = ShopPlayer();
  return data ? static_cast<int>(data->HasBg.size()) : 0;
}

// The price of the next background; null when no row gives one.
const Shop_Record* NextPrice() {
  const EEDataManager* tables = GameUtil::DataManager();
  // The count owned is the lookup key: with two backgrounds owned, record 2 is asked for, and each
  // purchase moves the price on by one record.
  return tables ? tables->GetRecord<Shop_Record>(OwnedBackgrounds()) : nullptr;
}

void ShowShopTip(std::string_view key) {
  TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText(key), 1.f);
}

}  // namespace

// --- elements ---------------------------------------------------------------------------

void UI_Shop::OnInit() {
  engine::GameObject& root = gameObject();
  for (int k = 1; k <= BACKGROUND_COUNT; ++k)
    if (engine::GameObject* cell = UIUtil::RequireObject(root, "Base/MidBg/Item" + std::to_string(k), SHOP_WINDOW))
      mItmes.push_back(std::make_unique<ShopItem>(*cell));
  mGoldBtn = UIUtil::RequireChild<engine::Button>(root, "Base/Btn1", SHOP_WINDOW);
  mGoldIcon = UIUtil::RequireObject(root, "Base/Btn1/Icon", SHOP_WINDOW);
  mGoldText = UIUtil::RequireChild<engine::Text>(root, "Base/Btn1/Text", SHOP_WINDOW);
  mCashBtn = UIUtil::RequireChild<engine::Button>(root, "Base/Btn2", SHOP_WINDOW);
  mCashIcon = UIUtil::RequireObject(root, "Base/Btn2/Icon", SHOP_WINDOW);
  mCashText = UIUtil::RequireChild<engine::Text>(root, "Base/Btn2/Text", SHOP_WINDOW);
  mDes = UIUtil::RequireObject(root, "Base/Des", SHOP_WINDOW);
  if (engine::Button* b = mGoldBtn.Get()) UIUtil::BindButton(*b, [this] { OnGoldClicked(); });
  if (engine::Button* b = mCashBtn.Get()) UIUtil::BindButton(*b, [this] { OnCashClicked(); });
  if (auto* close = UIUtil::RequireChild<engine::Button>(root, "Base/CloseBtn", SHOP_WINDOW))
    UIUtil::BindButton(*close, [this] { Close(); });
}

// --- opening ----------------------------------------------------------------------------

void UI_Shop::OnOpen(const UIMessagePtr& /*message*/) {
  // Cells are stored from 0 but backgrounds are numbered from 1, so the first cell receives index
  // 1.
  for (size_t k = 0; k < mItmes.size(); ++k) mItmes[k]->SetIndex(static_cast<int>(k) + 1);
  RefreshPrice();
  // The subscription is made at each opening and OnClose removes it under the same owner, so the
  // two must stay paired.
  UIUtil::AddEvent<BackgroundChangedEvent>(this, [this](const BackgroundChangedEvent&) { RefreshPrice(); });
}

void UI_Shop::RefreshPrice() {
  // Once everything is owned, the buttons and the description are hidden and no price is looked
  // up.
  const bool more = OwnedBackgrounds() < BACKGROUND_COUNT;
  for (const engine::Weak<engine::Button>* button : {&mGoldBtn, &mCashBtn})
    if (engine::Button* b = button->Get()) b->gameObject().SetActive(more);
  if (engine::GameObject* des = mDes.Get()) des->SetActive(more);
  if (!more) return;
  const Shop_Record* price = NextPrice();
  // With no price row the buttons stay visible with their former texts, and a tap does nothing
  // because the click handlers make the same check.
  if (!price) return;
  if (engine::Text* gold = mGoldText.Get()) {
    // The text is set before the icon is aligned with it, so that the alignment works from the new
    // price.
    gold->SetText(std::to_string(price->CostGold()));
    if (engine::GameObject* icon = mGoldIcon.Get()) GameUtil::AlignIconAndText(*icon, *gold, 0, -20);
  }
  if (engine::Text* cash = mCashText.Get()) {
    cash->SetText(MoneyFormat::GetCashText(price->CostCash(), true));
    if (engine::GameObject* icon = mCashIcon.Get()) GameUtil::AlignIconAndText(*icon, *cash, 0, -10);
  }
}

// --- buttons ----------------------------------------------------------------------------

void UI_Shop::OnGoldClicked() {
  const Shop_Record* price = NextPrice();
  GameData* data = ShopPlayer();
  // The count is checked again before any gold is taken, because UnlockBackground gives nothing
  // back when no background is left.
  if (!price || !data || OwnedBackgrounds() >= BACKGROUND_COUNT) return;
  // An exact balance is enough: 100 gold buys at a price of 100, while 99 shows the tip and leaves
  // the record untouched.
  if (data->Gold < price->CostGold()) return ShowShopTip("gold_not_enough");
  PlayerDataManager::Instance().AddReward(RewardType::Gold, -price->CostGold(), true);
  UnlockBackground(true);
}

void UI_Shop::OnCashClicked() {
  const Shop_Record* price = NextPrice();
  GameData* data = ShopPlayer();
  if (!price || !data || OwnedBackgrounds() >= BACKGROUND_COUNT) return;
  if (data->Cash < price->CostCash()) return ShowShopTip("cash_out_not_enough_tips1");
  // Spending goes through AddReward as a negative amount, the same path the gold purchase uses.
  PlayerDataManager::Instance().AddReward(RewardType::Cash, -price->CostCash(), true);
  UnlockBackground(false);
}

// Expects the price to be taken already; the flag serves only to report which currency paid.
void UI_Shop::UnlockBackground(bool paidWithGold) {
  GameData* data = ShopPlayer();
  if (!data) return;
  std::vector<int> locked;
  // Collects the numbers not yet owned, in rising order. With four backgrounds and 1 and 3 owned,
  // the list would be 2 and 4, so a draw cannot yield a duplicate.
  for (int k = 1; k <= BACKGROUND_COUNT; ++k)
    if (std::find(data->HasBg.begin(), data->HasBg.end(), k) == data->HasBg.end()) locked.push_back(k);
  if (locked.empty()) return;
  // The draw relies on Range leaving out its upper bound, so that the index ends at size - 1. The
  // return above keeps an empty list from reaching it.
  const int unlocked = locked[GameUtil::Random().Range(0, static_cast<int>(locked.size()))];
  data->HasBg.push_back(unlocked);
  // The list must grow before the event goes out, because RefreshPrice derives the next price from
  // its size.
  EventBus::Instance().PublishNew<BackgroundChangedEvent>();
  StatisticsManager::Instance().TrackShop(unlocked, paidWithGold ? ShopCost::Gold : ShopCost::Cash);
}

// --- closing ----------------------------------------------------------------------------

void UI_Shop::OnClose() { UIUtil::RemoveEvent<BackgroundChangedEvent>(this); }
