#pragma once
// A frame-driven tween of one number, with update and completion callbacks;
// the win show also uses it as a plain timer (0 to 1 over T seconds with
// only a completion: the completion runs after T seconds of game time).
//
// One service for the whole game, advanced once a frame by the game's time
// step (so it slows with the time scale). Each step, a tween still in its
// delay only uses the step up; otherwise its elapsed time grows and the
// eased value between start and end goes to the update callback. Once the
// elapsed time reaches the duration the end value is applied and the
// completion runs; a cycled tween then starts over instead of ending.
//
// A tween belongs to an object: once that object is destroyed the tween is
// dropped without further callbacks; Cancel removes every tween of an
// object, running their completions only when asked. Tweens made during a
// step start with the next one.
//
//   SimpleTween::Instance()->Value(&line, 0, 1, 3.f)->SetOnComplete([] { ... });

#include <functional>
#include <memory>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/core/Object.h"

// The standard easing curves, in their usual order.
enum class EaseType {
  EaseLinear,
  EaseInSine, EaseOutSine, EaseInOutSine,
  EaseInQuad, EaseOutQuad, EaseInOutQuad,
  EaseInCubic, EaseOutCubic, EaseInOutCubic,
  EaseInQuart, EaseOutQuart, EaseInOutQuart,
  EaseInQuint, EaseOutQuint, EaseInOutQuint,
  EaseInExpo, EaseOutExpo, EaseInOutExpo,
  EaseInCirc, EaseOutCirc, EaseInOutCirc,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
};

// Progress of the curve at t in [0, 1].
float EaseValue(EaseType ease, float t);

class SimpleTween : public SceneSingleton<SimpleTween> {
 public:
  class FloatTween {
   public:
    FloatTween& SetOnUpdate(std::function<void(float)> callback);
    FloatTween& SetOnComplete(std::function<void()> callback);
    FloatTween& SetDelay(float seconds);
    FloatTween& SetEase(EaseType ease);
    FloatTween& SetCycled(bool cycled);

    // Still registered: neither ended, cancelled nor dropped.
    bool IsRunning() const { return !mFinished; }
    float Elapsed() const { return mElapsed; }
    float Delay() const { return mDelay; }

   private:
    friend class SimpleTween;
    engine::Weak<engine::Object> mOwner;
    bool mHasOwner = false;
    float mFrom = 0;
    float mTo = 0;
    float mDuration = 0;
    float mElapsed = 0;
    float mDelay = 0;
    EaseType mEase = EaseType::EaseLinear;
    std::function<void(float)> mOnUpdate;
    std::function<void()> mOnComplete;
    bool mCycled = false;
    bool mFinished = false;
  };

  std::string_view TypeName() const override { return "SimpleTween"; }

  // Registers a tween of `owner` (may be null: then it is never dropped)
  // from `from` to `to` over `seconds`; set its callbacks on the answer.
  std::shared_ptr<FloatTween> Value(const engine::Object* owner, float from, float to, float seconds);
  // Removes every tween of the owner, running their completions when asked.
  void Cancel(const engine::Object* owner, bool runCompletion = false);
  // One step of dt game seconds (the service's own Update calls it).
  void Tick(float dt);
  size_t Count() const;

 protected:
  void Update() override;

 private:
  // One step of one tween; false once it has ended.
  static bool Step(FloatTween& tween, float dt);

  std::vector<std::shared_ptr<FloatTween>> mTweens;
  // A step is running: finished tweens stay listed until it ends.
  bool mStepping = false;
};
