/*
 * Runs a window where a swinging pointer picks the multiplier for a cash reward. The multipliers
 * come from the template data; a timer started in OnOpen moves the pointer and refreshes the
 * amount under it. The pointer's own rotation is the state: the amount is worked out from it
 * whenever needed. Claiming after a rewarded video freezes the pointer and pays the multiplied
 * amount, while closing pays the base. Both set mPaying before they call Pay, which plays the
 * result panel, credits the cash and closes.
 */
#include "rewards/wheel/UI_CashWheel.h"

#include <nlohmann/json.hpp>

#include "ads/IAdPolicy.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/wheel/CashWheelPointer.h"

namespace {

constexpr std::string_view CASH_WHEEL_WINDOW = "UI_CashWheel";
constexpr float CLAIM_PULSE_SCALE = 2.f;
constexpr float CLAIM_PULSE_TIME = 0.4f;
constexpr int CLAIM_PULSE_LOOPS = 4;

}  // namespace

// --- template data --------------------------------------------------------------

void UI_CashWheel::ReadViewProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  // Works on a copy so that "rates" can be taken out before the base class reads the rest; it is
  // removed even when its value was rejected.
  nlohmann::json rest = props;
  if (auto it = rest.find("rates"); it != rest.end()) {
    std::vector<int> rates;
    bool ok = it->is_array();
    for (const nlohmann::json& rate : ok ? *it : nlohmann::json::array()) {
      // One bad entry rejects the whole list: [2, "x", 5] reports an error and leaves mRates as it
      // was. An empty list is accepted, and the wheel then pays the plain base.
      if (!rate.is_number_integer()) ok = false;
      else rates.push_back(rate.get<int>());
    }
    if (ok) mRates = std::move(rates);
    else errors.Add("rates", "expected a list of whole multipliers");
    rest.erase(it);
  }
  UIWindowBase::ReadViewProperties(rest, errors);
}

void UI_CashWheel::WriteViewProperties(nlohmann::json& props) const { props["rates"] = mRates; }

// --- elements bound -------------------------------------------------------------

void UI_CashWheel::OnInit() {
  engine::GameObject& root = gameObject();
  // The labels are written once, so mRates must already hold the template's list when this runs.
  for (int i = 0; i < static_cast<int>(mRates.size()); ++i)
    if (engine::Text* label = RateLabel(i)) label->SetText("x" + std::to_string(mRates[i]));
  mPointer = UIUtil::RequireObject(root, "Main/MidBg/Pointer", CASH_WHEEL_WINDOW);
  mAmountText = UIUtil::RequireChild<engine::Text>(root, "Main/Amount/Num", CASH_WHEEL_WINDOW);
  mResult = UIUtil::RequireChild<engine::CanvasGroup>(root, "Main/GetAnim", CASH_WHEEL_WINDOW);
  mResultMain = UIUtil::RequireObject(root, "Main/GetAnim/Main", CASH_WHEEL_WINDOW);
  mResultNum = UIUtil::RequireChild<engine::Text>(root, "Main/GetAnim/Main/Num", CASH_WHEEL_WINDOW);
  mResultReward = UIUtil::RequireObject(root, "Main/GetAnim/Main/Reward", CASH_WHEEL_WINDOW);
  engine::GameObject* adIcon = UIUtil::RequireObject(root, "Main/ClaimButton/ADIcon", CASH_WHEEL_WINDOW);
  engine::Text* claim = UIUtil::RequireChild<engine::Text>(root, "Main/ClaimButton/Claim", CASH_WHEEL_WINDOW);
  if (adIcon && claim) GameUtil::AlignIconAndText(*adIcon, *claim, 20, 0);
  UIUtil::BindChildButton(root, "Main/ClaimButton", CASH_WHEEL_WINDOW, [this] { OnClaimClicked(); });
  UIUtil::BindChildButton(root, "Main/CloseBtn", CASH_WHEEL_WINDOW, [this] { OnCloseClicked(); });
}

// Indexes start at 0 and element names at 1, so index 2 is "Num3".
engine::Text* UI_CashWheel::RateLabel(int index) const {
  return UIUtil::RequireChild<engine::Text>(gameObject(), "Main/MidBg/Mask/Num" + std::to_string(index + 1),
                                          CASH_WHEEL_WINDOW);
}

// --- opening --------------------------------------------------------------------

void UI_CashWheel::OnOpen(const UIMessagePtr& message) {
  const BoxedInt* base = MessageAs<BoxedInt>(message);
  // Opened without a number, the wheel has a base of 0, and any multiplier of it is 0 as well.
  mBaseReward = base ? base->Value : 0;
  mPaying = false;
  reward_parts::SetActive(mResult, false);
  if (engine::GameObject* reward = mResultReward.Get())
    if (auto* icon = reward->GetComponent<engine::Image>()) icon->SetSprite(GameUtil::GetRewardIcon(RewardType::Cash));
  // The pointer is set before ShowAmount, which reads the angle back; otherwise the first amount
  // would belong to where the pointer last stopped.
  SetPointerAngle(0);
  ShowAmount();
  // The last opening may have ended on a backward swing with a negative speed, so the direction is
  // reset too.
  mSpeed = CashWheelPointer::SPEED;
  UIUtil::AddTimer(this, TICK_INTERVAL, 0, [this] { Tick(); });
}

// --- the pointer ----------------------------------------------------------------

float UI_CashWheel::PointerAngle() const {
  engine::GameObject* pointer = mPointer.Get();
  return pointer ? pointer->transform().localEulerAngles().z : 0.f;
}

