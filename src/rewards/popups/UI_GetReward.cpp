/*
 * Shows fragments of a physical prize, pays them once and plays the flight into the fragment
 * panel. Both buttons go through an ad call whose callbacks end in Pay, with a drawn factor or
 * with 1, or in CloseWithoutPaying. Pay credits first and animates afterwards: optional multiplier
 * show, panel slide, picture flight, then Finish. A missing element therefore shortens the
 * animation but does not cost the player the reward. mPaid lets one outcome through per opening,
 * and OnOpen undoes what the last flight did to the picture.
 */
#include "rewards/popups/UI_GetReward.h"

#include "ads/IAdPolicy.h"
#include "config/LanguageManager.h"
#include "core/EnumNames.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "data/DrawRewardRecords.h"
#include "data/EEDataManager.h"
#include "data/GameTables.h"
#include "engine/tween/TweenService.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "rewards/WindowParts.h"
#include "rewards/popups/MultiplierShow.h"

namespace {

constexpr std::string_view GET_REWARD_WINDOW = "UI_GetReward";

// The fragments that complete the prize (its `DrawRewardBase` row's Need).
int FragmentsNeeded(RewardType type) {
  // Without tables or a row for this prize the result is 0, and the panel's text then ends in
  // "/0".
  const EEDataManager* tables = GameTables::Get();
  const auto* row = tables ? tables->GetRecord<DrawRewardBase_Record>(std::string(EnumName(type))) : nullptr;
  return row ? row->Need() : 0;
}

// Prizes whose picture is tall stand lower in the frame.
bool StandsLow(RewardType type) {
  return type == RewardType::Macbook || type == RewardType::SonyTV || type == RewardType::LV_Bag ||
         type == RewardType::Switch;
}

// Changes x alone; the panel keeps the height it was laid out at.
void SetAnchoredX(engine::GameObject* object, float x) {
  if (!object) return;
  const engine::Vec2 at = object->transform().anchoredPosition();
  object->transform().SetAnchoredPosition({x, at.y});
}

}  // namespace

const std::vector<int>& UI_GetReward::FactorWeights() {
  static const std::vector<int> weights{50, 35, 10, 5};
  return weights;
}

// The position in the weight list plus 2 is the factor: position 0, with weight 50 of 100, gives
// 2, and position 3, with weight 5, gives 5. A weight added at the end would bring in factor 6.
int UI_GetReward::DrawFactor() { return GameUtil::PickWeighted(FactorWeights()) + 2; }

// --- set-up ---

void UI_GetReward::OnInit() {
  engine::GameObject& root = gameObject();
  mReward = UIUtil::RequireChild<engine::Image>(root, "Base/RewardBg/Reward", GET_REWARD_WINDOW);
  // The laid-out scale is taken here, before any flight has shrunk the picture; OnOpen and the
  // flight both work from it.
  if (engine::Image* reward = mReward.Get()) mRewardScale = reward->gameObject().transform().localScale();
  mLight = UIUtil::RequireObject(root, "Base/Light", GET_REWARD_WINDOW);
  mName = UIUtil::RequireChild<engine::Text>(root, "Base/Name", GET_REWARD_WINDOW);
  mResult = UIUtil::RequireChild<engine::Text>(root, "Base/Result", GET_REWARD_WINDOW);
  mAdIcon = UIUtil::RequireObject(root, "Base/ClaimBtn/Ad", GET_REWARD_WINDOW);
  mAdText = UIUtil::RequireChild<engine::Text>(root, "Base/ClaimBtn/Text", GET_REWARD_WINDOW);
  mFragmentPanel = UIUtil::RequireObject(root, "Base/Fragment", GET_REWARD_WINDOW);
  mFragmentIcon = UIUtil::RequireChild<engine::Image>(root, "Base/Fragment/Icon", GET_REWARD_WINDOW);
  mFragmentNum = UIUtil::RequireChild<engine::Text>(root, "Base/Fragment/Num", GET_REWARD_WINDOW);
  mClaimBtn = UIUtil::BindChildButton(root, "Base/ClaimBtn", GET_REWARD_WINDOW, [this] { OnClaimClicked(); });
  mCloseBtn = UIUtil::BindChildButton(root, "Base/CloseBtn", GET_REWARD_WINDOW, [this] { OnCloseClicked(); });
  // The button's text does not depend on the prize, so it is set once here, and the icon is
  // aligned after it.
  reward_parts::SetText(mAdText, LanguageManager::Instance().GetText("more_claim", {"X2~X5"}));
  reward_parts::Align(mAdIcon, mAdText, 20, 0);
}

