#include "cashout/CashOutItem.h"

#include <memory>

#include "cashout/CashCashOutItem.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/GoldCashOutItem.h"
#include "cashout/UI_CashOutAnyState.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "ui/UIManager.h"

namespace {

constexpr std::string_view kCardName = "CashOutItem";
using State = CashOutTaskState;
template <class T>
T* CardPart(engine::GameObject& card, std::string_view path) {
  return UIUtil::RequireChild<T>(card, path, kCardName);
}

void SetCardHeight(engine::GameObject& object, float height) {
  engine::RectTransform& rect = object.transform();
  rect.SetSizeDelta({rect.sizeDelta().x, height});
}

void SetLocalY(engine::GameObject* object, float y) {
  if (!object) return;
  engine::RectTransform& rect = object->transform();
  rect.SetAnchoredPosition({rect.anchoredPosition().x, y});
}

}  // namespace

CashOutItem::CashOutItem(engine::GameObject& card, CashOutKind kind, PaymentChannel logo)
    : mLogoEnum(logo), mCard(card), mKind(kind) {
  mPicture = CardPart<engine::Image>(card, "Card");
  mIcon = CardPart<engine::Image>(card, "Icon");
  mValue = CardPart<engine::Text>(card, "Value");
  mBadge = UIUtil::RequireObject(card, "Badge", kCardName);
  mStateText = CardPart<engine::Text>(card, "Badge/Text");
  mNormal = UIUtil::RequireObject(card, "Normal", kCardName);
  mRedeemed = UIUtil::RequireObject(card, "Redeemed", kCardName);
  mFace = CardPart<engine::Image>(card, "Redeemed/Face");
  mDes = CardPart<engine::Text>(card, "Redeemed/Des");
  mProgress = UIUtil::RequireObject(card, "Redeemed/Progress", kCardName);
  mProgressBar = CardPart<engine::Image>(card, "Redeemed/Progress/Bar");
  mProgressText = CardPart<engine::Text>(card, "Redeemed/Progress/Text");
  mRemaining = UIUtil::RequireObject(card, "Redeemed/Remaining", kCardName);
  mRemainingLabel = CardPart<engine::Text>(card, "Redeemed/Remaining/Label");
  mRemainingTime = CardPart<engine::Text>(card, "Redeemed/Remaining/Time");
  mNote = CardPart<engine::Text>(card, "Redeemed/Note");
  mGemIcon = UIUtil::RequireObject(card, "Redeemed/GemIcon", kCardName);
  mBottom = UIUtil::RequireObject(card, "Bottom", kCardName);
  mPrice = UIUtil::RequireObject(card, "Bottom/Price", kCardName);
  mPriceIcon = UIUtil::RequireObject(card, "Bottom/Price/Icon", kCardName);
  mPriceText = CardPart<engine::Text>(card, "Bottom/Price/Text");
  mBtnText = CardPart<engine::Text>(card, "Bottom/Btn/Text");
  mFailDes = UIUtil::RequireObject(card, "FailDes", kCardName);
  mFinish = UIUtil::RequireObject(card, "Finish", kCardName);
  if (auto* failText = CardPart<engine::Text>(card, "FailDes/Text")) failText->SetText(CashOutUi::Text("redeem_page_text8"));
  if (auto* finishText = CardPart<engine::Text>(card, "Finish/Text"))
    finishText->SetText(CashOutUi::Text("redeem_page_text21"));
  if (auto* button = card.GetComponent<engine::Button>()) UIUtil::BindButton(*button, [this] { OnTap(); });
}

CashOutItem::~CashOutItem() { Stop(); }

void CashOutItem::Stop() { UIUtil::RemoveTimer(&mTimerKey); }

void CashOutItem::SetChannel(PaymentChannel channel) {
  mLogoEnum = channel;
  CashOutUi::ShowChannelSprite(mPicture, "Card_", channel);
  CashOutUi::ShowChannelSprite(mIcon, "Icon_", channel);
}

std::string CashOutItem::PriceText(const CashOutRow& row) const { return CashOutUi::CashText(row.CardValue, true); }

// --- filling ----------------------------------------------------------------------------

