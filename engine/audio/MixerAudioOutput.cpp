/*
 * Plays clips through the process-wide SDL2_mixer device, which one output holds at a time. Open
 * binds the library and opens the device; Start then takes the clip's converted chunk from the
 * cache, or makes it, and plays it on a free channel. Two maps, voice to channel and channel to
 * voice, let later stops and gain changes find the right channel. Their entries outlast a sound
 * that ends by itself, until the voice is stopped or started again or the channel goes to another
 * voice.
 */
#include "engine/audio/MixerAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/assets/AudioClip.h"
#include "engine/core/SharedLibrary.h"
#include "engine/log/PlatformLog.h"

namespace engine {
namespace {

// SDL2_mixer, loaded when a device output is first opened: a run without a
// window (and so without sound) never loads it or its many codec libraries.
struct Mixer {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Pause) Pause = nullptr;
  decltype(&Mix_Resume) Resume = nullptr;
  std::string error;  // why it is unusable; empty when every function is bound

  Mixer() {
    SharedLibrary library(SLOTS_SDL2_MIXER_LIBRARY);
    // Binding stops at the first function that fails, which leaves the later pointers null, so no
    // member may be called unless all were bound.
    const bool bound = library.Bind(OpenAudio, "Mix_OpenAudio") && library.Bind(QuerySpec, "Mix_QuerySpec") &&
                       library.Bind(CloseAudio, "Mix_CloseAudio") &&
                       library.Bind(AllocateChannels, "Mix_AllocateChannels") &&
                       library.Bind(QuickLoad_RAW, "Mix_QuickLoad_RAW") && library.Bind(FreeChunk, "Mix_FreeChunk") &&
                       library.Bind(PlayChannelTimed, "Mix_PlayChannelTimed") &&
                       library.Bind(HaltChannel, "Mix_HaltChannel") && library.Bind(Volume, "Mix_Volume") &&
                       library.Bind(Pause, "Mix_Pause") && library.Bind(Resume, "Mix_Resume");
    if (!bound) error = library.Error();
  }
};

// The mixer once loaded, or null with the reason in `error`.
const Mixer* LoadMixer(std::string& error) {
  // Built on the first call and kept for the whole run, so a failed load is remembered and later
  // calls give the same reason without trying again.
  static const Mixer mixer;
  if (!mixer.error.empty()) {
    error = mixer.error;
    return nullptr;
  }
  return &mixer;
}

// The loaded mixer, set by the first Open that loads it: an output exists
// only after that, so every call below goes through it.
const Mixer* mix = nullptr;

// The mixer's channels and chunks are process-wide; one output owns them.
bool g_deviceInUse = false;

constexpr int kInitialChannels = 16;

// One sample of the clip as a float in [-1, 1].
float SampleAt(const AudioClip& clip, const std::uint8_t* p) {
  switch (clip.format) {
    case SampleFormat::UnsignedInt:
      // Unsigned samples are centred on 128: 0 becomes -1, 128 becomes 0 and 255 becomes about
      // 0.992.
      return (static_cast<int>(p[0]) - 128) / 128.f;
    case SampleFormat::SignedInt:
      switch (clip.bitsPerSample) {
        case 16: return static_cast<std::int16_t>(p[0] | (p[1] << 8)) / 32768.f;
        case 24: {
          std::int32_t v = p[0] | (p[1] << 8) | (p[2] << 16);
          // Carries the sign from bit 23 into the wider integer: 0xFFFFFF is 16777215, and taking
          // away 16777216 gives -1.
          if (v & 0x800000) v -= 0x1000000;
          return v / 8388608.f;
        }
        case 32: {
          // The top byte is made unsigned before the shift, because 128 or more shifted by 24 does
          // not fit a signed int.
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
        // Goes from the last byte to the first, so p[7] ends up in the highest eight bits.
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
  mix = LoadMixer(error);
  if (!mix) return nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  // The device may not run exactly as requested, so clips are converted to the format it reports
  // here.
  mix->QuerySpec(&frequency, &format, &channels);
  g_deviceInUse = true;
  return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(frequency, format, channels));
}

MixerAudioOutput::MixerAudioOutput(int frequency, std::uint16_t format, int channels)
    : frequency_(frequency), format_(format), channels_(channels) {
  allocatedChannels_ = mix->AllocateChannels(kInitialChannels);
}

MixerAudioOutput::~MixerAudioOutput() {
  // Channels are halted before their chunks are freed, and chunks are freed before the sample
  // buffers they point into. The device closes last because both steps still need the mixer.
  mix->HaltChannel(-1);
  for (auto& [key, converted] : chunks_) mix->FreeChunk(converted.chunk);
  chunks_.clear();
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  g_deviceInUse = false;
}

Mix_Chunk* MixerAudioOutput::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  // Must come before the lookup: the cache is keyed by address, and a new clip may be allocated
  // where a released one was. A stale entry would then play the old clip's sound.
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
  // SDL converts in place, so the buffer needs room for the largest intermediate size. With 1000
  // samples there are 4000 bytes of floats, and a len_mult of 2 makes the buffer 8000 bytes.
  converted.samples.resize(static_cast<std::size_t>(bytes) * std::max(1, cvt.len_mult));
  std::memcpy(converted.samples.data(), floats.data(), static_cast<std::size_t>(bytes));
  if (cvt.needed) {
    cvt.buf = converted.samples.data();
    cvt.len = bytes;
    if (SDL_ConvertAudio(&cvt) != 0) {
      PlatformLog::Write(LogSeverity::Error, "audio: cannot convert clip " + clip->name + ": " + SDL_GetError());
      return nullptr;
    }
    // Cut to the converted length, or the chunk would play the leftover working space as sound.
    converted.samples.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  // The chunk borrows the samples; they live in the cache beside it.
  converted.chunk = mix->QuickLoad_RAW(converted.samples.data(), static_cast<Uint32>(converted.samples.size()));
  if (!converted.chunk) {
    PlatformLog::Write(LogSeverity::Error, "audio: cannot load clip " + clip->name + ": " + SDL_GetError());
    return nullptr;
  }
  Mix_Chunk* chunk = converted.chunk;
  // Moving the vector hands over its heap buffer without copying it, so the chunk's pointer into
  // the samples stays valid inside the map.
  chunks_.emplace(clip.get(), std::move(converted));
  return chunk;
}

void MixerAudioOutput::DropUnusedChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    if (it->second.clip.expired()) {
      mix->FreeChunk(it->second.chunk);  // also halts channels still playing it
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

// The first -1 asks for any free channel and the last sets no time limit. When none is free the
// channels are doubled, from 16 to 32 the first time, and the call is tried once more; a negative
// result means that failed too.
int MixerAudioOutput::PlayOnFreeChannel(Mix_Chunk* chunk, int loops) {
  int channel = mix->PlayChannelTimed(-1, chunk, loops, -1);
  if (channel < 0) {
    allocatedChannels_ = mix->AllocateChannels(allocatedChannels_ * 2);
    channel = mix->PlayChannelTimed(-1, chunk, loops, -1);
  }
  return channel;
}

void MixerAudioOutput::Start(Voice voice, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) {
  // Gives back the voice's old channel first, so a restarted voice never sounds on two channels.
  Stop(voice);
  if (!clip) return;
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int channel = PlayOnFreeChannel(chunk, loop ? -1 : 0);
  if (channel < 0) {
    PlatformLog::Write(LogSeverity::Warning, "audio: no free channel for " + clip->name + ": " + SDL_GetError());
    return;
  }
  // The channel is known only once it plays, so the gain is set right after. A gain of 0.5 becomes
  // 64 of the mixer's 128.
  mix->Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
  // Pausing all channels reaches those in use at that moment, so a sound started later in the
  // pause has to be paused by itself.
  if (paused_) mix->Pause(channel);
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
  // The channel is halted only if it still belongs to this voice, so a stop cannot cut off another
  // voice's sound.
  if (auto owner = voiceOn_.find(channel); owner != voiceOn_.end() && owner->second == voice) {
    voiceOn_.erase(owner);
    mix->HaltChannel(channel);
  }
}

void MixerAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (paused)
    mix->Pause(-1);
  else
    mix->Resume(-1);
}

void MixerAudioOutput::SetGain(Voice voice, float gain) {
  if (auto it = channelOf_.find(voice); it != channelOf_.end())
    mix->Volume(it->second, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
}

}  // namespace engine
