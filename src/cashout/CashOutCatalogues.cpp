// The three catalogues: what each shows at the top, its cards and channels.

#include "cashout/AmazonCashOutItem.h"
#include "cashout/CashCashOutItem.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/GoldCashOutItem.h"
#include "cashout/UI_AmazonCashOut.h"
#include "cashout/UI_CashCashOut.h"
#include "cashout/UI_GoldCashOut.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"

namespace {

}  // namespace

// --- cash -------------------------------------------------------------------------------

void UI_CashCashOut::OnOpen(const UIMessagePtr& message) {
  const GameData* player = CashOutUi::Player();
  const auto* first = CashOutTaskManager::Instance().Row(CashOutKind::Cash, 0);
  if (player && first && player->Cash >= first->CardValue) PlayerDataManager::Instance().Data()->HasGuideCashOut = true;
  CashOutCatalogue::OnOpen(message);
}

std::vector<PaymentChannel> UI_CashCashOut::ChannelList() const { return CashOutUi::CountryCashChannels(); }

std::unique_ptr<CashOutItem> UI_CashCashOut::MakeItem(engine::GameObject& card) const {
  return std::make_unique<CashCashOutItem>(card, CurChannel());
}

void UI_CashCashOut::ShowBalance() {
  const GameData* player = CashOutUi::Player();
  CashOutUi::SetText(TopText("Top/NumBg/Text"), CashOutUi::CashText(player ? player->Cash : 0, false));
}

void UI_CashCashOut::ListenToBalance() {
  EventBus::Instance().Subscribe<CashChangedEvent>(this, [this](const CashChangedEvent&) { ShowBalance(); });
}
void UI_CashCashOut::StopListeningToBalance() { EventBus::Instance().Unsubscribe<CashChangedEvent>(this); }

int UI_CashCashOut::FirstToggle() const {
  const int chosen = CashOutTaskManager::Instance().CurCashCashOutType();
  if (chosen < 0) return 0;
  const auto& list = Channels();
  for (size_t i = 0; i < list.size(); ++i)
    if (static_cast<int>(list[i]) == chosen) return static_cast<int>(i);
  return 0;
}

void UI_CashCashOut::OnChannelChosen(PaymentChannel channel) {
  CashOutTaskManager::Instance().SetCurCashCashOutType(channel);
}

// --- gold -------------------------------------------------------------------------------

std::unique_ptr<CashOutItem> UI_GoldCashOut::MakeItem(engine::GameObject& card) const {
  return std::make_unique<GoldCashOutItem>(card, CurChannel());
}

void UI_GoldCashOut::ShowBalance() {
  const GameData* player = CashOutUi::Player();
  CashOutUi::SetText(TopText("Top/GemBg/Text"), std::to_string(player ? player->Gem : 0));
  CashOutUi::SetText(TopText("Top/GoldBg/Text"), MoneyFormat::FormatToken(player ? player->Gold : 0));
}

void UI_GoldCashOut::ListenToBalance() {
  EventBus::Instance().Subscribe<GoldChangedEvent>(this, [this](const GoldChangedEvent&) { ShowBalance(); });
}
void UI_GoldCashOut::StopListeningToBalance() { EventBus::Instance().Unsubscribe<GoldChangedEvent>(this); }

// --- Amazon -----------------------------------------------------------------------------

std::unique_ptr<CashOutItem> UI_AmazonCashOut::MakeItem(engine::GameObject& card) const {
  return std::make_unique<AmazonCashOutItem>(card);
}

void UI_AmazonCashOut::ShowBalance() {
  const GameData* player = CashOutUi::Player();
  CashOutUi::SetText(TopText("Top/NumBg/Text"), CashOutUi::CashText(player ? player->Amazon : 0, false));
}

void UI_AmazonCashOut::ListenToBalance() {
  EventBus::Instance().Subscribe<AmazonChangedEvent>(this, [this](const AmazonChangedEvent&) { ShowBalance(); });
}
void UI_AmazonCashOut::StopListeningToBalance() { EventBus::Instance().Unsubscribe<AmazonChangedEvent>(this); }
