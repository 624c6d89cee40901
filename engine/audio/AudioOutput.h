#pragma once
// Where sound goes. The audio system keeps every player's state itself
// (clip, loop, mute, volume, playing, position) and tells the output only
// what to make audible, so a game behaves the same with or without a
// speaker: the headless output plays nothing, the device output plays
// through SDL2_mixer.

#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

struct AudioClip;

class AudioOutput {
 public:
  using Voice = std::uint64_t;  // one per player

  virtual ~AudioOutput() = default;
  virtual std::string_view name() const = 0;

  // Starts the clip from its beginning on the voice, replacing what it played.
  virtual void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) = 0;
  virtual void Stop(Voice voice) = 0;
  // 0 silences the voice (a muted player) without stopping it.
  virtual void SetGain(Voice voice, float gain) = 0;
  // Holds every voice where it is (and voices started meanwhile) / lets them go on.
  virtual void SetPaused(bool /*paused*/) {}
};

class HeadlessAudioOutput final : public AudioOutput {
 public:
  std::string_view name() const override { return "headless"; }
  void Start(Voice, const std::shared_ptr<const AudioClip>&, bool, float) override {}
  void Stop(Voice) override {}
  void SetGain(Voice, float) override {}
};

}  // namespace engine