void CashOutItem::Fill(const CashOutTaskData& data, const CashOutRow& row) {
  mData = data;
  const State state = data.CurState();
  SetChannel(mLogoEnum);
  CashOutUi::SetText(mValue, CashOutUi::CashText(row.CardValue, true));
  CashOutUi::SetText(mBtnText, CashOutUi::Text("cash_out"));

  const bool redeemed = state != State::None && state != State::CanCashOut;
  CashOutUi::SetActive(mNormal, !redeemed);
  CashOutUi::SetActive(mRedeemed, redeemed);
  SetCardHeight(mCard, redeemed ? REDEEMED_HEIGHT : NORMAL_HEIGHT);
  CashOutUi::SetActive(mGemIcon, state == State::NeedGem);
  CashOutUi::SetActive(mNote ? &mNote->gameObject() : nullptr, state == State::NeedGem || state == State::TaskFail);
  CashOutUi::SetActive(mFailDes, state == State::TaskFail);
  CashOutUi::SetActive(mBottom, state != State::TaskFail);
  const bool finished = state == State::CanCashOut && data.TaskIndex > 0;
  CashOutUi::SetActive(mFinish, finished);
  CashOutUi::SetActive(mPrice, !finished);
  SetLocalY(mFinish, state == State::None ? FINISH_Y_NONE : FINISH_Y_LATER);
  CashOutUi::SetActive(mBadge, state != State::None);
  CashOutUi::SetText(mPriceText, PriceText(row));
  if (mPriceIcon && mPriceText) GameUtil::AlignIconAndText(*mPriceIcon, *mPriceText, 20, 0);

  HideStageParts();
  if (ShowOwnState(data, row)) return;
  const int n = data.TaskIndex;
  switch (state) {
    case State::CanCashOut:
      ShowLook({"redeem_task_text13", "state_tag1", nullptr});
      break;
    case State::Task: {
      const int need = CashOutRow::Stage(row.TaskNeedAd, n);
      ShowDescription(CashOutUi::Text(TaskDescriptionKey(n), {std::to_string(need)}));
      ShowRemaining(n == 1 ? "redeem_page_text4" : n == 2 ? "redeem_page_text15" : "redeem_page_text19", true);
      ShowLook({"redeem_page_text16", n == 1 ? "state_tag1" : "state_tag2", "state_bg1"});
      ShowProgress(data.AdNum, need);
      break;
    }
    case State::TaskFail:
      CashOutUi::SetText(mNote, CashOutUi::Text("redeem_page_text7"));
      ShowLook({"redeem_page_text16", "state_tag4", "state_bg4"});
      break;
    case State::Review: {
      const int need = CashOutRow::Stage(row.ReviewNeedAd, n);
      ShowRemaining("redeem_page_text14", true);
      ShowDescription(CashOutUi::Text("redeem_page_text13", {std::to_string(need)}));
      ShowLook({"redeem_page_text11", "state_tag3", "state_bg3"});
      ShowProgress(data.AdNum, need);
      break;
    }
    case State::NeedGem: {
      const std::string text = CashOutUi::Text("redeem_page_text20");
      ShowDescription(text);
      CashOutUi::SetText(mNote, text);
      ShowLook({"redeem_page_text18", "state_tag3", "state_bg3"});
      const GameData* player = PlayerDataManager::Instance().Data();
      ShowProgress(player ? player->Gem : 0, row.FinalNeedGem);
      break;
    }
    case State::None:
    case State::PreTask:
    case State::PreTaskEnd:
      break;
  }
}

void CashOutItem::HideStageParts() {
  Stop();
  CashOutUi::SetActive(mRemaining, false);
  CashOutUi::SetActive(mProgress, false);
  CashOutUi::SetActive(mDes ? &mDes->gameObject() : nullptr, false);
}

void CashOutItem::ShowLook(const Look& look) {
  if (look.state) CashOutUi::SetText(mStateText, CashOutUi::Text(look.state));
  if (look.badge && mBadge) CashOutUi::ShowCashOutSprite(mBadge->GetComponent<engine::Image>(), look.badge);
  if (look.face) CashOutUi::ShowCashOutSprite(mFace, look.face);
}

void CashOutItem::ShowDescription(const std::string& text) {
  CashOutUi::SetActive(mDes ? &mDes->gameObject() : nullptr, true);
  CashOutUi::SetText(mDes, text);
}

void CashOutItem::ShowProgress(long long have, long long need) {
  CashOutUi::SetActive(mProgress, true);
  CashOutUi::ShowProgress(mProgressText, mProgressBar, have, need);
}

void CashOutItem::ShowRemaining(const char* label, bool dayForm) {
  CashOutUi::SetActive(mRemaining, true);
  CashOutUi::SetText(mRemainingLabel, CashOutUi::Text(label));
  const engine::DateTime end = mData.EndTime;
  engine::Text* time = mRemainingTime;
  UIUtil::AddTimer(&mTimerKey, 1.f, 0, [time, end, dayForm] {
    CashOutUi::SetText(time, dayForm ? TimeUtil::FormatCountdownDHMS(end) : TimeUtil::FormatCountdownHMS(end));
  });
}

// --- tapping ----------------------------------------------------------------------------

void CashOutItem::OnTap() {
  const State state = mData.CurState();
  if (state == State::NeedGem) return CashOutUi::ShowTip("cash_out_not_enough_tips2");
  if (mKind == CashOutKind::Cash && state == State::None) return CashOutUi::ShowTip("cash_out_not_enough_tips1");
  if (mKind == CashOutKind::Cash && state == State::PreTaskEnd) {
    CashOutTaskManager::Instance().AdvanceTask(CashOutKind::Cash, mData.Index, true);
    return;
  }
  auto args = std::make_shared<CashOutStateArgs>();
  args->CashOutType = mLogoEnum;
  args->TaskType = mKind;
  args->Index = mData.Index;
  UIManager::Instance().OpenWindow<UI_CashOutAnyState>(std::move(args));
}

// --- the gold and cash cards ----------------------------------------------------------------

std::string GoldCashOutItem::PriceText(const CashOutRow& row) const { return MoneyFormat::FormatToken(row.Price); }

bool CashCashOutItem::ShowOwnState(const CashOutTaskData& data, const CashOutRow& row) {
  switch (data.CurState()) {
    case State::PreTask:
      ShowDescription(CashOutUi::Text("pre_task_des1", {std::to_string(row.NeedAdNum), std::to_string(row.NeedWait / 3600)}));
      ShowRemaining("redeem_page_text4", true);
      ShowLook({"pre_task_state_text", "state_tag3", "state_bg1"});
      ShowProgress(data.AdNum, row.NeedAdNum);
      return true;
    case State::PreTaskEnd:
      ShowLook({"redeem_task_text13", "state_tag1", nullptr});
      return true;
    default:
      return false;
  }
}

const char* CashCashOutItem::TaskDescriptionKey(int taskIndex) const {
  return taskIndex == 1 ? "redeem_page_text5_new" : "redeem_page_text5";
}
