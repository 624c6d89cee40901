// The cash-out's parts on the main screen: the button, the floating hint
// and the channel bubble.

#include "cashout/CashOutBtn.h"
#include "cashout/CashOutTaskManager.h"
#include "cashout/CashOutUi.h"
#include "cashout/CashTipsUI.h"
#include "cashout/PaypalIconAnim.h"
#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/GameUtil.h"
#include "player/PlayerDataManager.h"
#include "player/TimeUtil.h"
#include "ui/UIManager.h"

namespace {

bool InPackB() { return PackSwitch::Instance().IsPackB(); }
int PlayerCash() {
  const GameData* player = PlayerDataManager::Instance().Data();
  return player ? player->Cash : 0;
}

// The live hint, for MoveTo.
engine::Weak<CashTipsUI>& CurrentHint() {
  static engine::Weak<CashTipsUI> hint;
  return hint;
}

}  // namespace

// --- CashOutBtn -------------------------------------------------------------------------

const char* CashOutBtn::EntryWindow() {
  return CashOutTaskManager::Instance().IsNewPlayer() ? "UI_NewPlayerActive" : "UI_CashCashOut";
}

void CashOutBtn::OpenEntry() { UIManager::Instance().OpenWindow(EntryWindow()); }

void CashOutBtn::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>()) UIUtil::BindButton(*button, [] { OpenEntry(); });
}

void CashOutBtn::OnEnable() {
  if (!InPackB()) {
    gameObject().SetActive(false);
    return;
  }
  if (auto* icon = UIUtil::FindChild<engine::Image>(gameObject(), "Icon"))
    icon->SetSprite(GameUtil::GetChannelIcon(), GameUtil::ChannelIconAddress().atlas + "/" +
                                                    GameUtil::ChannelIconAddress().sprite);
  engine::Weak<CashOutBtn> self(this);
  UIUtil::AddTimer(this, 1.f, 0, [self] {
    if (CashOutBtn* button = self.Get()) button->ShowLabel();
  });
}

void CashOutBtn::ShowLabel() {
  auto* label = UIUtil::FindChild<engine::Text>(gameObject(), "Text");
  CashOutTaskManager& tasks = CashOutTaskManager::Instance();
  if (tasks.IsNewPlayer()) {
    CashOutUi::SetText(label, TimeUtil::FormatCountdownHMS(tasks.Data().NewPlayerActiveEndTime));
    return;
  }
  CashOutUi::SetText(label, CashOutUi::Text("cash_out"));
  UIUtil::RemoveTimer(this);  // the activity does not come back
}

void CashOutBtn::OnDisable() { UIUtil::RemoveTimer(this); }

// --- CashTipsUI -------------------------------------------------------------------------

void CashTipsUI::MoveTo(engine::Vec3 worldPosition) {
  CashTipsUI* hint = CurrentHint().Get();
  if (!hint) return;
  engine::RectTransform& rect = hint->gameObject().transform();
  rect.SetPosition(worldPosition);
  engine::Vec3 local = rect.localPosition();
  local.y -= BELOW_TARGET;
  rect.SetLocalPosition(local);
  hint->StartBobbing();
}

void CashTipsUI::Awake() {
  CurrentHint() = engine::Weak<CashTipsUI>(this);
  if (auto* button = UIUtil::FindChild<engine::Button>(gameObject(), "Image"))
    UIUtil::BindButton(*button, [] { CashOutBtn::OpenEntry(); });
  mLastCash = PlayerCash();
}

void CashTipsUI::OnEnable() {
  if (!InPackB()) {
    gameObject().SetActive(false);
    return;
  }
  EventBus::Instance().Subscribe(this, &CashTipsUI::OnCashChanged);
  StartBobbing();
  Refresh(true);
}

void CashTipsUI::OnDisable() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
}

void CashTipsUI::OnDestroy() {
  EventBus::Instance().Unsubscribe<CashChangedEvent>(this);
  UIUtil::RemoveTimer(this);
}

void CashTipsUI::StartBobbing() {
  engine::GameObject* image = gameObject().Find("Image");
  if (!image || !engine::Engine::HasCurrent()) return;
  engine::TweenService& tweens = engine::Engine::Current().tweens();
  tweens.KillTarget(this);
  engine::RectTransform& rect = image->transform();
  const float restY = 0.f;
  engine::Vec3 local = rect.localPosition();
  local.y = restY;
  rect.SetLocalPosition(local);
  tweens.LocalMoveY(rect, restY - BOB_DISTANCE, BOB_SECONDS)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetTarget(this);
}

bool CashTipsUI::HiddenForGood() const {
  for (const CashOutTaskData& task : CashOutTaskManager::Instance().GetTasks(CashOutKind::Cash))
    if (task.CurState() != CashOutTaskState::None && task.CurState() != CashOutTaskState::CanCashOut) return true;
  return false;
}

int CashTipsUI::Target() const {
  const CashOutRow* first = CashOutTaskManager::Instance().Row(CashOutKind::Cash, 0);
  return first ? first->CardValue : 0;
}

void CashTipsUI::Refresh(bool atCreation) {
  const int cash = PlayerCash();
  const int rise = cash - mLastCash;
  mLastCash = cash;
  if (HiddenForGood() || Target() <= 0) return Hide();
  if (cash >= Target()) {
    Show(CashOutUi::Text("cashout_tips2"));
    const GameData* player = PlayerDataManager::Instance().Data();
    if (player && !player->HasGuideCashOut) EventBus::Instance().Publish(GuideRequestEvent{GuideKind::Cashout_Cash});
    return;
  }
  if (atCreation) return Hide();
  if (rise >= RISE_TO_HINT && (!mLastShown || TimeUtil::SecondsSince(*mLastShown) >= HINT_GAP_SECONDS)) {
    Show(CashOutUi::Text("cashout_tips1", {CashOutUi::CashText(Target() - cash, false)}));
    engine::Weak<CashTipsUI> self(this);
    UIUtil::AddTimer(this, SHORT_HINT_SECONDS, 1, [self] {
      if (CashTipsUI* hint = self.Get()) hint->Hide();
    }, SHORT_HINT_SECONDS);
  }
}

void CashTipsUI::OnCashChanged(const CashChangedEvent& /*event*/) { Refresh(false); }

void CashTipsUI::Show(const std::string& text) {
  mLastShown = TimeUtil::Now();
  CashOutUi::SetText(UIUtil::FindChild<engine::Text>(gameObject(), "Image/Text"), text);
  CashOutUi::SetActive(gameObject().Find("Image"), true);
}

void CashTipsUI::Hide() { CashOutUi::SetActive(gameObject().Find("Image"), false); }

// --- PaypalIconAnim ---------------------------------------------------------------------

void PaypalIconAnim::OnEnable() {
  if (!InPackB()) {
    gameObject().SetActive(false);
    return;
  }
  CashOutUi::ShowChannelSprite(gameObject().GetComponent<engine::Image>(), "pay_bubble_", CashOutUi::MainPayChannel());
}
