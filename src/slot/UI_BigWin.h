#pragma once
// The big-win announcement: a popup over the machine with the type's title
// art, a count-up of the reward and its fanfare. The reward is credited when
// the window closes, so a big win reaches the balance only after the show;
// a save during the show (the player leaves the game) credits it at once,
// and the close then pays nothing more. Opening it also holds back the next
// big-win window for three spins.
//
// The panel's motion is the Animator on "PanelBigWin" (template data): its
// show state calls OpenSound and BeginNumChange, and its "hide" trigger
// leads to a hide state that calls ForceSetNum, CloseSound and at its end
// OnEnd. A tap anywhere ("Image") or 3 s end the announcement early.
//
//   UIManager::Instance().OpenWindow<UI_BigWin>(std::make_shared<BigWinArgs>(args));

#include <functional>
#include <memory>
#include <string>

#include "core/RewardType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "ui/UIWindowBase.h"

class PanelBigWinUI;

// What UI_BigWin announces. Type: 1 gold big win, 2 mega (the scripted cash
// of spins 5 and 10), 3 super (the scripted cash of spin 1).
struct BigWinArgs : UIMessage {
  int Type = 1;
  int RewardNum = 0;
  ::RewardType RewardType = ::RewardType::Gold;
};

class UI_BigWin : public UIWindowBase {
 public:
  static constexpr float AUTO_END_TIME = 3.0f;
  static constexpr int BIG_WIN_PAUSE_SPINS = 3;
  static constexpr const char* ATLAS = "BigWin";
  static constexpr const char* HIDE_TRIGGER = "hide";
  static constexpr int STAR_COUNT = 4;

  void OnInit() override;
  void OnOpen(const UIMessagePtr& message) override;
  void OnClose() override;
  // Uncovered after a popup on top closed: an end that had begun starts again.
  void OnResume() override;
  // The panel's Animator does the showing; nothing else runs, nothing is called back.
  void PlayShow(std::function<void()> callback) override;
  void PlayHide(std::function<void()> callback) override;

  // Ends the announcement: the button goes unusable and the hide animation starts.
  void EndAnnouncement(bool cancelTimers);
  // Credits the announced reward unless this opening has already paid it.
  void CreditPendingReward();
  bool IsRewardPending() const { return mRewardPending; }

  // The title, "win" and background pictures of a type, in that order.
  struct TypeArt {
    const char* bigText;
    const char* winText;
    const char* textBg;
  };
  static TypeArt ArtOf(int type);

  const BigWinArgs& Data() const { return mData; }
  PanelBigWinUI* Panel() const;
  engine::Animator* Anim() const { return mAnim.Get(); }
  engine::Button* Btn() const { return mBtn.Get(); }

 private:
  void SetPicture(engine::Image* image, const std::string& sprite, bool nativeSize);

  BigWinArgs mData;
  // The reward of the current opening is not yet in the balance.
  bool mRewardPending = false;
  engine::Weak<PanelBigWinUI> mPBW;
  engine::Weak<engine::Animator> mAnim;
  engine::Weak<engine::Image> mTextBg;
  engine::Weak<engine::Image> mBigText;
  engine::Weak<engine::Image> mWinText;
  engine::Weak<engine::Button> mBtn;
};

// Puts UI_BigWin into the window catalogue and its panel into the template catalogue.
void RegisterBigWinWindow();