// --- opening ---

void UI_GetReward::OnOpen(const UIMessagePtr& message) {
  const auto* args = MessageAs<GetRewardArgs>(message);
  if (!args) Log::Error("UI_GetReward: 没有奖励参数");
  mArgs = args ? *args : GetRewardArgs{};
  mPaid = false;
  reward_parts::SetActive(mResult, false);
  reward_parts::SetActive(mCloseBtn, true);
  reward_parts::SetActive(mClaimBtn, true);
  reward_parts::SetActive(mLight, true);
  // Parks the panel off screen before the opening, in case the last slide left it in view.
  SetAnchoredX(mFragmentPanel.Get(), FRAGMENT_AWAY_X);

  const auto sprite = GameUtil::GetRewardIcon(mArgs.RewardType);
  if (engine::Image* reward = mReward.Get()) {
    engine::RectTransform& rect = reward->gameObject().transform();
    // Finish puts back the position but not the scale, so a reused window would still show the
    // picture at 2/17 of its size without this.
    rect.SetLocalScale(mRewardScale);
    reward->SetSprite(sprite);
    rect.SetLocalPosition({0, StandsLow(mArgs.RewardType) ? -22.f : 8.f, 0});
  }
  if (engine::Image* icon = mFragmentIcon.Get()) icon->SetSprite(sprite);
  reward_parts::SetText(mName, GameUtil::GetRewardName(mArgs.RewardType));
}

// --- buttons ---

void UI_GetReward::OnClaimClicked() {
  if (mPaid) return;
  engine::Weak<UI_GetReward> self(this);
  IAdPolicy::Current().ShowRewardedVideo(
      [self] {
        // The factor is drawn when the reward callback arrives, not at the click, so a video that
        // is not rewarded draws nothing.
        if (UI_GetReward* window = self.Get()) window->Pay(DrawFactor());
      },
      "获取实物碎片", GameUtil::GetAdPlacement(mArgs.OpenBy),
      [self] {
        if (UI_GetReward* window = self.Get()) window->CloseWithoutPaying();
      });
}

void UI_GetReward::OnCloseClicked() {
  if (mPaid) return;
  engine::Weak<UI_GetReward> self(this);
  IAdPolicy::Current().ShowInterstitial(
      [self] {
        // Factor 1 pays the plain amount, so closing still gives the fragments; the last callback
        // is the one that pays nothing.
        if (UI_GetReward* window = self.Get()) window->Pay(1);
      },
      "放弃实物碎片奖励", GameUtil::GetAdPlacement(mArgs.OpenBy),
      [self] {
        if (UI_GetReward* window = self.Get()) window->CloseWithoutPaying();
      });
}

// Nothing paid: a chest of the nine-box that handed the prize shows 0, as it
// does for a cash prize given up.
void UI_GetReward::CloseWithoutPaying() {
  // After a payment this must do nothing, or the chest would receive a second event with 0.
  if (mPaid) return;
  mPaid = true;
  if (mArgs.OpenBy == RewardSource::DrawBox) EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{0});
  Close();
}

// --- paying ---

