#pragma once
// What the three cash-out catalogues share: one card per task record of the
// kind (the first card is the template child "List/Content/CardItem", the
// others are cloned beside it), the channel toggles cloned from
// "CardList/Content/CardItem" (cash and gold), the back and help buttons, and
// the refresh on every change of the kind's tasks and of its balance. What
// differs between the catalogues is their shelf (CatalogueShelf).

#include <memory>
#include <vector>

#include "cashout/CashOutItem.h"
#include "cashout/CatalogueShelf.h"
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
  explicit CashOutCatalogue(std::unique_ptr<CatalogueShelf> shelf) : mShelf(std::move(shelf)) {}

  UILayer Layer() const override { return UILayer::MainLayer; }
  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  // Selects toggle `index` (the click sound plays) and shows its channel on every card.
  void SelectToggle(int index);
  int CurIndex() const { return mCurIndex; }
  const std::vector<PaymentChannel>& Channels() const { return mList; }
  const std::vector<std::unique_ptr<CashOutItem>>& Items() const { return mItems; }

 private:
  PaymentChannel CurChannel() const;
  void ShowBalance();
  void BuildToggles();
  void FillItems();
  void OnTasksChanged(const CashOutTaskChangedEvent& event);

  std::unique_ptr<CatalogueShelf> mShelf;
  std::vector<std::unique_ptr<CashOutItem>> mItems;
  std::vector<engine::Toggle*> mToggles;
  std::vector<PaymentChannel> mList;
  int mCurIndex = 0;
  engine::GameObject* mCardTemplate = nullptr;
  engine::GameObject* mToggleContent = nullptr;
};
