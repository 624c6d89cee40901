#pragma once
// The game's speaker: one looping music player and a pool of sound players,
// with the music and sound switches the settings window turns.
//
// Pooling. A sound that is still playing is never cut off: PlaySoundOnce
// takes an idle player that last played the same sound, else any idle
// player, else a new one. The pool therefore grows to the largest number of
// sounds heard at once and its players are reused, never destroyed.
//
// Switches. Both read their stored value ("bingo_music_on",
// "bingo_sound_on", default 1) at Init and are written back as 1 or 0 only
// when they change. Sound off mutes the sound players (a muted sound keeps
// its player until it ends); the music has its own switch.
//
// The players belong to the manager and live with the "AudioRoot" object,
// which is kept across scene loads.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
class GameObject;
struct AudioClip;
}  // namespace engine

class AudioManager : public Singleton<AudioManager> {
 public:
  ~AudioManager();

  // Once: creates "AudioRoot", reads the switches and starts the music.
  void Init();
  bool IsInited() const { return mInited; }

  // Plays the named sound and answers its player, or null when the clip is
  // missing (logged). Returns a player of the pool: do not keep it beyond the
  // sound, the pool hands it to the next sound once it is idle.
  engine::AudioSource* PlaySoundOnce(std::string_view name, bool loop = false);
  engine::AudioSource* PlaySoundLoop(std::string_view name) { return PlaySoundOnce(name, true); }
  // Loads a sound ahead of its first play, so that play finds it ready;
  // false (logged) when it is missing.
  bool LoadSound(std::string_view name) { return FindClip(name) != nullptr; }

  // Mutes or unmutes the music and stores the switch.
  void SetMusic(bool on);
  // Stores the switch and mutes or unmutes every sound player; the music is left alone.
  void SetSound(bool on);

  // The switches. Writing stores the value (1 or 0) only when it changes.
  bool MusicOn() const { return mMusicOn; }
  void MusicOn(bool on);
  bool SoundOn() const { return mSoundOn; }
  void SoundOn(bool on);

  // The object the players live with; null before Init.
  engine::GameObject* Root() const;
  // The music player; null before Init or when the music clip is missing.
  engine::AudioSource* BgmPlayer() const { return mBgmAs.get(); }
  // The sound players in the order they were made.
  size_t PlayerCount() const { return allPlayer.size(); }
  engine::AudioSource* Player(size_t index) const {
    return index < allPlayer.size() ? allPlayer[index].get() : nullptr;
  }

 private:
  friend class Singleton<AudioManager>;
  AudioManager();

  void StartMusic();
  // The clip of the sound from the cache, loading it on first use; null (logged) when missing.
  std::shared_ptr<const engine::AudioClip> FindClip(std::string_view name);
  engine::AudioSource* ChoosePlayer(std::string_view name);

  bool mInited = false;
  engine::Weak<engine::GameObject> mRoot;
  std::unique_ptr<engine::AudioSource> mBgmAs;
  bool mMusicOn = true;
  bool mSoundOn = true;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> loadedAudioclipDic;
  std::vector<std::unique_ptr<engine::AudioSource>> allPlayer;
  std::vector<std::string> allPlayerType;  // the sound last given to each player
};
