// The sound pool and the two switches of AudioManager, on a headless engine
// whose asset folder holds a few short generated clips.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Prefs.h"
#include "engine/EngineFixture.h"
#include "engine/assets/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"

namespace {

using engine::AudioSource;

// A silent 16-bit mono WAV of the given length.
void WriteWav(const std::filesystem::path& file, double seconds) {
  // At 8000 samples a second and two bytes each, 0.5 s gives 4000 samples and 8000 data bytes. The
  // cast cuts to whole samples before doubling, so the byte count is always even.
  constexpr std::uint32_t rate = 8000;
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(seconds * rate) * 2;
  std::vector<std::uint8_t> bytes;
  // Copies exactly four characters, so every tag passed in must be that long; that is why "fmt "
  // carries a trailing space.
  auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
  // RIFF fields are little-endian, so both integer helpers push the low byte first, whatever the
  // host's byte order.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    bytes.push_back(static_cast<std::uint8_t>(v));
    bytes.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  text("RIFF");
  // The RIFF size counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk and
  // 8 for the data chunk's header make 36, plus the samples.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, 16000 here, then the bytes per sample frame and the bits per sample. The
  // three must agree with the mono 16-bit format declared above.
  u32(rate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  // Zero is silence in signed 16-bit samples.
  bytes.resize(bytes.size() + dataBytes, 0);
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The tests rely on these lengths: the 0.5 s sounds have ended after Seconds(0.7), and the 2 s
// music is shorter than Seconds(3), so only looping can keep it playing.
std::filesystem::path MakeSoundAssets() {
  auto dir = engine::testing::FreshTempDir("audio-assets");
  WriteWav(dir / "sounds" / "button.wav", 0.5);
  WriteWav(dir / "sounds" / "spin.wav", 0.5);
  WriteWav(dir / "sounds" / "bgm.wav", 2.0);
  return dir;
}

class AudioManagerTest : public ::testing::Test {
 protected:
  // Members are initialized in declaration order, and Options() reads both folders, so they have
  // to be declared before engine_.
  AudioManagerTest()
      : assetsDir_(MakeSoundAssets()), dataDir_(engine::testing::FreshTempDir("audio-data")), engine_(Options()) {
    // The manager is reached through a static Instance(), so its state would otherwise carry over
    // from one test to the next.
    AudioManager::ResetForTests();
  }
  ~AudioManagerTest() override {
    // The engine is still alive here, since members are destroyed after this body runs. The
    // error_code overloads keep a failed removal from throwing out of the destructor.
    AudioManager::ResetForTests();
    engine_.scene().Clear();
    std::error_code ec;
    std::filesystem::remove_all(assetsDir_, ec);
    std::filesystem::remove_all(dataDir_, ec);
  }
  engine::EngineOptions Options() const {
    engine::EngineOptions options;
    options.assetsDir = assetsDir_;
    options.dataDir = dataDir_;
    options.seed = 1;
    options.virtualClockStart = engine::DateTime::FromParts(2026, 3, 14, 9, 30, 0);
    return options;
  }
  // Runs whole frames at 60 a second, rounding to the nearest: 0.7 s becomes 42 frames. Without
  // the added half, a product that lands just under a whole number would lose a frame.
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine_.RunFrame(1.f / 60);
  }
  AudioManager& Audio() { return AudioManager::Instance(); }

  std::filesystem::path assetsDir_;
  std::filesystem::path dataDir_;
  engine::Engine engine_;
};

TEST_F(AudioManagerTest, InitOnceMakesTheKeptRootAndStartsTheLoopingMusic) {
  Audio().Init();
  Audio().Init();
  engine::GameObject* root = Audio().Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "AudioRoot");
  EXPECT_TRUE(engine_.scene().IsKeptAcrossLoads(*root));
  int roots = 0;
  // Counting roots by name would reveal a second root built by the repeated Init, which Root()
  // alone could not show.
  for (const auto& r : engine_.scene().Roots()) roots += r->name() == "AudioRoot";
  EXPECT_EQ(roots, 1);

  AudioSource* music = Audio().BgmPlayer();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->loop());
  EXPECT_FALSE(music->mute());
  Seconds(3);  // longer than the clip
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Audio().PlayerCount(), 0u);  // the music is not one of the pooled sound players
}

