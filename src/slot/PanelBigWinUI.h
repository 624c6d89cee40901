#pragma once
// The announcement panel of UI_BigWin: the amount with its count-up, the
// cash icon beside it, and the fanfare. Its operations are the hooks of the
// panel's animation timeline ("OpenSound", "BeginNumChange", "ForceSetNum",
// "CloseSound", "OnEnd"), which BindAnimator registers on the Animator.
//
// Template: {"type": "PanelBigWinUI", "mNum": "NumBg/Num", "mIcon": "NumBg/Icon"}

#include <memory>
#include <string>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "slot/UI_BigWin.h"


class PanelBigWinUI : public engine::Behaviour {
 public:
  static constexpr float COUNT_TIME = 2.0f;
  static constexpr float ICON_GAP = -20.0f;

  std::string_view TypeName() const override { return "PanelBigWinUI"; }

  void BindAnimator(engine::Animator& animator);
  // Shows the icon for cash only and keeps the data for the hooks.
  void Prepare(const BigWinArgs& data);

  // --- timeline hooks ---
  // Half the reward, and the type's fanfare.
  void OpenSound();
  // Counts from half the reward up to the reward over 2 s.
  void BeginNumChange();
  // Stops the count-up and writes the full reward.
  void ForceSetNum();
  void CloseSound();
  // Closes the window (kept for the next announcement).
  void OnEnd();

  // The amount as the panel writes it: grouped gold, or cash without decimals.
  static std::string AmountText(const BigWinArgs& data, long long amount);
  // The fanfare of a big-win type ("bigwin", "megawin", "superwin").
  static const char* Fanfare(int type);

  bool IsCounting() const;
  UI_BigWin* Parent() const;

  engine::Weak<engine::Text> mNum;
  engine::Weak<engine::GameObject> mIcon;
  engine::Weak<engine::AudioSource> mSound;
  BigWinArgs mData;
  engine::Weak<UI_BigWin> mParent;

 protected:
  void OnDestroy() override;

 private:
  void WriteAmount(long long amount);
  void KillCount();

  std::shared_ptr<const engine::AudioClip> mSoundClip;  // what mSound was playing for us
};
