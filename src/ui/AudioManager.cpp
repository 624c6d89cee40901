/*
 * Plays one music track and any number of overlapping sounds through the engine's audio sources.
 * Init has to succeed first, as PlaySoundOnce refuses to work before it. A sound request then
 * passes through FindClip, which caches clips by name, and ChoosePlayer, which picks the source.
 * allPlayer and allPlayerType run in parallel, entry i of one describing entry i of the other, so
 * they must grow together.
 */
#include "ui/AudioManager.h"

#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "ui/SoundKeys.h"
#include "ui/SpriteLoader.h"

namespace {
std::string Address(std::string_view name) {
  std::string address(SoundKeys::LoadPath);
  address += name;
  return address;
}
}  // namespace

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

engine::GameObject* AudioManager::Root() const { return mRoot.Get(); }

void AudioManager::Init() {
  if (mInited) return;
  if (!engine::Engine::HasCurrent()) {
    Log::Error("AudioManager: 引擎尚未启动，无法初始化音频");
    return;
  }
  // Set only after the engine check, so a call made too early can be repeated. A missing music
  // clip does not clear it, so a later Init makes no second root.
  mInited = true;
  engine::Scene& scene = engine::Engine::Current().scene();
  engine::GameObject& root = scene.CreateObject("AudioRoot");
  scene.KeepAcrossLoads(root);
  mRoot = &root;
  // The switches must be read before StartMusic, which mutes by mMusicOn. A stored value other
  // than 1 counts as off.
  mMusicOn = Prefs::GetInt(SoundKeys::MusicOnKey, 1) == 1;
  mSoundOn = Prefs::GetInt(SoundKeys::SoundOnKey, 1) == 1;
  StartMusic();
}

void AudioManager::StartMusic() {
  auto clip = SpriteLoader::LoadAsset<engine::AudioClip>(Address(SoundKeys::BGM));
  if (!clip) {
    Log::Error("背景音乐文件路径配置错误");
    return;
  }
  mBgmAs = engine::Engine::Current().audio().CreateSource();
  mBgmAs->SetClip(std::move(clip));
  mBgmAs->SetLoop(true);
  // With music off the track still plays, only muted, so SetMusic can bring it back by unmuting
  // alone.
  mBgmAs->SetMute(!mMusicOn);
  mBgmAs->Play();
}

engine::AudioSource* AudioManager::PlaySoundOnce(std::string_view name, bool loop) {
  if (!mInited) {
    // Players are made for the running engine at Init; before it there is nowhere to play.
    Log::Error("AudioManager: 尚未初始化，无法播放音频:" + std::string(name));
    return nullptr;
  }
  // The clip is settled before a player is chosen, so a missing sound neither relabels a player
  // nor adds one to the pool.
  auto clip = FindClip(name);
  if (!clip) return nullptr;
  engine::AudioSource* player = ChoosePlayer(name);
  player->SetClip(std::move(clip));
  player->SetLoop(loop);
  player->SetMute(!mSoundOn);
  player->Play();
  return player;
}

std::shared_ptr<const engine::AudioClip> AudioManager::FindClip(std::string_view name) {
  auto it = loadedAudioclipDic.find(name);
  if (it == loadedAudioclipDic.end()) {
    // A failed load is not cached, so the next request for that name tries again and logs again.
    auto clip = SpriteLoader::LoadAsset<engine::AudioClip>(Address(name));
    if (!clip) {
      Log::Error("配置的音频文件路径错误:" + std::string(name));
      return nullptr;
    }
    it = loadedAudioclipDic.emplace(std::string(name), std::move(clip)).first;
  }
  if (!it->second) {
    loadedAudioclipDic.erase(it);
    Log::Error("音频路径配置错误，类型:" + std::string(name));
    return nullptr;
  }
  return it->second;
}

// Say the first player is busy with "a" and the second idle after "b". A request for "b" takes the
// second as it is, "c" takes it and relabels it, and with both busy a third is made.
engine::AudioSource* AudioManager::ChoosePlayer(std::string_view name) {
  // An idle player that last played this sound keeps its clip, so prefer it.
  for (size_t i = 0; i < allPlayer.size(); ++i)
    if (allPlayerType[i] == name && !allPlayer[i]->isPlaying()) return allPlayer[i].get();
  for (size_t i = 0; i < allPlayer.size(); ++i) {
    if (!allPlayer[i]->isPlaying()) {
      allPlayerType[i] = std::string(name);
      return allPlayer[i].get();
    }
  }
  // The vector holds owning pointers, so its growth leaves the player addresses handed out earlier
  // valid.
  allPlayer.push_back(engine::Engine::Current().audio().CreateSource());
  allPlayerType.emplace_back(name);
  return allPlayer.back().get();
}

void AudioManager::SetMusic(bool on) {
  if (mBgmAs) mBgmAs->SetMute(!on);
  MusicOn(on);
}

void AudioManager::SetSound(bool on) {
  SoundOn(on);
  for (auto& player : allPlayer) player->SetMute(!on);
}

// Changes only the flag and the stored value; muting the running player is done in SetMusic.
void AudioManager::MusicOn(bool on) {
  if (mMusicOn == on) return;
  mMusicOn = on;
  Prefs::SetInt(SoundKeys::MusicOnKey, on ? 1 : 0);
}

void AudioManager::SoundOn(bool on) {
  if (mSoundOn == on) return;
  mSoundOn = on;
  Prefs::SetInt(SoundKeys::SoundOnKey, on ? 1 : 0);
}
