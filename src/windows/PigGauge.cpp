#include "windows/PigGauge.h"

#include <string>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"

void PigGauge::Bind(engine::GameObject& pigButton, std::function<int()> count) {
  mProgress = UIUtil::FindChild<engine::Image>(pigButton, "ProgressBg/Progress");
  mText = UIUtil::FindChild<engine::Text>(pigButton, "ProgressBg/Text");
  mIcon = pigButton.Find("Icon");
  mLight = pigButton.Find("Light");
  mFull = pigButton.Find("Full");
  mCount = std::move(count);
  if (!mProgress.Get() || !mText.Get() || !mIcon.Get()) Log::Error("UI_Menu: 存钱罐节点缺失 PigBtn");
}

void PigGauge::Refresh() {
  const int count = mCount ? mCount() : 0;
  if (engine::Image* progress = mProgress.Get()) {
    progress->SetFillAmount(static_cast<float>(count) / FULL_COUNT);
    if (engine::GameObject* gauge = progress->gameObject().parent()) gauge->SetActive(count < FULL_COUNT);
  }
  if (engine::Text* text = mText.Get()) text->SetText(std::to_string(count) + "/" + std::to_string(FULL_COUNT));
  Stop();
  if (engine::GameObject* light = mLight.Get()) light->SetActive(count > FULL_COUNT - 1);
  if (engine::GameObject* full = mFull.Get()) full->SetActive(count > FULL_COUNT - 1);
  if (count >= FULL_COUNT) Wobble();
}

void PigGauge::Stop() {
  engine::GameObject* icon = mIcon.Get();
  if (!icon) return;
  if (engine::TweenService* tweens = UIAnimUtil::TweenService()) tweens->KillTarget(&icon->transform());
  icon->transform().SetLocalEulerAngles({0, 0, 0});
}

bool PigGauge::IsWobbling() const {
  engine::GameObject* icon = mIcon.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  return icon && tweens && tweens->IsTweening(&icon->transform());
}

void PigGauge::Wobble() {
  engine::GameObject* icon = mIcon.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!icon || !tweens) return;  // without tweens the full mark alone says the bank is full
  engine::RectTransform& pig = icon->transform();
  const int shown = mCount ? mCount() : 0;
  // One sequence for as long as the bank stays full: each loop pauses, then
  // wobbles back to upright, and nothing is made anew per wobble.
  engine::Sequence wobble = tweens->CreateSequence();
  wobble.AppendInterval(WOBBLE_PAUSE)
      .Append(tweens->LocalRotate(pig, -WOBBLE_ANGLE, 0.08f))
      .Append(tweens->LocalRotate(pig, WOBBLE_ANGLE, 0.15f))
      .Append(tweens->LocalRotate(pig, -WOBBLE_ANGLE, 0.15f))
      .Append(tweens->LocalRotate(pig, WOBBLE_ANGLE, 0.15f))
      .Append(tweens->LocalRotate(pig, 0, 0.08f))
      .SetLoops(-1, engine::LoopType::Restart)
      .SetTarget(&pig)
      // The gauge is read again after every wobble: a bank that changed is
      // shown afresh (an emptied one stops wobbling here).
      .OnStepComplete([this, shown] {
        if ((mCount ? mCount() : 0) != shown) Refresh();
      });
}
