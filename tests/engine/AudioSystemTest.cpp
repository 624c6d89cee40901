#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/PlatformLog.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

std::shared_ptr<const AudioClip> Clip(double seconds, std::string name = "button") {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->channels = 1;
  clip->sampleRate = 8000;
  clip->bitsPerSample = 16;
  clip->pcm.assign(static_cast<size_t>(seconds * 8000) * 2, 0);
  return clip;
}

// Records what the system asks of its output.
struct RecordingOutput : AudioOutput {
  std::vector<std::string>* calls;
  explicit RecordingOutput(std::vector<std::string>* c) : calls(c) {}
  std::string_view name() const override { return "recording"; }
  void Start(Voice v, const std::shared_ptr<const AudioClip>& clip, bool loop, float gain) override {
    calls->push_back("start " + std::to_string(v) + " " + clip->name + (loop ? " loop" : "") + " gain " +
                     std::to_string(static_cast<int>(gain * 100)));
  }
  void Stop(Voice v) override { calls->push_back("stop " + std::to_string(v)); }
  void SetGain(Voice v, float gain) override {
    calls->push_back("gain " + std::to_string(v) + " " + std::to_string(static_cast<int>(gain * 100)));
  }
};

// Records only the pauses.
struct PausingOutput : AudioOutput {
  std::vector<std::string>* calls;
  explicit PausingOutput(std::vector<std::string>* c) : calls(c) {}
  std::string_view name() const override { return "pausing"; }
  void Start(Voice, const std::shared_ptr<const AudioClip>&, bool, float) override {}
  void Stop(Voice) override {}
  void SetGain(Voice, float) override {}
  void SetPaused(bool paused) override { calls->push_back(paused ? "paused" : "resumed"); }
};

TEST(AudioSystemTest, AClipStopsPlayingAfterItsLength) {
  AudioSystem audio;
  EXPECT_EQ(audio.outputName(), "headless");
  auto source = audio.CreateSource();
  source->SetClip(Clip(0.5));
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  audio.Update(0.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);
  audio.Update(0.25);
  EXPECT_FALSE(source->isPlaying());

  // The ended player is free to play again, from the start.
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
}

// Paused, every player holds its place (and the output is told), and after
// the pause a clip ends as much later as it was held.
TEST(AudioSystemTest, APauseHoldsEveryPlayerWhereItIs) {
  std::vector<std::string> calls;
  AudioSystem audio(std::make_unique<PausingOutput>(&calls));
  auto source = audio.CreateSource();
  source->SetClip(Clip(0.5));
  source->Play();
  audio.Update(0.2);
  audio.SetPaused(true);
  audio.Update(10);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2, 1e-9);
  audio.SetPaused(false);
  audio.Update(0.25);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.45, 1e-9);
  audio.Update(0.05);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"paused", "resumed"}));
}

// In the engine the clock is the frame's unscaled time: a sound played during
// a frame counts from that frame, whatever step of the frame played it.
TEST(AudioSystemTest, FollowsTheFramesUnscaledTime) {
  Time time;
  time.SetTimeScale(0.25f);  // sound ignores the time scale
  AudioSystem audio;
  audio.SetTime(&time);
  auto source = audio.CreateSource();
  source->SetClip(Clip(0.5));

  auto frame = [&] {
    time.BeginFrame(1.f / 60);
    audio.Update(time.unscaledDeltaTime());
  };
  frame();
  time.BeginFrame(1.f / 60);
  source->Play();  // during the behaviours' update of this frame
  audio.Update(time.unscaledDeltaTime());
  for (int i = 0; i < 29; ++i) {
    frame();
    ASSERT_TRUE(source->isPlaying()) << "frame " << i;
  }
  frame();  // 30 frames = 0.5 s after the frame it started in
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystemTest, LoopingKeepsPlayingAndEndsItsPassWhenLoopingStops) {
  AudioSystem audio;
  auto source = audio.CreateSource();
  source->SetClip(Clip(0.5));
  source->SetLoop(true);
  source->Play();
  for (int i = 0; i < 7; ++i) audio.Update(0.25);  // 1.75 s: three and a half passes
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.25, 1e-9);

  source->SetLoop(false);
  audio.Update(0.2);
  EXPECT_TRUE(source->isPlaying());
  audio.Update(0.05);
  EXPECT_FALSE(source->isPlaying());
}

TEST(AudioSystemTest, MuteSilencesButKeepsPlaying) {
  std::vector<std::string> calls;
  AudioSystem audio(std::make_unique<RecordingOutput>(&calls));
  auto source = audio.CreateSource();
  source->SetClip(Clip(1.0));
  source->SetVolume(0.5f);
  source->Play();
  source->SetMute(true);
  audio.Update(0.5);
  EXPECT_TRUE(source->isPlaying());
  source->SetMute(false);
  audio.Update(0.5);
  EXPECT_FALSE(source->isPlaying());

  // Muted before playing: it starts silent and still ends after its length.
  source->SetMute(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 button gain 50", "gain 1 0", "gain 1 50", "stop 1",
                                             "start 1 button gain 0"}));
}

