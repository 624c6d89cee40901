#include "player/UIAnimUtil.h"

#include <unordered_map>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Text.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "ui/PopupAnimation.h"

namespace {

// The count-up of one label: the number it shows and the tween moving it.
// Kept while the label lives, so the next count-up on it reuses the entry
// and its tween's getter and setter hold one pointer (to this): counting up
// a balance allocates nothing once a label has counted before.
struct BalanceCount {
  engine::Weak<engine::Text> label;
  RewardType rewardType = RewardType::Gold;
  int shown = 0;
  engine::Tween tween;
};

struct AnimState {
  // Label identity -> its count-up (running or done).
  std::unordered_map<const void*, BalanceCount> balanceCounts;
};

AnimState& AnimUtilState() {
  static AnimState state;
  return state;
}

const void* LabelKey(const engine::Text& label) { return engine::Weak<engine::Object>(&label).Key(); }

}  // namespace

void UIAnimUtil::SetTweenService(engine::TweenService* tweens) {
  PopupAnimation::SetTweenService(tweens);
  // A count-up still running on the old service must not write through its
  // entry once the entry is gone.
  auto& counts = AnimUtilState().balanceCounts;
  for (auto& [key, count] : counts) count.tween.Kill(false);
  counts.clear();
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

  // Forget the labels that went (their count-ups went with them).
  for (auto it = state.balanceCounts.begin(); it != state.balanceCounts.end();) {
    if (it->second.label.IsAlive()) {
      ++it;
      continue;
    }
    it->second.tween.Kill(false);
    it = state.balanceCounts.erase(it);
  }
  BalanceCount& count = state.balanceCounts[key];
  count.tween.Kill(false);  // a count-up still running stops where it stands
  count.tween = {};
  count.label = engine::Weak<engine::Text>(&label);
  count.rewardType = rewardType;
  count.shown = bNum;

  engine::TweenService* tweens = PopupAnimation::TweenService();
  if (!tweens) {
    Log::Error("UIAnimUtil: no tween service; the balance is shown without counting");
    label.SetText(GetRewardText(rewardType, target));
    return;
  }

  BalanceCount* counting = &count;  // stays put: the map's entries keep their place
  count.tween = tweens->To(
      &label, [counting] { return counting->shown; },
      [counting](int value) {
        counting->shown = value;
        if (engine::Text* text = counting->label.Get()) text->SetText(GetRewardText(counting->rewardType, value));
      },
      target, BALANCE_COUNT_TIME);
}

bool UIAnimUtil::IsCounting(const engine::Text& label) {
  const auto& counts = AnimUtilState().balanceCounts;
  const auto entry = counts.find(LabelKey(label));
  return entry != counts.end() && entry->second.tween.IsActive();
}

void UIAnimUtil::PlayPopupShow(engine::GameObject& root, std::function<void()> callback) {
  PopupAnimation::PlayShow(root, std::move(callback));
}

void UIAnimUtil::PlayPopupHide(engine::GameObject& root, std::function<void()> callback) {
  PopupAnimation::PlayHide(root, std::move(callback));
}
