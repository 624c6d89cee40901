/*
 * Runs the window that leads one cash-out item through its stages, showing one panel at a time.
 * ChoosePanel maps the task's stored state to a panel, ShowPanel draws it, and the main button
 * acts on the panel shown together with the stored state. Steps go through CashOutTaskManager
 * after a wait mask, and the event it publishes brings control back to ChoosePanel. The window
 * changes no task itself and looks the task up again whenever it needs it. OnOpen must set the
 * arguments before the other methods can find the item.
 */
#include "cashout/UI_CashOutAnyState.h"

#include "cashout/CashOutReports.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/MySelector.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view kAnyStateWindow = "UI_CashOutAnyState";
// The windows that may lie behind this one; BackToGame closes those still active.
constexpr const char* kCatalogues[] = {"UI_CashCashOut", "UI_GoldCashOut", "UI_AmazonCashOut"};

using State = CashOutTaskState;
template <class T>
T* AnyStatePart(engine::GameObject& base, std::string_view path) {
  // Looks an element up by its path below `base` and passes this window's name along for the
  // report of a missing one.
  return UIUtil::RequireChild<T>(base, path, kAnyStateWindow);
}

void SetFixedText(engine::GameObject& root, std::string_view path, std::string_view key) {
  CashOutUi::SetText(AnyStatePart<engine::Text>(root, path), CashOutUi::Text(key));
}

// Integer division drops a started hour: 86400 seconds give "24" and 5400 give "1".
std::string WholeHours(int seconds) { return std::to_string(seconds / 3600); }

}  // namespace

// --- elements -------------------------------------------------------------------------

