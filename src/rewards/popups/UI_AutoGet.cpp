/*
 * Shows one prize and pays it on a single tap. OnOpen reads the type and amount and puts the
 * animated parts into their start state, PlayShow animates from there and lifts the input mask at
 * the end, and OnClaimClicked credits the prize and closes. OnOpen has to come first, because
 * PlayShow sets no start values of its own.
 */
#include "rewards/popups/UI_AutoGet.h"

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/MoneyFormat.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "rewards/WindowParts.h"

namespace {

constexpr std::string_view AUTO_GET_WINDOW = "UI_AutoGet";

std::string AutoGetAmountText(RewardType type, int num) {
  // Cash and Amazon amounts go through the money format; another type is written as a plain
  // integer, so 50 reads "+50".
  if (type == RewardType::Cash || type == RewardType::Amazon) return "+" + MoneyFormat::GetCashText(num, false);
  return "+" + std::to_string(num);
}

}  // namespace

void UI_AutoGet::OnInit() {
  engine::GameObject& root = gameObject();
  mGroup = root.GetComponent<engine::CanvasGroup>();
  if (!mGroup.Get()) Log::Error("UI_AutoGet: 节点缺失 CanvasGroup");
  mBase = UIUtil::RequireObject(root, "Base", AUTO_GET_WINDOW);
  mNumText = UIUtil::RequireChild<engine::Text>(root, "Base/Num", AUTO_GET_WINDOW);
  mIcon = UIUtil::RequireObject(root, "Base/Icon", AUTO_GET_WINDOW);
  // Same node as mIcon: the image takes the sprite, the object gives the flight its start
  // position.
  mIconImage = UIUtil::RequireChild<engine::Image>(root, "Base/Icon", AUTO_GET_WINDOW);
  mLight = UIUtil::RequireChild<engine::Image>(root, "Base/Light", AUTO_GET_WINDOW);
  mOther = UIUtil::RequireChild<engine::CanvasGroup>(root, "Base/Other", AUTO_GET_WINDOW);
  mMask = UIUtil::RequireObject(root, "Mask", AUTO_GET_WINDOW);
  UIUtil::BindChildButton(root, "Base/Other/Button", AUTO_GET_WINDOW, [this] { OnClaimClicked(); });
}

void UI_AutoGet::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<AutoGetArgs>(message);
  if (!args) Log::Error("UI_AutoGet: 没有奖励参数");
  // Without arguments the popup still opens, as an Empty prize of 0, and values from an earlier
  // opening are not shown again.
  mType = args ? args->Type : RewardType::Empty;
  mNum = args ? args->Num : 0;
  mClaimed = false;
  if (engine::Text* num = mNumText.Get()) num->SetText(AutoGetAmountText(mType, mNum));
  if (engine::Image* icon = mIconImage.Get()) icon->SetSprite(GameUtil::GetRewardIcon(mType));
  if (engine::GameObject* mask = mMask.Get()) mask->SetActive(true);

  // Tweens left from an earlier opening have to end before the start values are written, or they
  // would go on overwriting them.
  StopShow();
  if (engine::Image* light = mLight.Get()) {
    light->SetColor({1, 1, 1, 0});
    light->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
  }
  if (engine::CanvasGroup* other = mOther.Get()) other->SetAlpha(0);
  if (engine::GameObject* base = mBase.Get()) {
    base->SetActive(false);
    // Starts at double size, so the first step of the show shrinks the panel into place.
    base->transform().SetLocalScale({2, 2, 1});
  }
  if (engine::CanvasGroup* group = mGroup.Get()) group->SetAlpha(0);
}

void UI_AutoGet::StopShow() {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!tweens) return;
  // The light is listed twice because it fades through its Image and scales through its transform,
  // which are separate targets. The show's sequence has mGroup as its target, so that entry stops
  // the sequence as a whole. Missing parts come in as null and are skipped.
  for (engine::Object* target : std::initializer_list<engine::Object*>{
           mGroup.Get(), mOther.Get(), mLight.Get(), mBase.Get() ? &mBase.Get()->transform() : nullptr,
           mLight.Get() ? &mLight.Get()->gameObject().transform() : nullptr})
    if (target) tweens->KillTarget(target);
}

void UI_AutoGet::PlayShow(std::function<void()> callback) {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::CanvasGroup* group = mGroup.Get();
  engine::CanvasGroup* other = mOther.Get();
  engine::Image* light = mLight.Get();
  engine::GameObject* base = mBase.Get();
  engine::Weak<engine::GameObject> mask = mMask;
  // Used by both the animated and the plain path, so each ends by lifting the mask and then
  // calling back.
  auto finish = [mask, callback = std::move(callback)] {
    if (engine::GameObject* m = mask.Get()) m->SetActive(false);
    if (callback) callback();
  };
  // The sequence needs all of these parts. If one is missing, finish still has to run, or the mask
  // would stay up over the claim button.
  if (!tweens || !group || !other || !light || !base) {
    // Without its parts (logged at set-up) the popup shows as it stands.
    if (group) group->SetAlpha(1);
    if (other) other->SetAlpha(1);
    if (base) {
      base->SetActive(true);
      base->transform().SetLocalScale({1, 1, 1});
    }
    finish();
    return;
  }
  base->SetActive(true);
  engine::RectTransform& panel = base->transform();
  engine::RectTransform& lightRect = light->gameObject().transform();
  // Insert places steps by absolute time, so they overlap. The panel goes from 2 to 0.9 by 0.15 s,
  // to 1.1 by 0.3 s and to 1.0 by 0.45 s; these three follow one another because they write the
  // same scale. The popup's fade ends at 0.3 s, those of the claim row and light at 0.45 s, and
  // then finish runs.
  tweens->CreateSequence()
      .Insert(0, tweens->Fade(*group, 1.f, 0.3f))
      .Insert(0, tweens->Scale(panel, 0.9f, 0.15f))
      .Insert(0.15f, tweens->Fade(*other, 1.f, 0.3f))
      .Insert(0.15f, tweens->Fade(*light, 1.f, 0.3f))
      .Insert(0.15f, tweens->Scale(lightRect, 1.f, 0.15f))
      .Insert(0.15f, tweens->Scale(panel, 1.1f, 0.15f))
      .Insert(0.3f, tweens->Scale(panel, 1.f, 0.15f))
      .SetTarget(group)
      .OnComplete(std::move(finish));
}

void UI_AutoGet::PlayHide(std::function<void()> callback) {
  // Nothing is animated, so the callback is answered at once.
  if (callback) callback();
}

void UI_AutoGet::OnClaimClicked() {
  if (mClaimed) return;  // one prize, paid once
  mClaimed = true;
  engine::GameObject* icon = mIcon.Get();
  // Credited before Close, while the icon can still give the start position; without an icon the
  // flight starts from the window's own position.
  PlayerDataManager::Instance().AddRewardWithFlight(
      mType, mNum, icon ? icon->transform().position() : gameObject().transform().position());
  Close();
}
