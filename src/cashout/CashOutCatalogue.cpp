/*
 * Runs a catalogue window on top of its shelf, which supplies the kind, channels, cards and
 * balance. OnInit finds the elements and builds the toggles; OnOpen chooses a toggle, fills the
 * cards and starts listening; OnClose ends the listening and stops the cards. mCurIndex, a
 * position in mList, ties the toggles to the channel shown on the cards. Task events lead back to
 * FillItems and balance events to ShowBalance.
 */
#include "cashout/CashOutCatalogue.h"

#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "ui/UIManager.h"

namespace {

// How far the toggle strip moves in x for each position.
constexpr float TOGGLE_STEP = 280.f;

engine::GameObject* CloneBeside(const engine::GameObject& original) {
  return engine::Engine::Current().assets().Instantiate(original, original.parent());
}

}  // namespace

// Falls back on the shelf's kind when the index is outside mList, as with a catalogue that has no
// channels.
PaymentChannel CashOutCatalogue::CurChannel() const {
  if (mCurIndex >= 0 && mCurIndex < static_cast<int>(mList.size())) return mList[static_cast<size_t>(mCurIndex)];
  return mShelf->Kind() == CashOutKind::Amazon ? PaymentChannel::Amazon : PaymentChannel::Paypal;
}

void CashOutCatalogue::ShowBalance() { mShelf->ShowBalance(gameObject(), ClassName()); }

// --- elements -------------------------------------------------------------------------

void CashOutCatalogue::OnInit() {
  engine::GameObject& root = gameObject();
  if (auto* back = UIUtil::RequireChild<engine::Button>(root, "Top/BackBtn", ClassName()))
    UIUtil::BindButton(*back, [this] { Close(); });
  if (auto* help = UIUtil::FindChild<engine::Button>(root, "Top/HelpBtn"))
    UIUtil::BindButton(*help, [] { UIManager::Instance().OpenWindow("UI_CashOutHelp"); });
  if (auto* title = UIUtil::FindChild<engine::Text>(root, "Top/Text")) title->SetText(CashOutUi::Text("cash_out"));
  mCardTemplate = UIUtil::RequireObject(root, "List/Content/CardItem", ClassName());
  mList = mShelf->ChannelList();
  if (!mList.empty()) BuildToggles();
  mCurIndex = 0;
}

void CashOutCatalogue::BuildToggles() {
  engine::GameObject* first = UIUtil::RequireObject(gameObject(), "CardList/Content/CardItem", ClassName());
  if (!first) return;
  // OnOpen shifts this parent object to bring the chosen toggle into place.
  mToggleContent = first->parent();
  // The chosen toggle stays chosen when tapped again.
  mToggles = CashOutUi::BuildChannelToggles(
      *first, mList, [this] { return mCurIndex; },
      [this](int index) {
        // Returning here keeps a repeated tap silent and spares the shelf a second
        // OnChannelChosen. Both belong to the tap: a direct SelectToggle call does neither.
        if (index == mCurIndex) return;
        CashOutUi::PlayClick();
        SelectToggle(index);
        mShelf->OnChannelChosen(mList[static_cast<size_t>(index)]);
      });
}

// --- opening ----------------------------------------------------------------------------

void CashOutCatalogue::OnOpen(const UIMessagePtr& /*message*/) {
  mShelf->OnOpening();
  if (!mList.empty()) {
    // A shelf with no preference leaves the index from the last opening in force. An index outside
    // the list becomes 0 on the next line.
    const int first = mShelf->FirstToggle(mList).value_or(mCurIndex);
    mCurIndex = first >= 0 && first < static_cast<int>(mList.size()) ? first : 0;
    CashOutUi::ShowChosenToggle(mToggles, mCurIndex);
    if (mToggleContent) {
      engine::RectTransform& strip = mToggleContent->transform();
      // Toggle 2 puts the strip at x = -560; y stays as it was.
      strip.SetAnchoredPosition({-TOGGLE_STEP * static_cast<float>(mCurIndex), strip.anchoredPosition().y});
    }
  }
  // Comes after the toggle choice because the cards take their channel from mCurIndex.
  FillItems();
  ShowBalance();
  EventBus::Instance().Subscribe(this, &CashOutCatalogue::OnTasksChanged);
  mShelf->ListenToBalance(this, [this] { ShowBalance(); });
}

void CashOutCatalogue::FillItems() {
  CashOutTaskManager& manager = CashOutTaskManager::Instance();
  const CashOutKind kind = mShelf->Kind();
  const auto& tasks = manager.GetTasks(kind);
  if (!mCardTemplate) return;
  // The pool of cards only grows. The template serves as the first card, so three tasks on a first
  // fill need two clones. If cloning fails, the cards made so far are still filled.
  while (mItems.size() < tasks.size()) {
    engine::GameObject* card = mItems.empty() ? mCardTemplate : CloneBeside(*mCardTemplate);
    if (!card) break;
    mItems.push_back(mShelf->MakeItem(*card, CurChannel()));
  }
  for (size_t i = 0; i < mItems.size(); ++i) {
    // Cards beyond the task count, or whose task has no row, are hidden and kept: after a drop
    // from three tasks to two, the third card waits for reuse.
    const bool shown = i < tasks.size() && manager.Row(kind, static_cast<int>(i));
    CashOutUi::SetActive(&mItems[i]->Object(), shown);
    if (!shown) continue;
    mItems[i]->SetChannel(CurChannel());
    mItems[i]->Fill(tasks[i], *manager.Row(kind, static_cast<int>(i)));
  }
  // The cards changed height: lay the list out again.
  if (auto* layout = UIUtil::FindChild<engine::VerticalLayoutGroup>(gameObject(), "List/Content")) {
    layout->SetEnabled(false);
    layout->SetEnabled(true);
  }
}

void CashOutCatalogue::SelectToggle(int index) {
  // An index outside the list changes nothing, which keeps mCurIndex valid for the lookup below.
  if (index < 0 || index >= static_cast<int>(mList.size())) return;
  mCurIndex = index;
  CashOutUi::ShowChosenToggle(mToggles, index);
  for (const auto& item : mItems) item->SetChannel(mList[static_cast<size_t>(index)]);
}

// --- events -----------------------------------------------------------------------------

void CashOutCatalogue::OnTasksChanged(const CashOutTaskChangedEvent& event) {
  if (event.Type == mShelf->Kind()) FillItems();
}

// --- closing ----------------------------------------------------------------------------

void CashOutCatalogue::OnClose() {
  // Undoes the subscriptions of OnOpen, with the same owner. The cards are stopped but stay in
  // mItems for the next opening.
  EventBus::Instance().Unsubscribe<CashOutTaskChangedEvent>(this);
  mShelf->StopListeningToBalance(this);
  for (const auto& item : mItems) item->Stop();
}