void UI_CashOutAnyState::OnInit() {
  // Looks the elements up once and keeps the pointers. Each may be null when the layout lacks it,
  // so later code goes through the null-tolerant CashOutUi helpers or checks first.
  engine::GameObject& root = gameObject();
  if (auto* close = AnyStatePart<engine::Button>(root, "base/CloseBtn")) UIUtil::BindButton(*close, [this] { OnCloseButton(); });
  engine::GameObject* basePtr = UIUtil::RequireObject(root, "base", kAnyStateWindow);
  // The close button is already bound at this point, so the window can still be closed when "base"
  // is missing.
  if (!basePtr) return;
  engine::GameObject& base = *basePtr;

  if (auto* btn = AnyStatePart<engine::Button>(base, "Btn")) UIUtil::BindButton(*btn, [this] { OnMainButton(); });
  mBtnText = AnyStatePart<engine::Text>(base, "Btn/Text");
  if (auto* rebind = AnyStatePart<engine::Button>(base, "RebindBtn")) {
    UIUtil::BindButton(*rebind, [this] { OnRebindButton(); });
    mRebindBtn = &rebind->gameObject();
  }
  mCard = AnyStatePart<engine::Image>(base, "Card");
  mIcon = UIUtil::RequireObject(base, "Icon", kAnyStateWindow);
  mValueText = AnyStatePart<engine::Text>(base, "Text");

  mPreTaskProgress = UIUtil::RequireObject(base, "PreTaskProgress", kAnyStateWindow);
  mTask1Des = AnyStatePart<engine::Text>(base, "PreTaskProgress/Task1Des");
  mTask2Des = AnyStatePart<engine::Text>(base, "PreTaskProgress/Task2Des");
  // Each bar is a pair of its number text and its fill image, in the order ShowProgress expects
  // them.
  mPreTaskBar1 = {AnyStatePart<engine::Text>(base, "PreTaskProgress/ProgressBg1/Text"),
                  AnyStatePart<engine::Image>(base, "PreTaskProgress/ProgressBg1/Progress")};
  mPreTaskBar2 = {AnyStatePart<engine::Text>(base, "PreTaskProgress/ProgressBg2/Text"),
                  AnyStatePart<engine::Image>(base, "PreTaskProgress/ProgressBg2/Progress")};

  mCashPreTaskProgress = UIUtil::RequireObject(base, "CashPreTaskProgress", kAnyStateWindow);
  mCashPreTaskDes = AnyStatePart<engine::Text>(base, "CashPreTaskProgress/TaskDes");
  mCashPreTaskBar = {AnyStatePart<engine::Text>(base, "CashPreTaskProgress/ProgressBg/Text"),
                     AnyStatePart<engine::Image>(base, "CashPreTaskProgress/ProgressBg/Progress")};
  mCashPreTaskRemaining = AnyStatePart<engine::Text>(base, "CashPreTaskProgress/RemainingBg/RemainingText");

  mTaskProgress = UIUtil::RequireObject(base, "TaskProgress", kAnyStateWindow);
  mTaskDes = AnyStatePart<engine::Text>(base, "TaskProgress/TaskDes");
  mTaskBar = {AnyStatePart<engine::Text>(base, "TaskProgress/ProgressBg/Text"),
              AnyStatePart<engine::Image>(base, "TaskProgress/ProgressBg/Progress")};
  mTaskRemaining = AnyStatePart<engine::Text>(base, "TaskProgress/RemainingBg/RemainingText");
  mTaskImage = UIUtil::RequireObject(base, "TaskProgress/ProgressBg/Image", kAnyStateWindow);

  mConfirmInfo = UIUtil::RequireObject(base, "ConfirmInfo", kAnyStateWindow);
  mInfoText = AnyStatePart<engine::Text>(base, "ConfirmInfo/InfoBg/InfoText");
  mInputInfo = UIUtil::RequireObject(base, "InputInfo", kAnyStateWindow);
  mInput1 = AnyStatePart<engine::InputField>(base, "InputInfo/Bg/InputField1");
  mInput2 = AnyStatePart<engine::InputField>(base, "InputInfo/Bg/InputField2");
  CashOutUi::ListenForFocus(mInput1);
  CashOutUi::ListenForFocus(mInput2);
  mFailed = UIUtil::RequireObject(base, "Failed", kAnyStateWindow);
  mReviewEnd = UIUtil::RequireObject(base, "ReviewEnd", kAnyStateWindow);
  mReview = UIUtil::RequireObject(base, "Review", kAnyStateWindow);
  mReviewBar = {AnyStatePart<engine::Text>(base, "Review/ProgressBg/Text"), AnyStatePart<engine::Image>(base, "Review/ProgressBg/Progress")};
  mReviewRemaining = AnyStatePart<engine::Text>(base, "Review/RemainingBg/RemainingText");
  mReviewDes2 = AnyStatePart<engine::Text>(base, "Review/Des2");

  // These texts do not depend on the task, so they are set once here; the panels fill in the rest
  // each time they are shown.
  SetFixedText(base, "RebindBtn/Text", "redeem_task_btn_text2");
  SetFixedText(base, "Failed/Des", "redeem_task_text9");
  SetFixedText(base, "InputInfo/Bg/InputField1/Placeholder", "get_money_window_text5");
  SetFixedText(base, "InputInfo/Bg/InputField2/Placeholder", "get_money_window_text6");
  SetFixedText(base, "InputInfo/Des", "redeem_task_text3");
  SetFixedText(base, "ConfirmInfo/Des", "redeem_task_text4");
  SetFixedText(base, "ReviewEnd/Des", "get_money_window_text7");
  SetFixedText(base, "Review/Des1", "redeem_task_text17");
}

// --- opening ----------------------------------------------------------------------------

void UI_CashOutAnyState::OnOpen(const UIMessagePtr& message) {
  mData = std::dynamic_pointer_cast<const CashOutStateArgs>(message);
  // A missing message, or one of another type, is replaced by default arguments, so the code below
  // can read mData without a null check.
  if (!mData) mData = std::make_shared<CashOutStateArgs>();
  // The window object can be opened again, so a step back or a panel left over from the last
  // opening must not survive.
  mPreState = CashOutPanel::None;
  mCurState = CashOutPanel::None;
  const CashOutTaskData* task = TaskData();
  // Both the task and its sheet row are required: ShowCard reads the row without checking it
  // again. When either is missing the window closes before it subscribes to anything.
  if (!task || !Row()) {
    Log::Error("UI_CashOutAnyState: there is no " + std::string(EnumName(mData->TaskType)) + " item " +
               std::to_string(mData->Index));
    CloseNow();
    return;
  }
  mTaskData = *task;
  // Reported at opening, so each opening of a failed task counts, not the moment the task failed.
  if (task->CurState() == State::TaskFail) CashOutReports::DeadRedeem(task->TaskIndex, mData->TaskType);
  ShowCard();
  ChoosePanel();
  // Subscribed last, once the card and the first panel are in place.
  EventBus::Instance().Subscribe(this, &UI_CashOutAnyState::OnTaskChanged);
}

void UI_CashOutAnyState::ShowCard() {
  CashOutUi::ShowChannelSprite(mCard, "Card_", mData->CashOutType);
  if (mIcon) CashOutUi::ShowChannelSprite(mIcon->GetComponent<engine::Image>(), "Icon_", mData->CashOutType);
  CashOutUi::SetText(mValueText, CashOutUi::CashText(Row()->CardValue, true));
  // Aligning needs both elements, and it comes after the text is set because the width of the
  // amount depends on it.
  if (mIcon && mValueText) GameUtil::AlignIconAndText(*mIcon, *mValueText, 20, 0);
}

const CashOutTaskData* UI_CashOutAnyState::TaskData() const {
  if (!mData) return nullptr;
  // The pointer returned leads into the manager's own list, so callers fetch it anew instead of
  // keeping it across a step.
  const auto& tasks = CashOutTaskManager::Instance().GetTasks(mData->TaskType);
  // The index comes from the opening message, so it is checked on both sides before the cast to an
  // unsigned type.
  if (mData->Index < 0 || mData->Index >= static_cast<int>(tasks.size())) return nullptr;
  return &tasks[static_cast<size_t>(mData->Index)];
}

const CashOutRow* UI_CashOutAnyState::Row() const {
  return mData ? CashOutTaskManager::Instance().Row(mData->TaskType, mData->Index) : nullptr;
}

// --- panels -----------------------------------------------------------------------------

void UI_CashOutAnyState::ChoosePanel() {
  // Called at opening, after each change of this task and after the confirmation, so it must work
  // from any panel.
  const CashOutTaskData* task = TaskData();
  if (!task) return;
  mTaskData = *task;
  const State state = task->CurState();
  // A missing account text comes before every state but None. A task already in review, for
  // example, first asks for the account when its channel has none stored.
  if (state != State::None && CashOutTaskManager::Instance().AccountInfo(mData->CashOutType).empty())
    return ShowPanel(CashOutPanel::InputInfo);
  switch (state) {
    case State::None:
    case State::PreTask:
      // The report counts items from 1 while Index starts at 0. It is sent each time this choice
      // is made, so also when a task event redraws the panel.
      CashOutReports::PreRedeemTask(task->Index + 1, mData->TaskType);
      return ShowPanel(CashOutPanel::PreTask);
    case State::CanCashOut:
      // CanCashOut has two meanings, told apart by TaskIndex. At 0 the item can be redeemed and
      // the account is confirmed first; at 1 or more a task is finished, and the Task panel shows
      // it as done.
      return ShowPanel(task->TaskIndex == 0 ? CashOutPanel::ConfirmInfo : CashOutPanel::Task);
    case State::Task: return ShowPanel(CashOutPanel::Task);
    case State::TaskFail: return ShowPanel(CashOutPanel::Failed);
    case State::Review: return ShowPanel(CashOutPanel::Review);
    case State::NeedGem: return Close();
    // Only the label changes and mCurState stays as it was. With the PreTask panel on screen, the
    // main button then finds PreTaskEnd and starts the task instead of going back to the game.
    case State::PreTaskEnd: return SetButtonLabel("cash_out");
  }
}

void UI_CashOutAnyState::ShowPanel(CashOutPanel panel) {
  // Everything is hidden first, so each case below only has to turn its own panel on.
  for (engine::GameObject* each : {mPreTaskProgress, mCashPreTaskProgress, mTaskProgress, mConfirmInfo, mInputInfo,
                                   mFailed, mReviewEnd, mReview})
    CashOutUi::SetActive(each, false);
  // The old countdown must go before a new panel may start its own; otherwise two ticks would run,
  // and the older one would still write to a hidden panel.
  StopCountdown();
  CashOutUi::SetActive(mRebindBtn, panel == CashOutPanel::ConfirmInfo);
  // Set even if the task or row turns out to be missing, since OnMainButton decides by this value.
  mCurState = panel;
  const CashOutTaskData* task = TaskData();
  const CashOutRow* row = Row();
  if (!task || !row) return;
  switch (panel) {
    case CashOutPanel::PreTask: return ShowPreTask(*task, *row);
    case CashOutPanel::Task: return ShowTask(*task, *row);
    case CashOutPanel::ConfirmInfo:
      CashOutUi::SetActive(mConfirmInfo, true);
      CashOutUi::SetText(mInfoText, CashOutTaskManager::Instance().AccountInfo(mData->CashOutType));
      return SetButtonLabel("continue_text");
    case CashOutPanel::InputInfo:
      CashOutUi::SetActive(mInputInfo, true);
      // Both fields are emptied each time, so the account has to be typed twice again. Doing it
      // without notifying keeps the change listeners quiet.
      for (engine::InputField* field : {mInput1, mInput2})
        if (field) field->SetTextWithoutNotify("");
      return SetButtonLabel("continue_text");
    case CashOutPanel::Failed:
      CashOutUi::SetActive(mFailed, true);
      return SetButtonLabel("redeem_task_btn_text1");
    case CashOutPanel::Review: return ShowReview(*task, *row);
    // Neither value has a panel of its own, so with them everything stays hidden.
    case CashOutPanel::None:
    case CashOutPanel::CashOutConfirmInfo: return;
  }
}

void UI_CashOutAnyState::ShowPreTask(const CashOutTaskData& task, const CashOutRow& row) {
  SetButtonLabel("back_to_game");
  const CashOutKind kind = mData->TaskType;
  // Cash shows one ad bar and a countdown. Gold and Amazon have no wait here and show two
  // requirements instead, the balance and the ads.
  if (kind == CashOutKind::Cash) {
    CashOutUi::SetActive(mCashPreTaskProgress, true);
    CashOutUi::SetText(mCashPreTaskDes, CashOutUi::Text("pre_task_des2", {std::to_string(row.NeedAdNum)}));
    CashOutUi::ShowProgress(mCashPreTaskBar.text, mCashPreTaskBar.bar, task.AdNum, row.NeedAdNum);
    // The end time is copied because `task` refers into the manager's list, while the tick runs
    // long after this method has returned.
    const engine::DateTime end = task.EndTime;
    engine::Text* remaining = mCashPreTaskRemaining;
    // The tick holds a plain pointer to the text, so it relies on ShowPanel and OnClose removing
    // the timer.
    StartCountdown([remaining, end] {
      CashOutUi::SetText(remaining, CashOutUi::Text("redeem_task_text8", {TimeUtil::FormatCountdownHMS(end)}));
    });
    return;
  }
  CashOutUi::SetActive(mPreTaskProgress, true);
  const GameData* player = PlayerDataManager::Instance().Data();
  const bool gold = kind == CashOutKind::Gold;
  // Without a player record the balance counts as 0, and the bar is empty.
  const long long balance = player ? (gold ? player->Gold : player->Amazon) : 0;
  // The two kinds count different ads: gold uses the player's total, Amazon only the ads counted
  // since its new-player condition was met.
  const long long ads = gold ? (player ? player->WatchAdTimes : 0)
                             : CashOutTaskManager::Instance().Data().WatchAdTimesOutNewPlayerAmazon;
  auto amount = [gold](long long value) {
    return gold ? MoneyFormat::FormatToken(value) : CashOutUi::CashText(value, false);
  };
  CashOutUi::SetText(mTask1Des, CashOutUi::Text("redeem_task_text1", {amount(row.Price)}));
  CashOutUi::SetText(mTask2Des, CashOutUi::Text("redeem_task_text2", {std::to_string(row.NeedAdNum)}));
  // Written by hand because both amounts are formatted; ShowProgress would print the raw numbers.
  CashOutUi::SetText(mPreTaskBar1.text, amount(balance) + "/" + amount(row.Price));
  // A price of 0 gives an empty bar instead of a division by zero. A balance above the price is
  // cut to a full bar by SetFill.
  CashOutUi::SetFill(mPreTaskBar1.bar, row.Price > 0 ? static_cast<float>(balance) / static_cast<float>(row.Price) : 0.f);
  CashOutUi::ShowProgress(mPreTaskBar2.text, mPreTaskBar2.bar, ads, row.NeedAdNum);
}

void UI_CashOutAnyState::ShowTask(const CashOutTaskData& task, const CashOutRow& row) {
  CashOutUi::SetActive(mTaskProgress, true);
  const int n = task.TaskIndex;
  const bool cash = mData->TaskType == CashOutKind::Cash;
  // Tasks 2 and 3 have their own texts for every kind. Any other number takes the general text,
  // which differs only between cash and the rest.
  const char* key = n == 2 ? "redeem_task_text16"
                    : n == 3 ? "redeem_task_text19"
                    : cash   ? "redeem_task_text7_new"
                             : "redeem_task_text7";
  const int need = CashOutRow::Stage(row.TaskNeedAd, n);
  // The pattern gets the hours first and the ads second, so a stage of 86400 seconds with 10 ads
  // passes "24" and "10".
  CashOutUi::SetText(mTaskDes, CashOutUi::Text(key, {WholeHours(CashOutRow::Stage(row.TaskDurTime, n)), std::to_string(need)}));
  CashOutUi::ShowProgress(mTaskBar.text, mTaskBar.bar, task.AdNum, need);
  CashOutUi::SetActive(mTaskImage, cash && n == 1);
  // In this panel CanCashOut means the ads are complete and the review may start. The time no
  // longer matters then, so the method returns before starting a countdown.
  const bool done = task.CurState() == State::CanCashOut;
  SetButtonLabel(done ? "cash_out" : "back_to_game");
  if (done) {
    CashOutUi::SetText(mTaskRemaining, CashOutUi::Text("redeem_task_text20"));
    return;
  }
  const engine::DateTime end = task.EndTime;
  // A weak reference, because this tick calls back into the window and must find out whether it
  // still exists.
  engine::Weak<UI_CashOutAnyState> self(this);
  StartCountdown([self, end] {
    UI_CashOutAnyState* window = self.Get();
    if (!window) return;
    // When the time runs out the tick swaps the panel at once instead of waiting for the task
    // event. ShowPanel also removes this timer, so nothing may follow the call. The stored state
    // is not touched here.
    if (TimeUtil::IsPast(end)) return window->ShowPanel(CashOutPanel::Failed);
    CashOutUi::SetText(window->mTaskRemaining, CashOutUi::Text("redeem_task_text8", {TimeUtil::FormatCountdownHMS(end)}));
  });
}

void UI_CashOutAnyState::ShowReview(const CashOutTaskData& task, const CashOutRow& row) {
  CashOutUi::SetActive(mReview, true);
  // TaskIndex still names the task just finished, so the review after task 2 uses the second
  // stage's ad count.
  const int need = CashOutRow::Stage(row.ReviewNeedAd, task.TaskIndex);
  CashOutUi::ShowProgress(mReviewBar.text, mReviewBar.bar, task.AdNum, need);
  CashOutUi::SetText(mReviewDes2, CashOutUi::Text("redeem_task_text18", {std::to_string(need)}));
  const engine::DateTime end = task.EndTime;
  engine::Text* remaining = mReviewRemaining;
  StartCountdown([remaining, end] {
    // This countdown uses the format with days, unlike the hours format of the other two panels.
    CashOutUi::SetText(remaining, CashOutUi::Text("redeem_task_text8", {TimeUtil::FormatCountdownDHMS(end)}));
  });
  // During a review the button only brings up a tip; the panel changes when the task event
  // arrives.
  SetButtonLabel("cash_out");
}

void UI_CashOutAnyState::SetButtonLabel(const char* key) { CashOutUi::SetText(mBtnText, CashOutUi::Text(key)); }

// The window is the timer's owner, which is how StopCountdown finds it. Only the panels drawn by
// ShowPanel start one, so there is at most one at a time.
void UI_CashOutAnyState::StartCountdown(std::function<void()> tick) { UIUtil::AddTimer(this, 1.f, 0, std::move(tick)); }

void UI_CashOutAnyState::StopCountdown() { UIUtil::RemoveTimer(this); }

// --- buttons ----------------------------------------------------------------------------

