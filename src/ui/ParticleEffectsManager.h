#pragma once
// The reward particle effects: a money shower and four firework bands (two
// on each side of the screen), kept in one object across scene loads and
// restarted on demand.

#include <array>
#include <string_view>

#include "core/Singleton.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class ParticleEffect;
}  // namespace engine

class ParticleEffectsManager : public Singleton<ParticleEffectsManager> {
 public:
  static constexpr std::string_view MONEY_EFFECT_PATH = "PopRewardEffect/Money";
  static constexpr std::array<std::string_view, 4> FIREWORK_EFFECT_PATHS = {
      "PopRewardEffect/Firework/Left/band1", "PopRewardEffect/Firework/Left/band2",
      "PopRewardEffect/Firework/Right/band1", "PopRewardEffect/Firework/Right/band2"};

  ~ParticleEffectsManager();

  // Once: builds the effects object from the template "ParticleEffects".
  void Init();
  void PlayMoneyBurst();
  void PlayFireworks();

  // The effects object ("ParticleEffectsManager"); null before Init.
  engine::GameObject* Root() const;
  engine::ParticleEffect* MoneyEffect() const;
  engine::ParticleEffect* FireworkEffect(size_t index) const;

 private:
  friend class Singleton<ParticleEffectsManager>;
  ParticleEffectsManager();

  engine::ParticleEffect* FindEffect(engine::GameObject& root, std::string_view path) const;
  // Replays the burst from its start: deactivate, activate, play.
  static void Restart(engine::ParticleEffect* effect);

  bool mInited = false;
  engine::Weak<engine::GameObject> mParticleEffectsMgr;
  engine::Weak<engine::ParticleEffect> mMoneyEffectParticle;
  std::array<engine::Weak<engine::ParticleEffect>, 4> mFireworkEffectParticles;
};
