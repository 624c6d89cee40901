/*
 * Hands out players, keeps raw pointers to them and runs the clock they time themselves by. Update
 * stops the passes that have run out, looking just at the timed list rather than at every player.
 * Players and system may go in either order: a player's destructor calls Forget, and the system's
 * destructor clears the back pointer of each player still listed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "engine/audio/MixerAudioOutput.h"
#include "engine/log/PlatformLog.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutputKind kind) {
  if (kind == AudioOutputKind::Device) {
    std::string error;
    output_ = MixerAudioOutput::Open(error);
    if (!output_)
      PlatformLog::Write(LogSeverity::Warning, "audio: cannot open the audio device (" + error + "); playing without sound");
  }
  if (!output_) output_ = std::make_unique<HeadlessAudioOutput>();
}

AudioSystem::AudioSystem(std::unique_ptr<AudioOutput> output) : output_(std::move(output)) {
  if (!output_) output_ = std::make_unique<HeadlessAudioOutput>();
}

AudioSystem::~AudioSystem() {
  for (AudioSource* source : sources_) {
    if (source->playing_) output_->Stop(source->voice_);
    source->playing_ = false;
    source->system_ = nullptr;
  }
  sources_.clear();
  timedPasses_.clear();
}

std::unique_ptr<AudioSource> AudioSystem::CreateSource() {
  std::unique_ptr<AudioSource> source(new AudioSource(this, nextVoice_++));
  sources_.push_back(source.get());
  return source;
}

double AudioSystem::RunningClock() const { return time_ ? time_->unscaledTime() : clock_; }

// Held time is taken off the running clock. Paused at 10 and resumed at 13, it reads 10 throughout
// the pause and 11 when the running clock is at 14.
double AudioSystem::now() const { return (paused_ ? pausedSince_ : RunningClock()) - pausedTotal_; }

void AudioSystem::SetPaused(bool paused) {
  if (paused == paused_) return;
  if (paused)
    pausedSince_ = RunningClock();
  else
    pausedTotal_ += RunningClock() - pausedSince_;
  paused_ = paused;
  output_->SetPaused(paused);
}

void AudioSystem::Update(double unscaledDelta) {
  // This clock runs on during a pause, because SetPaused measures the held time from it on
  // resuming.
  if (!time_) clock_ += std::max(0.0, unscaledDelta);
  if (paused_) return;
  // The clock is read once: stopping a player does not move it. Players
  // that left their timed pass (stopped, looping again) leave the list.
  const double at = now();
  // Kept players are moved down in place. The write index never overtakes the read position, so
  // none is lost and their order stays.
  size_t kept = 0;
  for (AudioSource* source : timedPasses_) {
    if (source->TimedPassOverAt(at)) source->Stop();
    if (source->InTimedPass())
      timedPasses_[kept++] = source;
    else
      source->watched_ = false;
  }
  timedPasses_.resize(kept);
}

std::size_t AudioSystem::playingCount() const {
  return static_cast<std::size_t>(
      std::count_if(sources_.begin(), sources_.end(), [](const AudioSource* s) { return s->isPlaying(); }));
}

void AudioSystem::Forget(AudioSource* source) {
  std::erase(sources_, source);
  std::erase(timedPasses_, source);
}

void AudioSystem::WatchPass(AudioSource& source) {
  // A player stopped and played again between two Updates is still listed; the flag keeps it from
  // being listed twice.
  if (source.watched_) return;
  source.watched_ = true;
  // Voices are numbered in the order the players were made.
  const auto at = std::lower_bound(timedPasses_.begin(), timedPasses_.end(), source.voice_,
                                   [](const AudioSource* s, AudioOutput::Voice voice) { return s->voice_ < voice; });
  timedPasses_.insert(at, &source);
}

}  // namespace engine