TEST(AudioSystemTest, ChangingTheClipStopsWhatPlays) {
  std::vector<std::string> calls;
  AudioSystem audio(std::make_unique<RecordingOutput>(&calls));
  auto source = audio.CreateSource();
  const auto spin = Clip(2.0, "spin");
  source->SetClip(spin);
  source->Play();
  source->SetClip(spin);  // the same clip changes nothing
  EXPECT_TRUE(source->isPlaying());
  source->SetClip(Clip(2.0, "bigwin"));
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  source->Play();  // playing again restarts
  EXPECT_EQ(calls, (std::vector<std::string>{"start 1 spin gain 100", "stop 1", "start 1 bigwin gain 100",
                                             "start 1 bigwin gain 100"}));
}

TEST(AudioSystemTest, PlayersAreIndependentVoices) {
  AudioSystem audio;
  auto first = audio.CreateSource();
  auto second = audio.CreateSource();
  first->SetClip(Clip(0.3));
  second->SetClip(Clip(0.3));
  first->Play();
  audio.Update(0.2);
  second->Play();
  EXPECT_EQ(audio.playingCount(), 2u);
  audio.Update(0.1);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  audio.Update(0.2);
  EXPECT_EQ(audio.playingCount(), 0u);
}

// The frame step only watches players in a timed pass; every way into and
// out of one must keep the ends exactly as they were: passes ending in one
// frame stop in the order the players were made, whatever order they started
// in, a player taken in and out of looping ends its own pass, a player played
// again while playing counts from the new start, and a destroyed player is
// never touched again.
TEST(AudioSystemTest, PassesEndingInOneFrameStopInTheOrderThePlayersWereMade) {
  std::vector<std::string> calls;
  AudioSystem audio(std::make_unique<RecordingOutput>(&calls));
  auto first = audio.CreateSource();
  auto second = audio.CreateSource();
  auto again = audio.CreateSource();
  auto looper = audio.CreateSource();
  auto gone = audio.CreateSource();
  for (auto* source : {first.get(), second.get(), again.get(), looper.get(), gone.get()}) source->SetClip(Clip(0.5));
  again->Play();
  second->Play();
  first->Play();
  looper->SetLoop(true);
  looper->Play();
  gone->Play();
  audio.Update(0.25);
  looper->SetLoop(false);  // its pass ends at its own end, 0.5 s after its start
  again->Play();           // counts again from here
  gone.reset();
  calls.clear();
  audio.Update(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 1", "stop 2", "stop 4"}));
  EXPECT_TRUE(again->isPlaying());
  calls.clear();
  audio.Update(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"stop 3"}));
  EXPECT_EQ(audio.playingCount(), 0u);

  // Looping again while playing leaves the watch; it never ends by itself.
  first->SetLoop(true);
  first->Play();
  for (int frame = 0; frame < 4; ++frame) audio.Update(0.25);
  EXPECT_TRUE(first->isPlaying());
}

TEST(AudioSystemTest, PlayWithoutAClipPlaysNothing) {
  AudioSystem audio;
  auto source = audio.CreateSource();
  LogCapture log;
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "without a clip"));
}

TEST(AudioSystemTest, PlayersOutliveTheSystemSafely) {
  std::unique_ptr<AudioSource> source;
  {
    AudioSystem audio;
    source = audio.CreateSource();
    auto dropped = audio.CreateSource();
    EXPECT_EQ(audio.sourceCount(), 2u);
    dropped.reset();
    EXPECT_EQ(audio.sourceCount(), 1u);
    source->SetClip(Clip(5.0));
    source->Play();
  }
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source.reset();
}

// SDL's dummy driver stands in for a sound card; an unknown driver is a
// machine without one.
class DeviceAudioTest : public ::testing::Test {
 protected:
  void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  ~DeviceAudioTest() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DeviceAudioTest, PlaysThroughTheMixerWithTheSameState) {
  UseDriver("dummy");
  AudioSystem audio(AudioOutputKind::Device);
  ASSERT_EQ(audio.outputName(), "sdl2-mixer");
  auto clip = Clip(0.5);
  std::vector<std::unique_ptr<AudioSource>> pool;
  for (int i = 0; i < 20; ++i) {  // more than the mixer's first channels
    pool.push_back(audio.CreateSource());
    pool.back()->SetClip(clip);
    pool.back()->Play();
  }
  pool[3]->SetMute(true);
  pool[4]->SetLoop(true);
  audio.Update(0.5);
  EXPECT_EQ(audio.playingCount(), 1u);
  EXPECT_TRUE(pool[4]->isPlaying());
}

TEST_F(DeviceAudioTest, FallsBackToHeadlessWhenTheDeviceCannotOpen) {
  UseDriver("no-such-driver");
  LogCapture log;
  AudioSystem audio(AudioOutputKind::Device);
  EXPECT_EQ(audio.outputName(), "headless");
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "cannot open the audio device"));
  auto source = audio.CreateSource();
  source->SetClip(Clip(0.5));
  source->Play();
  audio.Update(0.5);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine
