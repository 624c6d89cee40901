/*
 * Creates one set of particle effects from a template and replays them on request. Init
 * instantiates the template, keeps it across scene loads and looks up each effect by its path
 * below the root; the play methods then restart what was found. An effect that was not found stays
 * null and is skipped when played.
 */
#include "ui/ParticleEffectsManager.h"

#include <string>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/ParticleEffect.h"
#include "ui/SpriteLoader.h"

namespace {
constexpr std::string_view kParticleEffectsTemplate = "ParticleEffects";
}

ParticleEffectsManager::ParticleEffectsManager() = default;
ParticleEffectsManager::~ParticleEffectsManager() = default;

engine::GameObject* ParticleEffectsManager::Root() const { return mParticleEffectsMgr.Get(); }
engine::ParticleEffect* ParticleEffectsManager::MoneyEffect() const { return mMoneyEffectParticle.Get(); }
engine::ParticleEffect* ParticleEffectsManager::FireworkEffect(size_t index) const {
  return index < mFireworkEffectParticles.size() ? mFireworkEffectParticles[index].Get() : nullptr;
}

void ParticleEffectsManager::Init() {
  if (mInited) return;
  if (!engine::Engine::HasCurrent()) {
    Log::Error("ParticleEffectsManager: 引擎尚未启动，无法初始化粒子特效");
    return;
  }
  // Set before the template is loaded, so a failed load is not tried again: later Init calls
  // return at once and the play methods do nothing.
  mInited = true;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* root = SpriteLoader::InstantiateTemplate(kParticleEffectsTemplate);
  if (!root) return;  // logged by the loader
  engine.scene().KeepAcrossLoads(*root);
  root->SetName("ParticleEffectsManager");
  mParticleEffectsMgr = root;
  // The effects' canvas is a root canvas of its own: every root canvas
  // draws through the same screen view as the interface, so there is no
  // camera to hand over.
  mMoneyEffectParticle = FindEffect(*root, MONEY_EFFECT_PATH);
  // The paths set the loop's bound, so mFireworkEffectParticles needs at least as many slots as
  // there are paths. Slot i belongs to path i, and a missing effect leaves its slot null without
  // shifting the others.
  for (size_t i = 0; i < FIREWORK_EFFECT_PATHS.size(); ++i)
    mFireworkEffectParticles[i] = FindEffect(*root, FIREWORK_EFFECT_PATHS[i]);
}

engine::ParticleEffect* ParticleEffectsManager::FindEffect(engine::GameObject& root, std::string_view path) const {
  engine::GameObject* object = root.Find(path);
  // A missing object and an object without the component end in the same null and the same log
  // entry.
  engine::ParticleEffect* effect = object ? object->GetComponent<engine::ParticleEffect>() : nullptr;
  if (!effect) Log::Error("ParticleEffectsManager: 粒子特效模板中缺少特效 " + std::string(path));
  return effect;
}

void ParticleEffectsManager::PlayMoneyBurst() { Restart(mMoneyEffectParticle.Get()); }

void ParticleEffectsManager::PlayFireworks() {
  for (auto& band : mFireworkEffectParticles) Restart(band.Get());
}

void ParticleEffectsManager::Restart(engine::ParticleEffect* effect) {
  if (!effect) return;
  engine::GameObject& object = effect->gameObject();
  // Activating an object that is already active would be no change, so it is switched off first.
  // Every call thus goes through a full off and on before Play, even while the effect is still
  // running.
  object.SetActive(false);
  object.SetActive(true);
  effect->Play();
}
