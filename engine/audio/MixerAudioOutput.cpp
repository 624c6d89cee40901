#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/AudioClip.h"
#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

// The mixer's channels and chunks are process-wide; one output owns them.
bool g_deviceInUse = false;

constexpr int kInitialChannels = 16;

// One sample of the clip as a float in [-1, 1].
float SampleAt(const AudioClip& clip, const std::uint8_t* p) {
  switch (clip.format) {
    case SampleFormat::UnsignedInt:
      return (static_cast<int>(p[0]) - 128) / 128.f;
    case SampleFormat::SignedInt:
      switch (clip.bitsPerSample) {
        case 16: return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.f;
        case 24: {
          std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
          if (v & 0x800000) v -= 0x1000000;
          return v / 8388608.f;
        }
        case 32: {
          const std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
          return static_cast<float>(static_cast<std::int32_t>(u) / 2147483648.0);
        }
      }
      return 0.f;
    case SampleFormat::Float:
      if (clip.bitsPerSample == 32) {
        const std::uint32_t u = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
        float f;
        std::memcpy(&f, &u, sizeof f);
        return f;
      }
      if (clip.bitsPerSample == 64) {
        std::uint64_t u = 0;
        for (int i = 7; i >= 0; --i) u = (u << 8) | p[i];
        double d;
        std::memcpy(&d, &u, sizeof d);
        return static_cast<float>(d);
      }
      return 0.f;
  }
  return 0.f;
}

}  // namespace

std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& error) {
  if (g_deviceInUse) {
    error = "the audio device is already in use";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  g_deviceInUse = true;
  return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(frequency, format, channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
  allocatedChannels_ = Mix_AllocateChannels(kInitialChannels);
}

MixerAudioOutput::~MixerAudioOutput() {
  Mix_HaltChannel(-1);
  for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted.chunk);
  chunks_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceInUse = false;
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  DropUnusedChunks();
  if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;

  const int bytesPerSample = clip->bitsPerSample / 8;
  if (clip->channels <= 0 || clip->sampleRate <= 0 || bytesPerSample <= 0) return nullptr;
  const std::size_t samples = clip->frameCount() * static_cast<std::size_t>(clip->channels);
  std::vector<float> floats(samples);
  for (std::size_t i = 0; i < samples; ++i) floats[i] = SampleAt(*clip, clip->pcm.data() + i * bytesPerSample);

  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels), clip->sampleRate, format_,
                        static_cast<Uint8>(channels_), frequency_) < 0) {
    PlatformLog::Write(LogSeverity::Error, "audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
    return nullptr;
  }
  Converted converted;
  converted.clip = clip;
  const auto bytes = static_cast<int>(samples * sizeof(float));
  converted.samples.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
  std::memcpy(converted.samples.data(), floats.data(), static_cast<std::size_t>(bytes));
  if (cvt.needed) {
    cvt.buf = converted.samples.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
      PlatformLog::Write(LogSeverity::Error, "audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
      return nullptr;
    }
    converted.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  // The chunk borrows the samples; they live in the cache beside it.
  converted.chunk = Mix_QuickLoad_RAW(converted.samples.data(), static_cast<Uint32>(converted.samples.size()));
  if (!converted.chunk) {
    PlatformLog::Write(LogSeverity::Error, "audio: cannot load clip " + clip->name + ": " + Mix_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  chunks_.emplace(clip.get(), std::move(converted));
  return chunk;
}

void MixerAudioOutput::DropUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      Mix_FreeChunk(it->second.chunk);  // also halts channels still playing it
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

int MixerAudioOutput::PlayOnFreeChannel(Mix_Chunk* chunk, int loops) {
  int channel = Mix_PlayChannel(-1, chunk, loops);
  if (channel < 0) {
    allocatedChannels_ = Mix_AllocateChannels(allocatedChannels_ * 2);
    channel = Mix_PlayChannel(-1, chunk, loops);
  }
  return channel;
}

void MixerAudioOutput::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  Stop(voice);
  if (!clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = PlayOnFreeChannel(chunk, loop ? -1 : 0);
  if (channel < 0) {
    PlatformLog::Write(LogSeverity::Warning, "audio: no free channel for " + clip->name + ": " + Mix_GetError());
    return;
  }
  Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
  if (paused_) Mix_Pause(channel);
  // A channel whose sound ended on its own may be handed to another voice.
  if (auto previous = voiceOn_.find(channel); previous != voiceOn_.end()) channelOf_.erase(previous->second);
  channelOf_[voice] = channel;
  voiceOn_[channel] = voice;
}

void MixerAudioOutput::Stop(Voice voice) {
  const auto it = channelOf_.find(voice);
  if (it == channelOf_.end()) return;
  const int channel = it->second;
  channelOf_.erase(it);
  if (auto owner = voiceOn_.find(channel); owner != voiceOn_.end() && owner->second == voice) {
    voiceOn_.erase(owner);
    Mix_HaltChannel(channel);
  }
}

void MixerAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

void MixerAudioOutput::SetGain(Voice voice, float gain) {
  if (auto it = channelOf_.find(voice); it != channelOf_.end())
    Mix_Volume(it->second, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace engine
