/*
 * Keeps each player's state and start time here and sends the audible part to the system's output
 * under the player's voice, so position is worked out from the system's clock, not asked of the
 * mixer. A player that enters a pass that can end goes on the system's watch list, and the
 * system's frame step calls Stop when the time is up.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/PlatformLog.h"

namespace engine {
AudioSource::~AudioSource() {
  if (!system_) return;
  if (playing_) system_->output().Stop(voice_);
  system_->Forget(this);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  clipLength_ = clip_ ? clip_->length() : 0.0;
}

void AudioSource::SetLoop(bool loop) {
  if (loop == loop_) return;
  if (playing_ && !loop && clip_ && clip_->length() > 0) {
    // Keep the place within the current pass so it ends at its own end.
    const double len = clip_->length();
    // A 2 s clip looping for 5 s is 1 s into its pass, so the start moves to 1 s ago and 1 s is
    // left.
    startedAt_ = system_->now() - std::fmod(Elapsed(), len);
  }
  loop_ = loop;
  if (system_ && InTimedPass()) system_->WatchPass(*this);
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (playing_) system_->output().SetGain(voice_, Gain());
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.f, 1.f);
  if (playing_) system_->output().SetGain(voice_, Gain());
}

void AudioSource::Play() {
  if (!system_) return;
  if (!clip_) {
    PlatformLog::Write(LogSeverity::Warning, "audio: a player without a clip was asked to play");
    return;
  }
  playing_ = true;
  startedAt_ = system_->now();
  system_->output().Start(voice_, clip_, loop_, Gain());
  if (InTimedPass()) system_->WatchPass(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (system_) system_->output().Stop(voice_);
}

double AudioSource::Elapsed() const { return system_ ? std::max(0.0, system_->now() - startedAt_) : 0.0; }

double AudioSource::time() const {
  if (!playing_ || !clip_) return 0;
  const double len = clip_->length();
  const double elapsed = Elapsed();
  if (len <= 0) return 0;
  // Elapsed time can pass the clip's length before the next system Update ends the pass, so a
  // player that is not looping is held at the length.
  return loop_ ? std::fmod(elapsed, len) : std::min(elapsed, len);
}

}  // namespace engine
