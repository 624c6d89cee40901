#pragma once
// Real sound through SDL2_mixer, which the first Open loads (a run that
// never opens the device never loads the mixer or its codecs). Clips are
// converted once to the device's format and kept while any player still
// holds the clip; every voice plays on a mixer channel of its own, and more
// channels are allocated when all are busy.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioOutput.h"

struct Mix_Chunk;

namespace engine {

class MixerAudioOutput final : public AudioOutput {
 public:
  // Opens the audio device; null (with the reason in `error`) when it cannot.
  static std::unique_ptr<MixerAudioOutput> Open(std::string& error);
  ~MixerAudioOutput() override;

  std::string_view name() const override { return "sdl2-mixer"; }
  void Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override;
  void Stop(Voice voice) override;
  void SetGain(Voice voice, float gain) override;
  void SetPaused(bool paused) override;

 private:
  struct Converted {
    std::weak_ptr<const AudioClip> clip;  // dropped once no one holds the clip
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;
  };

  MixerAudioOutput(int frequency, std::uint16_t format, int channels);
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  void DropUnusedChunks();
  int PlayOnFreeChannel(Mix_Chunk* chunk, int loops);

  int frequency_;
  std::uint16_t format_;
  int channels_;
  int allocatedChannels_ = 0;
  bool paused_ = false;
  std::map<const AudioClip*, Converted> chunks_;
  std::map<Voice, int> channelOf_;
  std::map<int, Voice> voiceOn_;
};

}  // namespace engine
