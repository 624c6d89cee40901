#pragma once
// The redemption window of one cash-out item: shows exactly one panel,
// chosen from the item's task state, and moves the item on through the task
// manager (enter and confirm the account, redeem, start task 1, start a
// review, restart a failed task). Every step waits one second behind the
// wait mask; the window never changes a task record itself. Any change of
// its own item (a step, a watched ad, the task timer) chooses the panel
// again, so a task that times out while it is open turns to Failed.
//
// Children below "base": "CloseBtn", "Btn" (with "Text"), "RebindBtn",
// "Card", "Icon", "Text", and the panels "PreTaskProgress",
// "CashPreTaskProgress", "TaskProgress", "ConfirmInfo", "InputInfo",
// "Failed", "ReviewEnd" (never shown) and "Review".

#include <memory>
#include <string>

#include "cashout/CashOutTaskData.h"
#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"
#include "ui/UIWindowBase.h"

namespace engine {
class GameObject;
class Image;
class InputField;
class Text;
}  // namespace engine
struct CashOutTaskChangedEvent;
struct CashOutRow;

// The window's message: the card's channel, the kind and the task index.
struct CashOutStateArgs : UIMessage {
  PaymentChannel CashOutType = PaymentChannel::Paypal;
  CashOutKind TaskType = CashOutKind::Cash;
  int Index = 0;
};

enum class CashOutPanel : int {
  None = 0,
  PreTask = 1,
  Task = 2,
  ConfirmInfo = 3,
  CashOutConfirmInfo = 4,  // not used
  InputInfo = 5,
  Failed = 6,
  Review = 7,
};

class UI_CashOutAnyState : public UIWindowBase {
 public:
  static constexpr float WAIT_SECONDS = 1.f;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;

  void OnMainButton();
  void OnRebindButton();
  void OnCloseButton();

  CashOutPanel CurPanel() const { return mCurState; }

 private:
  struct Progress {
    engine::Text* text = nullptr;
    engine::Image* bar = nullptr;
  };

  // The item's record as the task manager holds it now; null when gone.
  const CashOutTaskData* TaskData() const;
  const CashOutRow* Row() const;
  void ShowCard();
  void ChoosePanel();
  void ShowPanel(CashOutPanel panel);
  void ShowPreTask(const CashOutTaskData& task, const CashOutRow& row);
  void ShowTask(const CashOutTaskData& task, const CashOutRow& row);
  void ShowReview(const CashOutTaskData& task, const CashOutRow& row);
  void SetButtonLabel(const char* key);
  // The timer that rewrites a remaining-time text every second.
  void StartCountdown(std::function<void()> tick);
  void StopCountdown();
  // The wait mask, then one step of the item; `then` shows a panel after it.
  void AdvanceAfterMask(CashOutPanel then);
  void BackToGame();
  void OnTaskChanged(const CashOutTaskChangedEvent& event);

  CashOutPanel mCurState = CashOutPanel::None;
  CashOutPanel mPreState = CashOutPanel::None;
  std::shared_ptr<const CashOutStateArgs> mData;
  CashOutTaskData mTaskData;  // as last shown

  engine::Text* mBtnText = nullptr;
  engine::GameObject* mRebindBtn = nullptr;
  engine::Image* mCard = nullptr;
  engine::GameObject* mIcon = nullptr;
  engine::Text* mValueText = nullptr;

  engine::GameObject* mPreTaskProgress = nullptr;
  engine::Text* mTask1Des = nullptr;
  engine::Text* mTask2Des = nullptr;
  Progress mPreTaskBar1;
  Progress mPreTaskBar2;

  engine::GameObject* mCashPreTaskProgress = nullptr;
  engine::Text* mCashPreTaskDes = nullptr;
  Progress mCashPreTaskBar;
  engine::Text* mCashPreTaskRemaining = nullptr;

  engine::GameObject* mTaskProgress = nullptr;
  engine::Text* mTaskDes = nullptr;
  Progress mTaskBar;
  engine::Text* mTaskRemaining = nullptr;
  engine::GameObject* mTaskImage = nullptr;

  engine::GameObject* mConfirmInfo = nullptr;
  engine::Text* mInfoText = nullptr;
  engine::GameObject* mInputInfo = nullptr;
  engine::InputField* mInput1 = nullptr;
  engine::InputField* mInput2 = nullptr;
  engine::GameObject* mFailed = nullptr;
  engine::GameObject* mReviewEnd = nullptr;
  engine::GameObject* mReview = nullptr;
  Progress mReviewBar;
  engine::Text* mReviewRemaining = nullptr;
  engine::Text* mReviewDes2 = nullptr;
};
