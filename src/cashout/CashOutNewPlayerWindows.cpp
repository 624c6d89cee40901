// The new-player activity's three windows and the rules window.

#include <algorithm>

#include "cashout/CashOutReports.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/UI_CashOutAnyState.h"
#include "cashout/UI_CashOutHelp.h"
#include "cashout/UI_NewPlayerActive.h"
#include "cashout/UI_NewPlayerAmazonTask.h"
#include "cashout/UI_NewPlayerEditInfo.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MySelector.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "ui/UIManager.h"

namespace {

void BindPress(engine::Button* button, std::function<void()> onClick) {
  if (button) UIUtil::BindButton(*button, std::move(onClick));
}

// "have/need" with have never shown beyond need, and its bar.
void ShowCappedProgress(engine::Text* text, engine::Image* bar, int have, int need) {
  CashOutUi::ShowProgress(text, bar, std::min(have, need), need);
  if (need <= 0) CashOutUi::SetFill(bar, 1.f);
}

}  // namespace

// --- UI_NewPlayerActive -------------------------------------------------------------------

void UI_NewPlayerActive::OnInit() {
  constexpr std::string_view W = "UI_NewPlayerActive";
  engine::GameObject& root = gameObject();
  mNeedCash = CashOutTaskManager::Instance().NewPlayer().NeedCash;
  mBindText = UIUtil::RequireChild<engine::Text>(root, "base/BindText", W);
  mNewPlayerText = UIUtil::RequireChild<engine::Text>(root, "base/Time", W);
  mCurCash = UIUtil::RequireChild<engine::Text>(root, "base/Progress/Text", W);
  mProgressImage = UIUtil::RequireChild<engine::Image>(root, "base/Progress/Bar", W);
  mBtn = UIUtil::RequireChild<engine::Button>(root, "base/Btn", W);
  mCloseBtn = UIUtil::RequireChild<engine::Button>(root, "base/CloseBtn", W);
  mDes = UIUtil::RequireChild<engine::Text>(root, "base/Des", W);
  mIcon = UIUtil::RequireChild<engine::Image>(root, "base/Icon", W);
  BindPress(mBtn, [this] { OnMainButton(); });
  BindPress(mCloseBtn, [this] { Close(); });
  BindPress(mBindText ? mBindText->gameObject().GetComponent<engine::Button>() : nullptr,
       [] { UIManager::Instance().OpenWindow<UI_NewPlayerEditInfo>(); });
  CashOutUi::SetText(mDes, CashOutUi::Text("get_money_window_text3", {CashOutUi::CashText(mNeedCash, true)}));
}

void UI_NewPlayerActive::OnOpen(const UIMessagePtr& /*message*/) {
  CashOutReports::NewbiePage();
  CashOutUi::ShowChannelSprite(mIcon, "Icon_", CashOutUi::MainPayChannel());
  const CashOutTaskManager& tasks = CashOutTaskManager::Instance();
  CashOutUi::SetText(mBindText, CashOutUi::Text(tasks.CurCashCashOutType() < 0 ? "redeem_task_btn_text3" : "redeem_task_btn_text2"));
  const int cash = CashOutUi::Player() ? CashOutUi::Player()->Cash : 0;
  CashOutUi::SetText(mCurCash, CashOutUi::CashText(cash, true) + "/" + CashOutUi::CashText(mNeedCash, true));
  CashOutUi::SetFill(mProgressImage, mNeedCash > 0 ? static_cast<float>(cash) / static_cast<float>(mNeedCash) : 1.f);
  engine::Text* countdown = mNewPlayerText;
  UIUtil::AddTimer(this, COUNTDOWN_INTERVAL, 0, [countdown] {
    CashOutUi::SetText(countdown, TimeUtil::FormatCountdownHMSC(CashOutTaskManager::Instance().Data().NewPlayerActiveEndTime));
  });
}

void UI_NewPlayerActive::OnMainButton() {
  CashOutTaskManager& tasks = CashOutTaskManager::Instance();
  if (tasks.IsNewPlayer()) return CashOutUi::ShowTip("get_money_window_text3", 1.f, {CashOutUi::CashText(mNeedCash, true)});
  const std::optional<PaymentChannel> channel = ChannelFromValue(tasks.CurCashCashOutType());
  if (!channel) {
    UIManager::Instance().OpenWindow<UI_NewPlayerEditInfo>();
    return;
  }
  Close();
  auto args = std::make_shared<CashOutStateArgs>();
  args->CashOutType = *channel;
  args->TaskType = CashOutKind::Cash;
  args->Index = 0;
  UIManager::Instance().OpenWindow<UI_CashOutAnyState>(std::move(args));
}

void UI_NewPlayerActive::OnClose() { UIUtil::RemoveTimer(this); }

// --- UI_NewPlayerEditInfo -----------------------------------------------------------------

void UI_NewPlayerEditInfo::OnInit() {
  constexpr std::string_view W = "UI_NewPlayerEditInfo";
  engine::GameObject& root = gameObject();
  mInput1 = UIUtil::RequireChild<engine::InputField>(root, "base/InputField1", W);
  mInput2 = UIUtil::RequireChild<engine::InputField>(root, "base/InputField2", W);
  CashOutUi::ListenForFocus(mInput1);
  CashOutUi::ListenForFocus(mInput2);
  mToggle = UIUtil::RequireChild<engine::Toggle>(root, "base/CardList/Content/CardItem", W);
  mBtn = UIUtil::RequireChild<engine::Button>(root, "base/Btn", W);
  mCloseBtn = UIUtil::RequireChild<engine::Button>(root, "base/CloseBtn", W);
  BindPress(mBtn, [this] { OnConfirm(); });
  BindPress(mCloseBtn, [this] { Close(); });

  mList = CashOutUi::CountryCashChannels();
  if (mToggle) {
    engine::GameObject& first = mToggle->gameObject();
    mToggles = CashOutUi::BuildChannelToggles(
        first, mList, [this] { return mCurIndex; },
        [this](int index) {
          CashOutUi::PlayClick();
          SelectToggle(index);
        });
    if (engine::GameObject* strip = first.parent()) {
      engine::RectTransform& rect = strip->transform();
      rect.SetAnchoredPosition({0, rect.anchoredPosition().y});
    }
  }
  SelectToggle(0);
}

void UI_NewPlayerEditInfo::SelectToggle(int index) {
  if (index < 0 || index >= static_cast<int>(mList.size())) return;
  mCurIndex = index;
  CashOutUi::ShowChosenToggle(mToggles, index);
}

void UI_NewPlayerEditInfo::OnOpen(const UIMessagePtr& /*message*/) {
  for (engine::InputField* field : {mInput1, mInput2})
    if (field) field->SetTextWithoutNotify("");
}

void UI_NewPlayerEditInfo::OnConfirm() {
  const std::string first = mInput1 ? mInput1->text() : std::string();
  const std::string second = mInput2 ? mInput2->text() : std::string();
  if (first.empty() || second.empty() || first != second || mList.empty()) return CashOutUi::ShowTip("account_err_tips");
  const PaymentChannel channel = mList[static_cast<size_t>(mCurIndex)];
  engine::Weak<UI_NewPlayerEditInfo> self(this);
  CashOutUi::AfterWaitMask([self, channel, first] {
    CashOutTaskManager& tasks = CashOutTaskManager::Instance();
    tasks.SetCurCashCashOutType(channel);
    tasks.SetAccountInfo(channel, first);
    if (UI_NewPlayerEditInfo* window = self.Get()) window->Close();
  });
}

// --- UI_NewPlayerAmazonTask ---------------------------------------------------------------

void UI_NewPlayerAmazonTask::OnInit() {
  constexpr std::string_view W = "UI_NewPlayerAmazonTask";
  engine::GameObject& root = gameObject();
  mAmazonNum = UIUtil::RequireChild<engine::Text>(root, "base/AmazonNum", W);
  mAmazonIcon = UIUtil::RequireObject(root, "base/Icon", W);
  mTask1Text = UIUtil::RequireChild<engine::Text>(root, "base/Task1/Text", W);
  mTask2Text = UIUtil::RequireChild<engine::Text>(root, "base/Task2/Text", W);
  mProgressText1 = UIUtil::RequireChild<engine::Text>(root, "base/Task1/ProgressBg/Text", W);
  mProgressText2 = UIUtil::RequireChild<engine::Text>(root, "base/Task2/ProgressBg/Text", W);
  mProgress1 = UIUtil::RequireChild<engine::Image>(root, "base/Task1/ProgressBg/Progress", W);
  mProgress2 = UIUtil::RequireChild<engine::Image>(root, "base/Task2/ProgressBg/Progress", W);
  mCloseBtn = UIUtil::RequireChild<engine::Button>(root, "base/CloseBtn", W);
  mBtn = UIUtil::RequireChild<engine::Button>(root, "base/Btn", W);
  BindPress(mCloseBtn, [this] { Close(); });
  BindPress(mBtn, [] { CashOutUi::ShowTip("amazon_cashout_task_tip"); });
}

void UI_NewPlayerAmazonTask::OnOpen(const UIMessagePtr& /*message*/) {
  const GameData* player = CashOutUi::Player();
  const NewPlayerRules& rules = CashOutTaskManager::Instance().NewPlayer();
  CashOutUi::SetText(mAmazonNum, CashOutUi::CashText(player ? player->Amazon : 0, false));
  if (mAmazonIcon && mAmazonNum) GameUtil::AlignIconAndText(*mAmazonIcon, *mAmazonNum, 20, 0);
  CashOutUi::SetText(mTask1Text, CashOutUi::Text("redeem_task_text2", {std::to_string(rules.AmazonConditionAd)}));
  CashOutUi::SetText(mTask2Text, CashOutUi::Text("login_task", {std::to_string(rules.AmazonConditionDay)}));
  ShowCappedProgress(mProgressText1, mProgress1, player ? player->WatchAdTimes : 0, rules.AmazonConditionAd);
  ShowCappedProgress(mProgressText2, mProgress2, player ? player->LoginDay : 0, rules.AmazonConditionDay);
}

// --- UI_CashOutHelp -----------------------------------------------------------------------

void UI_CashOutHelp::OnInit() {
  constexpr std::string_view W = "UI_CashOutHelp";
  engine::GameObject& root = gameObject();
  CashOutUi::SetText(UIUtil::RequireChild<engine::Text>(root, "base/Title", W), CashOutUi::Text("cash_help_title"));
  BindPress(UIUtil::RequireChild<engine::Button>(root, "base/CloseBtn", W), [this] { Close(); });
}

void UI_CashOutHelp::OnOpen(const UIMessagePtr& /*message*/) {
  constexpr std::string_view W = "UI_CashOutHelp";
  engine::GameObject& root = gameObject();
  engine::Text* rules = UIUtil::RequireChild<engine::Text>(root, "base/Scroll View/Viewport/Content/Rules", W);
  CashOutUi::SetText(rules, CashOutUi::Text("cash_help_rules"));
  if (engine::GameObject* content = UIUtil::RequireObject(root, "base/Scroll View/Viewport/Content", W)) {
    engine::RectTransform& rect = content->transform();
    const float height = std::max(rules ? rules->preferredHeight() : 0.f, MIN_CONTENT_HEIGHT);
    rect.SetSizeDelta({rect.sizeDelta().x, height});
  }
  if (auto* scroll = UIUtil::FindChild<engine::ScrollRect>(root, "base/Scroll View"))
    scroll->SetVerticalNormalizedPosition(1);
}
