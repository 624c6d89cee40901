#pragma once
// A sound player: one clip at a time, looped or not, muted or not. Made by
// the AudioSystem and owned by whoever asked for it (the game keeps its
// players as a pool).
//
// Playing state follows the clip's length in unscaled time: a player that is
// not looping stops being playing once its clip's length has passed since
// Play, measured by the audio system's clock (the engine's unscaled time,
// advanced once per frame). Muting silences a player but keeps it playing,
// so a muted sound still occupies its player until it ends.

#include <algorithm>
#include <memory>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Object.h"

namespace engine {

class AudioSystem;

class AudioSource : public Object {
 public:
  ~AudioSource() override;

  // A different clip stops what is playing.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }

  // Turning looping off while playing lets the current pass end.
  void SetLoop(bool loop);
  bool loop() const { return loop_; }
  void SetMute(bool mute);
  bool mute() const { return mute_; }
  // 0 to 1.
  void SetVolume(float volume);
  float volume() const { return volume_; }

  // From the start of the clip, also when already playing. Without a clip
  // (or once the audio system is gone) nothing plays.
  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  // Seconds into the clip.
  double time() const;

 private:
  friend class AudioSystem;
  AudioSource(AudioSystem* system, AudioOutput::Voice voice) : system_(system), voice_(voice) {}
  float Gain() const { return mute_ ? 0.f : volume_; }
  double Elapsed() const;
  // Asked by the system once per frame with its clock: a pass that is not
  // looping is over once its clip's length has passed since Play (frame
  // deltas add up in floating point, so a pass this close to its end is over).
  bool TimedPassOverAt(double now) const {
    constexpr double kEndTolerance = 1e-6;
    return playing_ && !loop_ && std::max(0.0, now - startedAt_) + kEndTolerance >= clipLength_;
  }
  bool InTimedPass() const { return playing_ && !loop_; }

  AudioSystem* system_;  // null once the system is gone
  AudioOutput::Voice voice_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1.f;
  bool playing_ = false;
  bool watched_ = false;  // on the system's list of timed passes
  double startedAt_ = 0;  // on the system's clock
  double clipLength_ = 0;  // the clip's, kept: a clip never changes
};

}  // namespace engine
