#pragma once
// The short text toast: a dark pill that pops up a little above the middle
// of the screen, rises and fades.
//
// Timing (fixed; a tip's duration argument does not change it):
//   0      the tip pops open: scale y from 0 to 1 in 0.04 s at local (0, 159)
//   0.4 s  the tip leaves the waiting list and its rise begins:
//          after 0.5 s it moves to local y 430 over 1 s,
//          then after 0.3 s fades out over 0.3 s, hides and becomes idle again.
// A tip asked for while another is still waiting for its rise takes that
// same tip over (its text replaced, its pop replayed), so a burst of tips
// within 0.4 s shows one toast with the last text. Tips that are already
// rising keep going; the next tip takes an idle one or a new copy of the
// first.

#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

class TipsManager : public Singleton<TipsManager> {
 public:
  static constexpr float WAIT_UP_TIME = 0.4f;
  static constexpr float SHOW_SCALE_TIME = 0.04f;
  static constexpr float SHOW_Y = 159.f;
  static constexpr float RISE_DELAY = 0.5f;
  static constexpr float RISE_Y = 430.f;
  static constexpr float RISE_TIME = 1.f;
  static constexpr float FADE_DELAY = 0.3f;
  static constexpr float FADE_TIME = 0.3f;

  ~TipsManager();

  // Once: builds the tips object from the template "TipsCanvas" and keeps it across loads.
  void Init();
  void ShowTip(std::string_view text, float duration);

  // The tips object ("TipsManager"); null before Init.
  engine::GameObject* Root() const;
  // The first tip, the one copies are made from.
  engine::CanvasGroup* TipTemplate() const;
  size_t IdleCount() const { return mHideList.size(); }
  size_t WaitingCount() const { return mWaiUpList.size(); }

 private:
  friend class Singleton<TipsManager>;
  TipsManager();

  engine::CanvasGroup* TakeIdleOrNewTip();
  void Show(engine::CanvasGroup& tip, std::string_view text);
  void ScheduleRise();
  void Rise();
  static void Prune(std::vector<engine::Weak<engine::CanvasGroup>>& list);

  bool mInited = false;
  engine::Weak<engine::GameObject> tipsManager;
  engine::Weak<engine::CanvasGroup> mCG;
  std::vector<engine::Weak<engine::CanvasGroup>> mHideList;
  std::vector<engine::Weak<engine::CanvasGroup>> mWaiUpList;
};
