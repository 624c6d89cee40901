#pragma once
// The engine's sound service: makes players, keeps the audio clock and ends
// the passes of players whose clip has run out (frame step 6).
//
// The clock is the engine's unscaled time when a Time is given (SetTime):
// a player started at any point of a frame counts from that frame's time,
// so a 0.5 s clip played in some frame still plays during the behaviours'
// Update of the frame 0.5 s later and stops in that frame's audio step.
// Without a Time the clock is the sum of the Update deltas. Sound ignores the time scale, as on a device.
//
// Output: Headless keeps the state and plays nothing; Device plays through
// SDL2_mixer and falls back to headless, with a log line, when the audio
// device cannot be opened. Players outlive the system safely: once it is
// gone they stop and play nothing.

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"

namespace engine {

class Time;

enum class AudioOutputKind { Headless, Device };

class AudioSystem {
 public:
  explicit AudioSystem(AudioOutputKind kind = AudioOutputKind::Headless);
  // For tests: any output.
  explicit AudioSystem(std::unique_ptr<AudioOutput> output);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  std::unique_ptr<AudioSource> CreateSource();

  void SetTime(const Time* time) { time_ = time; }
  // Once per frame with the frame's unscaled delta.
  void Update(double unscaledDelta);

  // The audio clock: it stands still while the sound is paused.
  double now() const;
  // Pauses every player where it is, as a phone does while another app (a
  // full-screen ad) has the screen; resuming goes on from the same place, so
  // a clip ends as late as it was held. Players started while paused wait too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  std::string_view outputName() const { return output_->name(); }
  std::size_t sourceCount() const { return sources_.size(); }
  std::size_t playingCount() const;

 private:
  friend class AudioSource;
  AudioOutput& output() { return *output_; }
  void Forget(AudioSource* source);
  // Puts a player whose pass can end on the list the frame step looks at.
  void WatchPass(AudioSource& source);
  double RunningClock() const;

  std::unique_ptr<AudioOutput> output_;
  std::vector<AudioSource*> sources_;  // not owned
  // The players in a timed pass (playing, not looping), in the order the
  // players were made, as sources_ is: passes ending in one frame stop in
  // that order.
  std::vector<AudioSource*> timedPasses_;
  const Time* time_ = nullptr;
  double clock_ = 0;
  bool paused_ = false;
  double pausedSince_ = 0;  // on the running clock
  double pausedTotal_ = 0;  // held time before the current pause
  AudioOutput::Voice nextVoice_ = 1;
};

}  // namespace engine