void UI_CashOutAnyState::OnMainButton() {
  const CashOutTaskData* task = TaskData();
  if (!task) return;
  const State state = task->CurState();
  // The panel tells what the player was looking at, and the state read just now tells whether that
  // step is still possible.
  switch (mCurState) {
    case CashOutPanel::PreTask:
      // The wait may have ended while the panel was open, in which case the same button starts the
      // task.
      if (state == State::PreTaskEnd || state == State::CanCashOut) return AdvanceAfterMask(CashOutPanel::Task);
      return BackToGame();
    case CashOutPanel::Task:
      // No panel is named here: the event published by the step makes ChoosePanel pick the next
      // one.
      if (state == State::CanCashOut) return AdvanceAfterMask(CashOutPanel::None);
      return BackToGame();
    case CashOutPanel::ConfirmInfo:
      // Only an item not yet redeemed is advanced from here. With a later TaskIndex the player
      // merely entered a missing account, and continuing must not push the task forward.
      if (task->TaskIndex == 0 && (state == State::PreTaskEnd || state == State::CanCashOut))
        AdvanceAfterMask(CashOutPanel::None);
      // Runs at once, while the mask is still up and the step has not happened, so an item waiting
      // to be redeemed keeps its confirmation. A task already under way goes to its real panel.
      return ChoosePanel();
    case CashOutPanel::InputInfo: {
      // A missing field reads as empty and therefore ends in the error tip below.
      const std::string first = mInput1 ? mInput1->text() : std::string();
      const std::string second = mInput2 ? mInput2->text() : std::string();
      // The two entries must match exactly, with no trimming: "abc" and "abc " are refused.
      if (first.empty() || second.empty() || first != second) return CashOutUi::ShowTip("account_err_tips");
      engine::Weak<UI_CashOutAnyState> self(this);
      const PaymentChannel channel = mData->CashOutType;
      // The channel and the text are copied, so the account is stored even if the window is gone
      // when the mask closes. Storing comes first because the confirmation panel reads the text
      // back from the manager.
      CashOutUi::AfterWaitMask([self, channel, first] {
        CashOutTaskManager::Instance().SetAccountInfo(channel, first);
        if (UI_CashOutAnyState* window = self.Get()) {
          // A rebind ends here: the close button closes again instead of
          // going back to the confirmation already on screen.
          window->mPreState = CashOutPanel::None;
          window->ShowPanel(CashOutPanel::ConfirmInfo);
        }
      });
      return;
    }
    // After the step the Task panel is drawn again, with the values the task has by then.
    case CashOutPanel::Failed: return AdvanceAfterMask(CashOutPanel::Task);
    case CashOutPanel::Review: return CashOutUi::ShowTip("redeem_task_text14");
    case CashOutPanel::None:
    case CashOutPanel::CashOutConfirmInfo: return;
  }
}

void UI_CashOutAnyState::AdvanceAfterMask(CashOutPanel then) {
  engine::Weak<UI_CashOutAnyState> self(this);
  // Kind and index are copied now, because mData may belong to another item if the window is
  // opened again before the mask closes.
  const CashOutKind kind = mData->TaskType;
  const int index = mData->Index;
  CashOutUi::AfterWaitMask([self, kind, index, then] {
    // The player confirmed the step: it happens even if the window has gone.
    CashOutTaskManager::Instance().AdvanceTask(kind, index, true);
    UI_CashOutAnyState* window = self.Get();
    // A closed window may still exist, so being active is checked as well. With None the redraw is
    // left to OnTaskChanged.
    if (window && then != CashOutPanel::None && window->gameObject().activeInHierarchy()) window->ShowPanel(then);
  });
}

void UI_CashOutAnyState::BackToGame() {
  // This window closes first, then any open catalogue behind it, so one tap leads all the way back
  // to the game.
  Close();
  for (const char* catalogue : kCatalogues)
    if (UIView* window = UIManager::Instance().GetWindow(catalogue); window && window->gameObject().activeSelf())
      window->Close();
}

void UI_CashOutAnyState::OnRebindButton() {
  // Remembers where the close button should return to; the account already stored stays until a
  // new one is confirmed.
  mPreState = CashOutPanel::ConfirmInfo;
  ShowPanel(CashOutPanel::InputInfo);
}

void UI_CashOutAnyState::OnCloseButton() {
  if (mPreState == CashOutPanel::None) return Close();
  const CashOutPanel back = mPreState;
  // Cleared before the panel is shown, so the next press closes the window instead of going back
  // again.
  mPreState = CashOutPanel::None;
  ShowPanel(back);
}

// --- events -----------------------------------------------------------------------------

void UI_CashOutAnyState::OnTaskChanged(const CashOutTaskChangedEvent& event) {
  // The event goes out for every item of every kind, so only the one with this window's kind and
  // index counts. An event without new data is ignored.
  if (!mData || event.Type != mData->TaskType || !event.NewData || event.NewData->Index != mData->Index) return;
  ChoosePanel();
}

// --- closing ----------------------------------------------------------------------------

void UI_CashOutAnyState::OnClose() {
  // Without this a later task change would redraw a closed window.
  EventBus::Instance().Unsubscribe<CashOutTaskChangedEvent>(this);
  // The countdown ticks hold plain pointers to this window's texts, so they must not outlive the
  // closing.
  StopCountdown();
}
