/*
 * Shows a big win's amount, counts it up and plays its fanfare. Prepare stores the reward in
 * mData, which the hooks read later, so it has to run before the timeline starts. The hooks then
 * open at half the amount, tween it to the full one and close the window. WriteAmount does the
 * text writing throughout, and the tween is found again by its target, this panel.
 */
#include "slot/PanelBigWinUI.h"

#include "engine/anim/Animator.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "ui/AudioManager.h"

const char* PanelBigWinUI::Fanfare(int type) {
  switch (type) {
    case 2:
      return "megawin";
    case 3:
      return "superwin";
    default:
      return "bigwin";
  }
}

std::string PanelBigWinUI::AmountText(const BigWinArgs& data, long long amount) {
  if (data.RewardType == RewardType::Gold) return MoneyFormat::FormatToken(amount);
  return MoneyFormat::GetCashText(amount, true);
}

UI_BigWin* PanelBigWinUI::Parent() const {
  // The bound window comes first; failing that, the search starts above this object, and its
  // result is not stored.
  if (UI_BigWin* parent = mParent.Get()) return parent;
  engine::GameObject* up = gameObject().parent();
  return up ? up->GetComponentInParent<UI_BigWin>() : nullptr;
}

void PanelBigWinUI::BindAnimator(engine::Animator& animator) {
  // The hooks hold a weak reference, so one fired after the panel is gone does nothing.
  engine::Weak<PanelBigWinUI> self = this;
  auto hook = [self](void (PanelBigWinUI::*op)()) {
    return [self, op] {
      if (PanelBigWinUI* panel = self.Get()) (panel->*op)();
    };
  };
  animator.SetHook("OpenSound", hook(&PanelBigWinUI::OpenSound));
  animator.SetHook("BeginNumChange", hook(&PanelBigWinUI::BeginNumChange));
  animator.SetHook("ForceSetNum", hook(&PanelBigWinUI::ForceSetNum));
  animator.SetHook("CloseSound", hook(&PanelBigWinUI::CloseSound));
  animator.SetHook("OnEnd", hook(&PanelBigWinUI::OnEnd));
}

void PanelBigWinUI::Prepare(const BigWinArgs& data) {
  // A count still running would go on writing the previous reward over the new one.
  KillCount();
  mData = data;
  if (engine::GameObject* icon = mIcon.Get()) icon->SetActive(data.RewardType == RewardType::Cash);
  WriteAmount(data.RewardNum / 2);
}

void PanelBigWinUI::WriteAmount(long long amount) {
  engine::Text* num = mNum.Get();
  if (!num) return;
  num->SetText(AmountText(mData, amount));
  if (mData.RewardType == RewardType::Cash)
    if (engine::GameObject* icon = mIcon.Get()) GameUtil::AlignIconAndText(*icon, *num, ICON_GAP, 0);
}

void PanelBigWinUI::OpenSound() {
  WriteAmount(mData.RewardNum / 2);
  // Stops a fanfare of ours that is still playing before mSound is overwritten.
  CloseSound();
  engine::AudioSource* sound = AudioManager::Instance().PlaySoundOnce(Fanfare(mData.Type));
  mSound = sound;
  mSoundClip = sound ? sound->clip() : nullptr;
}

void PanelBigWinUI::BeginNumChange() {
  KillCount();
  if (!engine::Engine::HasCurrent()) {
    WriteAmount(mData.RewardNum);
    return;
  }
  // Getter and setter share this value, which has to outlive the call. A reward of 1000 starts at
  // 500 and, the ease being linear, reads 750 after one second; a reward of 101 starts at 50.
  auto current = std::make_shared<float>(static_cast<float>(mData.RewardNum / 2));
  engine::Weak<PanelBigWinUI> self = this;
  engine::Engine::Current()
      .tweens()
      .To(
          this, [current] { return *current; },
          [self, current](float v) {
            *current = v;
            if (PanelBigWinUI* panel = self.Get()) panel->WriteAmount(static_cast<long long>(v));
          },
          static_cast<float>(mData.RewardNum), COUNT_TIME)
      .SetEase(engine::Ease::Linear)
      .SetTarget(this);
}

bool PanelBigWinUI::IsCounting() const {
  return engine::Engine::HasCurrent() && engine::Engine::Current().tweens().IsTweening(this);
}

void PanelBigWinUI::KillCount() {
  if (engine::Engine::HasCurrent()) engine::Engine::Current().tweens().KillTarget(this);
}

void PanelBigWinUI::ForceSetNum() {
  // Killed first, or the next tween step would overwrite the full amount.
  KillCount();
  WriteAmount(mData.RewardNum);
}

void PanelBigWinUI::CloseSound() {
  // the pool hands an idle player to the next sound: stop only our fanfare
  if (engine::AudioSource* sound = mSound.Get())
    if (sound->clip() && sound->clip() == mSoundClip) sound->Stop();
  // With both cleared, a repeated call stops nothing.
  mSound = nullptr;
  mSoundClip = nullptr;
}

void PanelBigWinUI::OnEnd() {
  if (UI_BigWin* window = Parent()) window->Close(false);
}

// The tween is keyed by this panel's address, so it is removed before that address goes stale.
void PanelBigWinUI::OnDestroy() { KillCount(); }
