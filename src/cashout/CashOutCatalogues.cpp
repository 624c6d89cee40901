// The three catalogues' shelves: what each shows at the top, its cards and channels.

#include "cashout/CashOutCatalogues.h"

#include "cashout/AmazonCashOutItem.h"
#include "cashout/CashCashOutItem.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/GoldCashOutItem.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"

namespace {

// Shared by the shelves to write a balance; `window` is the class name passed on to the element
// lookup.
void ShowTopText(const engine::GameObject& root, std::string_view path, std::string_view window,
                 const std::string& value) {
  CashOutUi::SetText(UIUtil::RequireChild<engine::Text>(root, path, window), value);
}

// --- cash -------------------------------------------------------------------------------

class CashShelf final : public CatalogueShelf {
 public:
  // Adds to the common shelf a remembered channel, kept in CashOutTaskManager, and a guide flag
  // set on opening.
  CashOutKind Kind() const override { return CashOutKind::Cash; }
  std::vector<PaymentChannel> ChannelList() const override { return CashOutUi::CountryCashChannels(); }

  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card, PaymentChannel channel) const override {
    return std::make_unique<CashCashOutItem>(card, channel);
  }

  void ShowBalance(const engine::GameObject& root, std::string_view window) const override {
    const GameData* player = CashOutUi::Player();
    // Without a player the balance reads as zero; the other shelves do the same.
    ShowTopText(root, "Top/NumBg/Text", window, CashOutUi::CashText(player ? player->Cash : 0, false));
  }

  void ListenToBalance(const engine::Object* owner, std::function<void()> changed) const override {
    // The lambda holds its own copy of `changed`, since the parameter is gone when an event
    // arrives. The event's content is ignored because the callback reads the balance afresh.
    // `owner` identifies the subscription, so StopListeningToBalance must get the same one.
    EventBus::Instance().Subscribe<CashChangedEvent>(owner, [changed](const CashChangedEvent&) { changed(); });
  }
  void StopListeningToBalance(const engine::Object* owner) const override {
    EventBus::Instance().Unsubscribe<CashChangedEvent>(owner);
  }

  // Turns the remembered channel into a position in the list: if it is the third entry, the result
  // is 2. A negative value, or a channel this list does not contain, gives the first toggle. As a
  // result always exists, the catalogue's own last index is not used for cash.
  std::optional<int> FirstToggle(const std::vector<PaymentChannel>& channels) const override {
    const int chosen = CashOutTaskManager::Instance().CurCashCashOutType();
    if (chosen < 0) return 0;
    for (size_t i = 0; i < channels.size(); ++i)
      if (static_cast<int>(channels[i]) == chosen) return static_cast<int>(i);
    return 0;
  }

  void OnChannelChosen(PaymentChannel channel) const override {
    // Stores the channel itself, not its position, so FirstToggle can find it even if the list's
    // order differs.
    CashOutTaskManager::Instance().SetCurCashCashOutType(channel);
  }

  void OnOpening() const override {
    const GameData* player = CashOutUi::Player();
    const auto* first = CashOutTaskManager::Instance().Row(CashOutKind::Cash, 0);
    // Reaching the first card's value exactly is enough: at a value of 100, a balance of 100 sets
    // the flag and 99 does not. Nothing here clears it, so it stays set if the balance falls
    // later. The write goes through PlayerDataManager because `player` is a pointer to const.
    if (player && first && player->Cash >= first->CardValue)
      PlayerDataManager::Instance().Data()->HasGuideCashOut = true;
  }
};

// --- gold -------------------------------------------------------------------------------

class GoldShelf final : public CatalogueShelf {
 public:
  CashOutKind Kind() const override { return CashOutKind::Gold; }
  std::vector<PaymentChannel> ChannelList() const override { return GoldChannels(); }

  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card, PaymentChannel channel) const override {
    return std::make_unique<GoldCashOutItem>(card, channel);
  }

  void ShowBalance(const engine::GameObject& root, std::string_view window) const override {
    const GameData* player = CashOutUi::Player();
    // Two balances share the top here: gems as a plain number, gold in the token format.
    ShowTopText(root, "Top/GemBg/Text", window, std::to_string(player ? player->Gem : 0));
    ShowTopText(root, "Top/GoldBg/Text", window, MoneyFormat::FormatToken(player ? player->Gold : 0));
  }

  void ListenToBalance(const engine::Object* owner, std::function<void()> changed) const override {
    EventBus::Instance().Subscribe<GoldChangedEvent>(owner, [changed](const GoldChangedEvent&) { changed(); });
  }
  void StopListeningToBalance(const engine::Object* owner) const override {
    EventBus::Instance().Unsubscribe<GoldChangedEvent>(owner);
  }
};

// --- Amazon -----------------------------------------------------------------------------

class AmazonShelf final : public CatalogueShelf {
 public:
  CashOutKind Kind() const override { return CashOutKind::Amazon; }

  // The channel is dropped because AmazonCashOutItem sets PaymentChannel::Amazon itself.
  std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card, PaymentChannel /*channel*/) const override {
    return std::make_unique<AmazonCashOutItem>(card);
  }

  void ShowBalance(const engine::GameObject& root, std::string_view window) const override {
    const GameData* player = CashOutUi::Player();
    ShowTopText(root, "Top/NumBg/Text", window, CashOutUi::CashText(player ? player->Amazon : 0, false));
  }

  void ListenToBalance(const engine::Object* owner, std::function<void()> changed) const override {
    EventBus::Instance().Subscribe<AmazonChangedEvent>(owner, [changed](const AmazonChangedEvent&) { changed(); });
  }
  void StopListeningToBalance(const engine::Object* owner) const override {
    EventBus::Instance().Unsubscribe<AmazonChangedEvent>(owner);
  }
};

}  // namespace

// The shelves have no fields of their own and read the player and managers on each call. The
// caller owns the returned object.
std::unique_ptr<CatalogueShelf> MakeCashShelf() { return std::make_unique<CashShelf>(); }
std::unique_ptr<CatalogueShelf> MakeGoldShelf() { return std::make_unique<GoldShelf>(); }
std::unique_ptr<CatalogueShelf> MakeAmazonShelf() { return std::make_unique<AmazonShelf>(); }
