/*
 * Drives the big-win popup from opening to payout. OnInit binds the parts of the template, and
 * OnOpen takes the message, dresses the panel and starts the time limit. A tap or that limit leads
 * to EndAnnouncement, which triggers the hide animation and leaves the closing to the panel. The
 * reward is guarded by one flag, set on opening and cleared by the first credit, whichever path
 * asks for it.
 */
#include "slot/UI_BigWin.h"

#include <string>

#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/TimerManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/UIUtil.h"
#include "slot/PanelBigWinUI.h"
#include "ui/Haptics.h"
#include "ui/SpriteLoader.h"
#include "ui/WindowRegistry.h"

namespace {

constexpr std::string_view BIG_WIN_WINDOW = "UI_BigWin";

}  // namespace

// Type 1 and any unknown type get the plain big-win art, so a wrong type still shows a complete
// window.
UI_BigWin::TypeArt UI_BigWin::ArtOf(int type) {
  switch (type) {
    case 2:
      return {"mega_win_title1", "mega_win_title2", "mega_win_bg"};
    case 3:
      return {"super_win_title1", "super_win_title2", "super_win_bg"};
    default:
      return {"big_win_title1", "big_win_title2", "big_win_bg"};
  }
}

PanelBigWinUI* UI_BigWin::Panel() const { return mPBW.Get(); }

void UI_BigWin::OnInit() {
  engine::GameObject& root = gameObject();
  mPBW = UIUtil::RequireChild<PanelBigWinUI>(root, "PanelBigWin", BIG_WIN_WINDOW);
  mAnim = UIUtil::RequireChild<engine::Animator>(root, "PanelBigWin", BIG_WIN_WINDOW);
  mTextBg = UIUtil::RequireChild<engine::Image>(root, "PanelBigWin/Bg", BIG_WIN_WINDOW);
  mBigText = UIUtil::RequireChild<engine::Image>(root, "PanelBigWin/Front/BigImage", BIG_WIN_WINDOW);
  mWinText = UIUtil::RequireChild<engine::Image>(root, "PanelBigWin/Front/Win", BIG_WIN_WINDOW);
  mBtn = UIUtil::RequireChild<engine::Button>(root, "Image", BIG_WIN_WINDOW);
  if (PanelBigWinUI* panel = mPBW.Get()) {
    // The panel gets its window before the animator is bound to it, so the back reference is there
    // when animation events arrive.
    panel->mParent = this;
    if (engine::Animator* anim = mAnim.Get()) panel->BindAnimator(*anim);
  }
  if (engine::Button* button = mBtn.Get()) {
    engine::Weak<UI_BigWin> self = this;
    // Added once here and not in OnOpen, where each opening would add another listener.
    button->onClick.AddListener([self] {
      if (UI_BigWin* window = self.Get()) window->EndAnnouncement(true);
    });
  }
}

void UI_BigWin::SetPicture(engine::Image* image, const std::string& sprite, bool nativeSize) {
  if (!image) return;
  // The address is built from the same atlas and name as the sprite, so the two must change
  // together.
  image->SetSprite(SpriteLoader::GetSprite(ATLAS, sprite), std::string(ATLAS) + "/" + sprite);
  if (nativeSize) image->SetNativeSize();
}