TEST_F(AudioManagerTest, QuickPressesGetTheirOwnPlayersAndEndedPlayersAreReused) {
  Audio().Init();
  AudioSource* first = Audio().PlaySoundOnce(SoundKeys::Button);
  AudioSource* second = Audio().PlaySoundOnce(SoundKeys::Button);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The first player is still busy when the second press comes, so the pool grows instead of
  // restarting the sound.
  EXPECT_NE(first, second);
  EXPECT_TRUE(first->isPlaying());
  EXPECT_TRUE(second->isPlaying());
  EXPECT_EQ(Audio().PlayerCount(), 2u);

  Seconds(0.7);
  EXPECT_FALSE(first->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  // Both players are idle and both last played this sound, so the earlier one is taken and the
  // pool stays at two.
  EXPECT_EQ(Audio().PlaySoundOnce(SoundKeys::Button), first);
  EXPECT_EQ(Audio().PlayerCount(), 2u);
}

TEST_F(AudioManagerTest, AnIdlePlayerThatLastPlayedTheSameSoundIsPreferred) {
  Audio().Init();
  AudioSource* buttonPlayer = Audio().PlaySoundOnce("button");
  AudioSource* spinPlayer = Audio().PlaySoundOnce("spin");
  Seconds(0.7);

  // Both idle: "spin" goes back to the player that played it, not to the first idle one.
  EXPECT_EQ(Audio().PlaySoundOnce("spin"), spinPlayer);
  // That one is busy now; "button" finds its own.
  EXPECT_EQ(Audio().PlaySoundOnce("button"), buttonPlayer);
  // Both busy: a third player joins the pool.
  AudioSource* third = Audio().PlaySoundOnce("button");
  EXPECT_NE(third, buttonPlayer);
  EXPECT_NE(third, spinPlayer);
  EXPECT_EQ(Audio().PlayerCount(), 3u);

  // Once everything ended, a sound none of them last played takes the first idle player.
  Seconds(0.7);
  // All three are idle now. The player that last had "spin" takes this call and becomes busy; the
  // two left both last played "button", so the next "spin" falls to the first of them.
  EXPECT_EQ(Audio().PlaySoundOnce("spin"), spinPlayer);
  EXPECT_EQ(Audio().PlaySoundOnce("spin"), buttonPlayer);
  // Player 0 is the former button player, so its clip must have been replaced when it was reused.
  EXPECT_EQ(Audio().Player(0)->clip()->name, "spin");
}

TEST_F(AudioManagerTest, ALoopingSoundKeepsItsPlayer) {
  Audio().Init();
  AudioSource* roll = Audio().PlaySoundLoop("spin");
  ASSERT_NE(roll, nullptr);
  EXPECT_TRUE(roll->loop());
  // Three times the clip's length, so a player that did not loop would have stopped.
  Seconds(1.5);
  EXPECT_TRUE(roll->isPlaying());
  // The looping player last played "spin" too, but a busy player is not handed out. The new one
  // gets index 1 and must not inherit the loop flag.
  EXPECT_NE(Audio().PlaySoundOnce("spin"), roll);
  EXPECT_FALSE(Audio().Player(1)->loop());
}

TEST_F(AudioManagerTest, SoundOffMutesPlayingSoundsButNotTheMusic) {
  Audio().Init();
  AudioSource* click = Audio().PlaySoundOnce("button");
  Audio().SetSound(false);
  EXPECT_FALSE(Audio().SoundOn());
  EXPECT_TRUE(click->mute());
  EXPECT_TRUE(click->isPlaying());  // silenced, not cut off
  EXPECT_FALSE(Audio().BgmPlayer()->mute());
  // The default of -1 tells a missing key apart from a stored 0.
  EXPECT_EQ(Prefs::GetInt(SoundKeys::SoundOnKey, -1), 0);

  // Sounds started while the switch is off are muted too.
  EXPECT_TRUE(Audio().PlaySoundOnce("spin")->mute());

  Audio().SetSound(true);
  // No frames have run since the click started, so this is the same playing sound made audible
  // again, not a new one.
  EXPECT_FALSE(click->mute());
  EXPECT_EQ(Prefs::GetInt(SoundKeys::SoundOnKey, -1), 1);

  // The reverse of the check above: the music switch must leave the pooled players alone.
  Audio().SetMusic(false);
  EXPECT_TRUE(Audio().BgmPlayer()->mute());
  EXPECT_FALSE(click->mute());
}

TEST_F(AudioManagerTest, SwitchesAreStoredOnlyWhenTheyChange) {
  Audio().Init();
  ASSERT_TRUE(Audio().MusicOn());
  ASSERT_TRUE(Audio().SoundOn());

  // Both switches are already on with nothing stored, so setting them on again is no change and
  // must not create the keys.
  Audio().SetMusic(true);
  Audio().SetSound(true);
  EXPECT_FALSE(Prefs::HasKey(SoundKeys::MusicOnKey));
  EXPECT_FALSE(Prefs::HasKey(SoundKeys::SoundOnKey));

  Audio().SetMusic(false);
  EXPECT_EQ(Prefs::GetInt(SoundKeys::MusicOnKey, -1), 0);
  // Same value again: nothing is written (the deleted key stays missing), the music stays muted.
  Prefs::DeleteKey(SoundKeys::MusicOnKey);
  Audio().SetMusic(false);
  EXPECT_FALSE(Prefs::HasKey(SoundKeys::MusicOnKey));
  EXPECT_TRUE(Audio().BgmPlayer()->mute());

  // With an argument MusicOn sets the switch, without one it reads it. The key was deleted above,
  // so the stored 1 can only come from this call.
  Audio().MusicOn(true);
  EXPECT_EQ(Prefs::GetInt(SoundKeys::MusicOnKey, -1), 1);
}

TEST_F(AudioManagerTest, StoredSwitchesApplyFromInit) {
  // Written before Init, so the mute states below come from the stored values and not from a call
  // to a setter.
  Prefs::SetInt(SoundKeys::MusicOnKey, 0);
  Prefs::SetInt(SoundKeys::SoundOnKey, 0);
  Audio().Init();
  EXPECT_FALSE(Audio().MusicOn());
  EXPECT_FALSE(Audio().SoundOn());
  ASSERT_NE(Audio().BgmPlayer(), nullptr);
  EXPECT_TRUE(Audio().BgmPlayer()->mute());
  EXPECT_TRUE(Audio().BgmPlayer()->isPlaying());  // muted music still runs, ready to be heard
  EXPECT_TRUE(Audio().PlaySoundOnce("button")->mute());
}

TEST_F(AudioManagerTest, MissingClipsAreLoggedAndPlayNothing) {
  Audio().Init();
  engine::LogCapture log;
  EXPECT_EQ(Audio().PlaySoundOnce("draw_phone_get_fragment"), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "配置的音频文件路径错误:draw_phone_get_fragment"));
  // A failed lookup must not leave an empty player behind in the pool.
  EXPECT_EQ(Audio().PlayerCount(), 0u);

  // A clip dropped in later is found: failures are not remembered.
  WriteWav(assetsDir_ / "sounds" / "draw_phone_get_fragment.wav", 0.2);
  EXPECT_NE(Audio().PlaySoundOnce("draw_phone_get_fragment"), nullptr);
}

TEST_F(AudioManagerTest, MissingMusicIsLoggedAndTheSwitchesStillWork) {
  // Removed after the fixture wrote the clips but before Init looks for the music. The log capture
  // also has to exist before Init, which reports the error.
  std::filesystem::remove(assetsDir_ / "sounds" / "bgm.wav");
  engine::LogCapture log;
  Audio().Init();
  EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "背景音乐文件路径配置错误"));
  EXPECT_EQ(Audio().BgmPlayer(), nullptr);
  // There is no music player at this point, so the setter has to store the value without touching
  // one.
  Audio().SetMusic(false);
  EXPECT_EQ(Prefs::GetInt(SoundKeys::MusicOnKey, -1), 0);
  EXPECT_NE(Audio().PlaySoundOnce("button"), nullptr);
}

TEST_F(AudioManagerTest, PlayingBeforeInitIsRefused) {
  engine::LogCapture log;
  // Relies on the reset in the fixture's constructor: an Init left over from an earlier test would
  // let this sound play.
  EXPECT_EQ(Audio().PlaySoundOnce("button"), nullptr);
  EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
  EXPECT_EQ(Audio().PlayerCount(), 0u);
}

}  // namespace
