#pragma once
// A timeline of tweens, intervals and callbacks played as one tween.
//
//   Sequence s = tweens.CreateSequence();
//   s.Append(tweens.Scale(content, 1.2f, 0.2f))
//    .Append(tweens.Scale(content, 1.0f, 0.05f))
//    .Insert(0, tweens.Fade(group, 1.f, 0.2f))
//    .AppendCallback([&] { mask.SetActive(false); });
//
// Append puts a tween at the current end; Join at the start of the item added
// last; Insert at a given time; Prepend shifts everything later. A nested
// tween keeps its own delay, ease and loops (an endless one plays once) but
// follows the sequence's time, pause and update mode; it captures its start
// value when the sequence reaches it, so "to 1.2, then to 1.0" chains.
// The timeline is frozen when the sequence starts (its first update): adding
// later is refused.
//
// Callbacks run when the timeline passes their time. Items at the same time run
// in the order they were added. With Yoyo loops the way back passes them too;
// with Restart (or Incremental, which repeats like Restart here) every cycle
// first rewinds the nested tweens to their start values.
//
// A sequence's ease (Linear unless set) bends its whole timeline; each nested
// tween keeps its own ease on top.

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  Sequence& Append(const Tween& tween);
  Sequence& Join(const Tween& tween);
  Sequence& Prepend(const Tween& tween);
  Sequence& Insert(float atSeconds, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& PrependCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  // The common settings, returning the sequence so that building can go on.
  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
  Sequence& SetUpdate(bool unscaled) { Tween::SetUpdate(unscaled); return *this; }
  Sequence& SetAutoKill(bool autoKill) { Tween::SetAutoKill(autoKill); return *this; }
  Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnStart(std::function<void()> cb) { Tween::OnStart(std::move(cb)); return *this; }
  Sequence& OnUpdate(std::function<void()> cb) { Tween::OnUpdate(std::move(cb)); return *this; }
  Sequence& OnStepComplete(std::function<void()> cb) { Tween::OnStepComplete(std::move(cb)); return *this; }
  Sequence& OnComplete(std::function<void()> cb) { Tween::OnComplete(std::move(cb)); return *this; }
  Sequence& OnKill(std::function<void()> cb) { Tween::OnKill(std::move(cb)); return *this; }

 private:
  friend class TweenService;
  using Tween::Tween;
  // The sequence's node while its timeline may still change; logs otherwise.
  detail::TweenNode* OpenTimeline(const char* what) const;
  static void AddCallback(detail::TweenNode& sequence, double at, std::function<void()> callback);
};

}  // namespace engine
