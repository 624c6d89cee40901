#pragma once
// One card of a cash-out catalogue: shows one item's task record (face,
// state badge, texts, progress and the time left) and forwards a tap. The
// card object comes from the catalogue's template ("List/Content/CardItem"):
//
//   "Card", "Icon", "Value"       card picture, channel icon, value text
//   "Badge" with "Text"           the state badge and its text
//   "Normal"                      the not-yet-redeemed face (None, CanCashOut)
//   "Redeemed" with "Face", "Des", "Progress/Bar", "Progress/Text",
//     "Remaining/Label", "Remaining/Time", "Note", "GemIcon"
//   "Bottom" with "Price/Icon", "Price/Text", "Btn/Text"
//   "FailDes"                     the failed task's bottom text
//   "Finish" with "Text"          a finished task waiting for its review
//
// AmazonCashOutItem is this card as it is; GoldCashOutItem and
// CashCashOutItem change the price line and add the cash pre-task.

#include <functional>
#include <string>

#include "cashout/CashOutRow.h"
#include "cashout/CashOutTaskData.h"
#include "cashout/PaymentChannel.h"
#include "core/CashOutKind.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class CashOutItem {
 public:
  static constexpr float NORMAL_HEIGHT = 430.f;
  static constexpr float REDEEMED_HEIGHT = 640.f;
  static constexpr float FINISH_Y_NONE = -110.f;
  static constexpr float FINISH_Y_LATER = -158.f;

  CashOutItem(engine::GameObject& card, CashOutKind kind, PaymentChannel logo);
  virtual ~CashOutItem();
  CashOutItem(const CashOutItem&) = delete;
  CashOutItem& operator=(const CashOutItem&) = delete;

  // Shows the record; the card's own timer runs while its stage is timed.
  void Fill(const CashOutTaskData& data, const CashOutRow& row);
  // The channel shown on the card picture and icon.
  void SetChannel(PaymentChannel channel);
  // The card was tapped: a tip, a direct step or the redemption window.
  void OnTap();
  void Stop();

  const CashOutTaskData& Data() const { return mData; }
  PaymentChannel Logo() const { return mLogoEnum; }
  engine::GameObject& Object() const { return mCard; }

 protected:
  // The price line's text (the value text, or the gold price).
  virtual std::string PriceText(const CashOutRow& row) const;
  // A state only this kind shows (the cash pre-task); false: not handled.
  virtual bool ShowOwnState(const CashOutTaskData& /*data*/, const CashOutRow& /*row*/) { return false; }
  virtual const char* TaskDescriptionKey(int /*taskIndex*/) const { return "redeem_page_text5"; }

  struct Look {
    const char* state = nullptr;
    const char* badge = nullptr;
    const char* face = nullptr;
  };
  void ShowLook(const Look& look);
  void ShowDescription(const std::string& text);
  void ShowProgress(long long have, long long need);
  // The time-left group, with this label, counting down to the stage's end.
  void ShowRemaining(const char* label, bool dayForm);

  CashOutTaskData mData;
  PaymentChannel mLogoEnum;

 private:
  void HideStageParts();

  engine::GameObject& mCard;
  CashOutKind mKind;
  engine::Object mTimerKey;  // owner of the card's one-second timer

  engine::Image* mPicture = nullptr;
  engine::Image* mIcon = nullptr;
  engine::Text* mValue = nullptr;
  engine::GameObject* mBadge = nullptr;
  engine::Text* mStateText = nullptr;
  engine::GameObject* mNormal = nullptr;
  engine::GameObject* mRedeemed = nullptr;
  engine::Image* mFace = nullptr;
  engine::Text* mDes = nullptr;
  engine::GameObject* mProgress = nullptr;
  engine::Image* mProgressBar = nullptr;
  engine::Text* mProgressText = nullptr;
  engine::GameObject* mRemaining = nullptr;
  engine::Text* mRemainingLabel = nullptr;
  engine::Text* mRemainingTime = nullptr;
  engine::Text* mNote = nullptr;
  engine::GameObject* mGemIcon = nullptr;
  engine::GameObject* mBottom = nullptr;
  engine::GameObject* mPrice = nullptr;
  engine::GameObject* mPriceIcon = nullptr;
  engine::Text* mPriceText = nullptr;
  engine::Text* mBtnText = nullptr;
  engine::GameObject* mFailDes = nullptr;
  engine::GameObject* mFinish = nullptr;
};
