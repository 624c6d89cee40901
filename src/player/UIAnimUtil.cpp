#include "player/UIAnimUtil.h"

#include <memory>
#include <unordered_map>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"

namespace {

struct AnimState {
  engine::TweenService* tweens = nullptr;
  std::function<void(engine::GameObject&)> fitBackground;
  // Label identity -> the count-up running on it.
  std::unordered_map<const void*, engine::Tween> balanceCounts;
};

AnimState& State() {
  static AnimState state;
  return state;
}

const void* LabelKey(const engine::Text& label) { return engine::Weak<engine::Object>(&label).Key(); }

engine::CanvasGroup& AlphaGroupOf(engine::GameObject& object) {
  if (auto* group = object.GetComponent<engine::CanvasGroup>()) return *group;
  return object.AddComponent<engine::CanvasGroup>();
}

// The three children the popup animations work on, or false (logged).
bool HasPopupLayout(const engine::GameObject& root) {
  if (root.ChildCount() >= 3) return true;
  Log::Error("结构不对!不能使用此动画");
  return false;
}

void SetScale(engine::GameObject& object, float scale) { object.transform().SetLocalScale({scale, scale, scale}); }

}  // namespace

void UIAnimUtil::SetTweenService(engine::TweenService* tweens) {
  State().tweens = tweens;
  State().balanceCounts.clear();
}

engine::TweenService* UIAnimUtil::TweenService() { return State().tweens; }

void UIAnimUtil::SetBackgroundFitter(std::function<void(engine::GameObject&)> fitter) {
  State().fitBackground = std::move(fitter);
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
  AnimState& state = State();
  const void* key = LabelKey(label);

  // Forget the count-ups that ended without reporting (their label went).
  std::erase_if(state.balanceCounts, [](const auto& entry) { return !entry.second.IsActive(); });
  if (auto running = state.balanceCounts.find(key); running != state.balanceCounts.end()) {
    engine::Tween stopped = running->second;
    state.balanceCounts.erase(running);
    stopped.Kill(false);
  }

  if (!state.tweens) {
    Log::Error("UIAnimUtil: no tween service; the balance is shown without counting");
    label.SetText(GetRewardText(rewardType, target));
    return;
  }

  auto shown = std::make_shared<int>(bNum);
  engine::Text* text = &label;
  engine::Tween count = state.tweens->To(
      &label, [shown] { return *shown; },
      [shown, text, rewardType](int value) {
        *shown = value;
        text->SetText(GetRewardText(rewardType, value));
      },
      target, BALANCE_COUNT_TIME);
  count.OnComplete([key, count] {
    auto& counts = State().balanceCounts;
    if (auto entry = counts.find(key); entry != counts.end() && entry->second == count) counts.erase(entry);
  });
  state.balanceCounts[key] = count;
}

bool UIAnimUtil::IsCounting(const engine::Text& label) {
  const auto& counts = State().balanceCounts;
  const auto entry = counts.find(LabelKey(label));
  return entry != counts.end() && entry->second.IsActive();
}

void UIAnimUtil::PlayPopupShow(engine::GameObject& root, std::function<void()> callback) {
  if (!HasPopupLayout(root)) return;
  engine::GameObject& background = *root.Child(0);
  engine::GameObject& content = *root.Child(1);
  engine::GameObject& mask = *root.Child(2);
  AnimState& state = State();

  if (state.fitBackground) state.fitBackground(background);
  engine::CanvasGroup& backgroundAlpha = AlphaGroupOf(background);
  engine::CanvasGroup& contentAlpha = AlphaGroupOf(content);
  mask.SetActive(true);

  if (!state.tweens) {
    Log::Error("UIAnimUtil: no tween service; the popup is shown at once");
    backgroundAlpha.SetAlpha(1);
    contentAlpha.SetAlpha(1);
    SetScale(content, 1.0f);
    mask.SetActive(false);
    if (callback) callback();
    return;
  }
  engine::TweenService& tweens = *state.tweens;

  backgroundAlpha.SetAlpha(0);
  tweens.Fade(backgroundAlpha, 1.f, 0.1f);
  contentAlpha.SetAlpha(0);
  SetScale(content, 0.5f);

  const engine::Weak<engine::GameObject> maskHandle(&mask);
  tweens.CreateSequence()
      .Append(tweens.Scale(content.transform(), 1.2f, 0.2f))
      .Append(tweens.Scale(content.transform(), 1.0f, 0.05f))
      .Insert(0, tweens.Fade(contentAlpha, 1.f, 0.2f))
      .AppendCallback([maskHandle, callback = std::move(callback)] {
        if (engine::GameObject* m = maskHandle.Get()) m->SetActive(false);
        if (callback) callback();
      })
      .SetTarget(&root);
}

void UIAnimUtil::PlayPopupHide(engine::GameObject& root, std::function<void()> callback) {
  if (!HasPopupLayout(root)) return;
  engine::GameObject& background = *root.Child(0);
  engine::GameObject& content = *root.Child(1);
  engine::GameObject& mask = *root.Child(2);
  AnimState& state = State();

  engine::CanvasGroup& backgroundAlpha = AlphaGroupOf(background);
  engine::CanvasGroup& contentAlpha = AlphaGroupOf(content);
  mask.SetActive(true);

  if (!state.tweens) {
    Log::Error("UIAnimUtil: no tween service; the popup is hidden at once");
    backgroundAlpha.SetAlpha(0);
    contentAlpha.SetAlpha(0);
    SetScale(content, 0.5f);
    if (callback) callback();
    mask.SetActive(false);
    return;
  }
  engine::TweenService& tweens = *state.tweens;

  backgroundAlpha.SetAlpha(1);
  tweens.Fade(backgroundAlpha, 0.f, 0.1f);
  SetScale(content, 1.0f);
  contentAlpha.SetAlpha(1);

  const engine::Weak<engine::GameObject> maskHandle(&mask);
  tweens.CreateSequence()
      .Append(tweens.Scale(content.transform(), 1.2f, 0.05f))
      .Append(tweens.Scale(content.transform(), 0.5f, 0.2f))
      .Insert(0.05f, tweens.Fade(contentAlpha, 0.f, 0.2f))
      .AppendCallback([maskHandle, callback = std::move(callback)] {
        if (callback) callback();
        if (engine::GameObject* m = maskHandle.Get()) m->SetActive(false);
      })
      .SetTarget(&root);
}