void UI_GetReward::Pay(int factor) {
  if (mPaid) return;
  mPaid = true;
  const int amount = factor * mArgs.RewardNum;
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.AddReward(mArgs.RewardType, amount, true);
  if (mArgs.OpenBy == RewardSource::DrawBox) EventBus::Instance().Publish(DrawBoxRewardClaimedEvent{amount});

  // Read after AddReward, so the new fragments are counted: 5 held and 12 paid against a need of
  // 30 shows "17/30".
  reward_parts::SetText(mFragmentNum, std::to_string(player.GetRewardNum(mArgs.RewardType)) + "/" +
                                          std::to_string(FragmentsNeeded(mArgs.RewardType)));
  reward_parts::SetActive(mClaimBtn, false);
  reward_parts::SetActive(mCloseBtn, false);
  // Remembered before the flight moves the picture, so that Finish can put it back.
  if (engine::Image* reward = mReward.Get()) mRewardPosition = reward->gameObject().transform().localPosition();

  engine::Weak<UI_GetReward> self(this);
  auto slideIn = [self] {
    if (UI_GetReward* window = self.Get()) window->FlyToFragments();
  };
  engine::Text* result = mResult.Get();
  engine::Image* reward = mReward.Get();
  engine::GameObject* frame = reward ? reward->gameObject().parent() : nullptr;
  // The multiplier show makes sense only above 1; a plain payment, or a missing text or frame,
  // goes straight to the slide. The empty argument is the count-up step, as this window has no
  // running amount.
  if (factor > 1 && result && frame) {
    MultiplierShow::Play(*result, factor, frame->transform(), {}, slideIn);
    return;
  }
  slideIn();
}

// Slides the panel in for 0.5 s, then shrinks the picture and moves it onto the icon together in
// 0.3 s. The payment is already made, so anything missing just leads to Finish.
void UI_GetReward::FlyToFragments() {
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  engine::GameObject* panel = mFragmentPanel.Get();
  engine::Image* reward = mReward.Get();
  engine::Image* icon = mFragmentIcon.Get();
  if (!tweens || !panel || !reward || !icon) {
    Finish();
    return;
  }
  engine::Weak<UI_GetReward> self(this);
  engine::Weak<engine::Image> target = mFragmentIcon;
  const engine::Vec3 shrunk = mRewardScale * PICTURE_SHRINK;
  tweens->AnchorPosX(panel->transform(), 0, 0.5f).SetTarget(&panel->transform()).OnComplete([self, target, shrunk] {
    UI_GetReward* window = self.Get();
    engine::TweenService* service = UIAnimUtil::TweenService();
    engine::Image* reward = window ? window->mReward.Get() : nullptr;
    engine::Image* icon = target.Get();
    // Checked again because elements may have gone during the slide; if the window is still there
    // it must be closed all the same.
    if (!window || !service || !reward || !icon) {
      if (window) window->Finish();
      return;
    }
    engine::RectTransform& rect = reward->gameObject().transform();
    service->Scale(rect, shrunk, 0.3f);
    // The icon's position is read only now, when the panel has arrived. Read before the slide, it
    // would send the picture off screen.
    service->Move(rect, icon->gameObject().transform().position(), 0.3f).OnComplete([self] {
      if (UI_GetReward* w = self.Get()) w->Finish();
    });
  });
}

// Puts the picture and the panel back at their resting places for the next opening; the scale is
// left to OnOpen.
void UI_GetReward::Finish() {
  Close();
  if (engine::Image* reward = mReward.Get()) reward->gameObject().transform().SetLocalPosition(mRewardPosition);
  SetAnchoredX(mFragmentPanel.Get(), FRAGMENT_AWAY_X);
}

void UI_GetReward::OnClose() {
  engine::Image* reward = mReward.Get();
  engine::GameObject* frame = reward ? reward->gameObject().parent() : nullptr;
  // The frame is found the same way as in Pay, so Stop gets the transform that Play was given.
  // There is no number text to stop, hence the null.
  MultiplierShow::Stop(mResult.Get(), frame ? &frame->transform() : nullptr, nullptr);
}
