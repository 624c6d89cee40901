#pragma once
// What the three cash-out catalogues share: one card per task record of the
// kind (the first card is the template child "List/Content/CardItem", the
// others are cloned beside it), the channel toggles cloned from
// "CardList/Content/CardItem" (cash and gold), the back and help buttons, and
// the refresh on every change of the kind's tasks and of its balance.

#include <memory>
#include <vector>

#include "cashout/CashOutItem.h"
#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"
#include "ui/UIView.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine
struct CashOutTaskChangedEvent;

class CashOutCatalogue : public UIView {
 public:
  UILayer Layer() const override { return UILayer::MainLayer; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // Selects toggle `index` (the click sound plays) and shows its channel on every card.
  void SelectToggle(int index);
  int CurIndex() const { return mCurIndex; }
  const std::vector<PaymentChannel>& Channels() const { return mList; }
  const std::vector<std::unique_ptr<CashOutItem>>& Items() const { return mItems; }

 protected:
  virtual CashOutKind Kind() const = 0;
  // The channel toggles, in order; empty: no channel choice.
  virtual std::vector<PaymentChannel> ChannelList() const { return {}; }
  virtual std::unique_ptr<CashOutItem> MakeItem(engine::GameObject& card) const = 0;
  // The balance texts at the top.
  virtual void ShowBalance() = 0;
  // Subscribes to the kind's balance-changed event.
  virtual void ListenToBalance() = 0;
  virtual void StopListeningToBalance() = 0;
  // The toggle to select at opening: the first when the window is created,
  // later the one chosen last.
  virtual int FirstToggle() const { return mCurIndex; }
  // A toggle was picked by the player.
  virtual void OnChannelChosen(PaymentChannel /*channel*/) {}

  engine::Text* TopText(std::string_view path);
  PaymentChannel CurChannel() const;

 private:
  void BuildToggles();
  void FillItems();
  void OnTasksChanged(const CashOutTaskChangedEvent& event);

  std::vector<std::unique_ptr<CashOutItem>> mItems;
  std::vector<engine::Toggle*> mToggles;
  std::vector<PaymentChannel> mList;
  int mCurIndex = 0;
  engine::GameObject* mCardTemplate = nullptr;
  engine::GameObject* mToggleContent = nullptr;
};