void UI_BigWin::OnOpen(const UIMessagePtr& message) {
  // EndAnnouncement disables the button, and OnResume reads a disabled button as an end in
  // progress, so a new opening has to enable it again.
  if (engine::Button* button = mBtn.Get()) button->SetInteractable(true);
  if (GameData* data = PlayerDataManager::Instance().Data())
    data->NextCanBigWin = data->TotalSpinTimes + BIG_WIN_PAUSE_SPINS;
  Haptics::Selection();
  if (const BigWinArgs* args = MessageAs<BigWinArgs>(message))
    mData = *args;
  else
    mData = BigWinArgs{};
  mRewardPending = true;

  if (PanelBigWinUI* panel = mPBW.Get()) {
    panel->Prepare(mData);
    for (int i = 1; i <= STAR_COUNT; ++i) {
      // Star 2 of a super win (type 3) takes "bigstar2_3", the same picture on the left and the
      // right side.
      const std::string picture = "bigstar" + std::to_string(i) + "_" + std::to_string(mData.Type);
      for (const char* side : {"star/leftstar/bigstar", "star/rightstar/bigstar"}) {
        const std::string path = side + std::to_string(i);
        SetPicture(UIUtil::RequireChild<engine::Image>(panel->gameObject(), path, BIG_WIN_WINDOW), picture, false);
      }
    }
  }
  const TypeArt art = ArtOf(mData.Type);
  // The two titles take the size of their pictures, which may differ by type, while the background
  // keeps its template size.
  SetPicture(mBigText.Get(), art.bigText, true);
  SetPicture(mWinText.Get(), art.winText, true);
  SetPicture(mTextBg.Get(), art.textBg, false);

  engine::Weak<UI_BigWin> self = this;
  // Runs once, after the time limit. This window is the owner, so a tap or OnClose can remove the
  // timer.
  TimerManager::Instance().Start(
      this, AUTO_END_TIME, 1,
      [self] {
        if (UI_BigWin* window = self.Get()) window->EndAnnouncement(false);
      },
      AUTO_END_TIME);
}

void UI_BigWin::EndAnnouncement(bool cancelTimers) {
  if (engine::Button* button = mBtn.Get()) button->SetInteractable(false);
  if (engine::Animator* anim = mAnim.Get()) anim->SetTrigger(HIDE_TRIGGER);
  // The timer's own callback passes false, as it is a single shot that has already fired. A tap
  // passes true, so the hide trigger is not set a second time later.
  if (cancelTimers) TimerManager::Instance().Remove(this);
}

void UI_BigWin::OnResume() {
  // A popup that opened on top (the chests a third key opens) covered the
  // panel while it was leaving; uncovered, its animation starts over from the
  // show state, so the end is asked for again or nothing would close it.
  engine::Button* button = mBtn.Get();
  if (button && !button->interactable())
    if (engine::Animator* anim = mAnim.Get()) anim->SetTrigger(HIDE_TRIGGER);
}

void UI_BigWin::PlayShow(std::function<void()> /*callback*/) {}

void UI_BigWin::PlayHide(std::function<void()> callback) {
  // There is no hide motion to wait for, since the panel has already played it, so the close goes
  // on at once.
  if (callback) callback();
}

void UI_BigWin::CreditPendingReward() {
  if (!mRewardPending) return;
  // Cleared before the credit, so a call that comes back here while the reward is being added
  // finds nothing left to pay.
  mRewardPending = false;
  PlayerDataManager::Instance().AddRewardWithFlight(mData.RewardType, mData.RewardNum, {0, 0, 0});
}

void UI_BigWin::OnClose() {
  // The time limit must not fire on a closed window, which would set the hide trigger for the next
  // opening.
  TimerManager::Instance().Remove(this);
  CreditPendingReward();
  const GameData* data = PlayerDataManager::Instance().Data();
  // The cash-out guide is requested after the credit, so the balance already holds the reward when
  // the guide starts.
  if (PackSwitch::Instance().IsPackB() && data && data->TotalSpinTimes == 1)
    EventBus::Instance().Publish(GuideRequestEvent{GuideKind::Cashout_Cash});
}

void RegisterBigWinWindow() {
  RegisterWindow<UI_BigWin>("UI_BigWin");
  // The template loader uses these setters to fill the panel's references by name, and the getters
  // read them back.
  engine::ComponentRegistry::Register<PanelBigWinUI>("PanelBigWinUI")
      .Reference<engine::Text>(
          "mNum", [](PanelBigWinUI& p, engine::Text* t) { p.mNum = t; },
          [](const PanelBigWinUI& p) -> const engine::Text* { return p.mNum.Get(); })
      .Reference<engine::GameObject>(
          "mIcon", [](PanelBigWinUI& p, engine::GameObject* o) { p.mIcon = o; },
          [](const PanelBigWinUI& p) -> const engine::GameObject* { return p.mIcon.Get(); });
}