void UI_CashWheel::SetPointerAngle(float degrees) {
  if (engine::GameObject* pointer = mPointer.Get()) pointer->transform().SetLocalEulerAngles({0, 0, degrees});
}

// With a base of 100 and six rates, angle 0 reads index 2; if that rate is 5 the amount is 500.
// Index -1 means there are no rates and leaves the base unmultiplied.
int UI_CashWheel::CurrentAmount() const {
  const int index = CashWheelPointer::IndexAt(PointerAngle(), static_cast<int>(mRates.size()));
  return index < 0 ? mBaseReward : mBaseReward * mRates[index];
}

void UI_CashWheel::Tick() {
  // mSpeed is passed by reference and changes sign at the ends: at 90 with speed 3 it becomes -3
  // and the pointer moves to 87.
  SetPointerAngle(CashWheelPointer::Tick(PointerAngle(), mSpeed));
  ShowAmount();
}

void UI_CashWheel::ShowAmount() {
  if (engine::Text* text = mAmountText.Get()) text->SetText(MoneyFormat::GetCashText(CurrentAmount(), false));
}

void UI_CashWheel::StopPointer() { UIUtil::RemoveTimer(this); }

// --- buttons --------------------------------------------------------------------

void UI_CashWheel::OnClaimClicked() {
  if (mPaying) return;
  engine::Weak<UI_CashWheel> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        if (UI_CashWheel* w = self.Get()) w->ClaimPaid();
      },
      "获得cash wheel奖励", AdPlacement::multiPin);
}

void UI_CashWheel::ClaimPaid() {
  if (mPaying) return;
  mPaying = true;  // one payment per opening, whatever is tapped meanwhile
  // Stopped before the angle is read, so the amount paid, the label that pulses and the pointer on
  // screen agree.
  StopPointer();
  const int amount = CurrentAmount();
  const int index = CashWheelPointer::IndexAt(PointerAngle(), static_cast<int>(mRates.size()));
  engine::Text* label = index >= 0 ? RateLabel(index) : nullptr;
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  // The pulse is optional; without it the payment goes ahead at once, and input has not been
  // blocked yet.
  if (!label || !tweens) {
    Pay(amount);
    return;
  }
  GameUtil::SetUIInputBlocked(true);
  engine::Weak<UI_CashWheel> self(this);
  tweens->Scale(label->transform(), CLAIM_PULSE_SCALE, CLAIM_PULSE_TIME)
      .SetLoops(CLAIM_PULSE_LOOPS, engine::LoopType::Yoyo)
      .OnComplete([self, amount] {
        // Released before the window is checked, because the block reaches beyond this window and
        // must not outlast it.
        GameUtil::SetUIInputBlocked(false);
        if (UI_CashWheel* w = self.Get()) w->Pay(amount);
      });
}

void UI_CashWheel::OnCloseClicked() {
  if (mPaying) return;
  // Pay does not look at this flag itself, so it has to be set here to turn away a second tap or a
  // late video reward.
  mPaying = true;
  StopPointer();
  Pay(mBaseReward);
}

// --- paying ---------------------------------------------------------------------

void UI_CashWheel::Pay(int amount) {
  engine::CanvasGroup* panel = mResult.Get();
  engine::GameObject* main = mResultMain.Get();
  engine::Text* num = mResultNum.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::Weak<UI_CashWheel> self(this);
  const auto credit = [self, amount] {
    UI_CashWheel* w = self.Get();
    if (!w) return;
    // The flight starts at the reward icon on the result panel, or at the window's own position if
    // that icon is gone.
    engine::GameObject* from = w->mResultReward.Get();
    PlayerDataManager::Instance().AddRewardWithFlight(
        RewardType::Cash, amount, from ? from->transform().position() : w->gameObject().transform().position());
    w->Close();
  };
  // With any part of the show missing, the cash is credited and the window closed directly.
  if (!panel || !main || !num || !tweens) {
    credit();
    return;
  }
  panel->gameObject().SetActive(true);
  panel->SetAlpha(0);
  num->SetText(MoneyFormat::GetCashText(amount, false));
  num->SetColor({1, 1, 1, 0});
  // The inner part stays hidden at double size until the panel has faded in; then it drops to 0.9,
  // bounces to 1.1 and settles at 1.
  main->SetActive(false);
  main->transform().SetLocalScale({2, 2, 1});
  // Ends an earlier show on this panel. It finds it because the sequence is given the panel as its
  // target at the end of this method.
  tweens->KillTarget(panel);

  engine::RectTransform& mainRect = main->transform();
  engine::Sequence show = tweens->CreateSequence();
  // The number fades in while the scale bounces, so that step lasts as long as the 0.3 s fade. In
  // all 0.3 + 0.15 + 0.3 + 0.15 + 0.5 + 0.3 = 1.7 s pass before the credit.
  show.Append(tweens->Fade(*panel, 1.f, 0.3f))
      .AppendCallback([self] {
        if (UI_CashWheel* w = self.Get())
          if (engine::GameObject* m = w->mResultMain.Get()) m->SetActive(true);
      })
      .Append(tweens->Scale(mainRect, 0.9f, 0.15f))
      .Append(tweens->Fade(*num, 1.f, 0.3f))
      .Join(tweens->Scale(mainRect, 1.1f, 0.15f))
      .Append(tweens->Scale(mainRect, 1.f, 0.15f))
      .AppendInterval(0.5f)
      .Append(tweens->Fade(*panel, 0.f, 0.3f))
      .OnComplete(credit);
  show.SetTarget(panel);
}

// --- closing --------------------------------------------------------------------

void UI_CashWheel::OnClose() { StopPointer(); }
