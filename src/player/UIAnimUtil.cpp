#include "player/UIAnimUtil.h"

#include <memory>
#include <unordered_map>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "ui/PopupAnimation.h"

namespace {

struct AnimState {
  // Label identity -> the count-up running on it.
  std::unordered_map<const void*, engine::Tween> balanceCounts;
};

AnimState& AnimUtilState() {
  static AnimState state;
  return state;
}

const void* LabelKey(const engine::Text& label) { return engine::Weak<engine::Object>(&label).Key(); }

}  // namespace

void UIAnimUtil::SetTweenService(engine::TweenService* tweens) {
  PopupAnimation::SetTweenService(tweens);
  AnimUtilState().balanceCounts.clear();
}

engine::TweenService* UIAnimUtil::TweenService() { return PopupAnimation::TweenService(); }

void UIAnimUtil::SetBackgroundFitter(std::function<void(engine::GameObject&)> fitter) {
  PopupAnimation::SetBackgroundFitter(std::move(fitter));
}

std::string UIAnimUtil::GetRewardText(RewardType rewardType, int num) {
  switch (rewardType) {
    case RewardType::Gold:
      return MoneyFormat::FormatToken(num);
    case RewardType::Cash:
    case RewardType::Amazon:
      return MoneyFormat::GetCashText(num, false);
    default:
      return std::to_string(num);
  }
}

void UIAnimUtil::PlayBalanceCount(engine::Text& label, RewardType rewardType, int bNum) {
  const int target = PlayerDataManager::Instance().GetRewardNum(rewardType);
  AnimState& state = AnimUtilState();
  const void* key = LabelKey(label);

  // Forget the count-ups that ended without reporting (their label went).
  std::erase_if(state.balanceCounts, [](const auto& entry) { return !entry.second.IsActive(); });
  if (auto running = state.balanceCounts.find(key); running != state.balanceCounts.end()) {
    engine::Tween stopped = running->second;
    state.balanceCounts.erase(running);
    stopped.Kill(false);
  }

  engine::TweenService* tweens = PopupAnimation::TweenService();
  if (!tweens) {
    Log::Error("UIAnimUtil: no tween service; the balance is shown without counting");
    label.SetText(GetRewardText(rewardType, target));
    return;
  }

  auto shown = std::make_shared<int>(bNum);
  engine::Text* text = &label;
  engine::Tween count = tweens->To(
      &label, [shown] { return *shown; },
      [shown, text, rewardType](int value) {
        *shown = value;
        text->SetText(GetRewardText(rewardType, value));
      },
      target, BALANCE_COUNT_TIME);
  count.OnComplete([key, count] {
    auto& counts = AnimUtilState().balanceCounts;
    if (auto entry = counts.find(key); entry != counts.end() && entry->second == count) counts.erase(entry);
  });
  state.balanceCounts[key] = count;
}

bool UIAnimUtil::IsCounting(const engine::Text& label) {
  const auto& counts = AnimUtilState().balanceCounts;
  const auto entry = counts.find(LabelKey(label));
  return entry != counts.end() && entry->second.IsActive();
}

void UIAnimUtil::PlayPopupShow(engine::GameObject& root, std::function<void()> callback) {
  PopupAnimation::PlayShow(root, std::move(callback));
}

void UIAnimUtil::PlayPopupHide(engine::GameObject& root, std::function<void()> callback) {
  PopupAnimation::PlayHide(root, std::move(callback));
}
