#pragma once
// What one cash-out catalogue shows of its kind of task: its cards, its
// channel choice, the balance at the top and when that changes. The
// catalogue window (CashOutCatalogue) lays the cards and the channel toggles
// out and asks its shelf for the rest.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "cashout/CashOutItem.h"
#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"

namespace engine {
class GameObject;
class Object;
}  // namespace engine

class CatalogueShelf {
 public:
  virtual ~CatalogueShelf() = default;

  virtual CashOutKind Kind() const = 0;
  // The channel toggles, in order; empty: no channel choice.
  virtual std::vector<PaymentChannel> ChannelList() const { return {}; }
  virtual std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card, PaymentChannel channel) const = 0;
  // The balance texts at the top of the window `root` (called `window` when
  // one is missing).
  virtual void ShowBalance(const engine::GameObject& root, std::string_view window) const = 0;
  // `changed` runs on every change of the kind's balance, until the owner
  // stops listening.
  virtual void ListenToBalance(const engine::Object* owner, std::function<void()> changed) const = 0;
  virtual void StopListeningToBalance(const engine::Object* owner) const = 0;
  // The toggle to select at opening among `channels`; nothing: the one
  // chosen last (the first when the window is created).
  virtual std::optional<int> FirstToggle(const std::vector<PaymentChannel>& /*channels*/) const {
    return std::nullopt;
  }
  // A toggle was picked by the player.
  virtual void OnChannelChosen(PaymentChannel /*channel*/) const {}
  // The window opens, before its cards are filled.
  virtual void OnOpening() const {}
};
