/*
 * Recycles overlays through a stack of weak references: Take pops the one given back last and
 * falls back on Make, while Give stops, hides and pushes. Template and machine are fixed at
 * construction, so Serves lets a holder find out whether this pool still fits the pair it needs.
 */
#include "slot/WinOverlayPool.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "slot/SlotSymbolAnim.h"

WinOverlayPool::WinOverlayPool(std::shared_ptr<const engine::Template> overlay, engine::GameObject* machine)
    : mTemplate(std::move(overlay)), mMachine(machine) {}

SlotSymbolAnim* WinOverlayPool::Make(const engine::Template& overlay, engine::GameObject& machine) {
  engine::GameObject* copy = engine::Engine::Current().assets().Instantiate(overlay, &machine);
  if (!copy) return nullptr;
  SlotSymbolAnim* anim = copy->GetComponent<SlotSymbolAnim>();
  if (!anim) engine::Destroy(copy);
  return anim;
}

bool WinOverlayPool::Serves(const engine::Template* overlay, const engine::GameObject* machine) const {
  return mTemplate.get() == overlay && mMachine.Get() == machine;
}

SlotSymbolAnim* WinOverlayPool::Take() {
  engine::GameObject* machine = mMachine.Get();
  if (!mTemplate || !machine || !engine::Engine::HasCurrent()) return nullptr;
  // Every turn pops an entry, usable or not, so the loop ends. With A and B kept and B destroyed
  // meanwhile, B is dropped and A is returned.
  while (!mKept.empty()) {
    SlotSymbolAnim* anim = mKept.back().Get();
    mKept.pop_back();
    if (!anim) continue;  // destroyed with something else meanwhile
    engine::GameObject& object = anim->gameObject();
    if (object.IsDestroyPending() || object.parent() != machine) continue;
    object.SetActive(true);
    // A kept overlay still has its old place among the children, so it must be moved to the end to
    // match a fresh copy.
    object.SetAsLastSibling();
    return anim;
  }
  return Make(*mTemplate, *machine);
}

void WinOverlayPool::Give(SlotSymbolAnim& anim) {
  engine::GameObject& object = anim.gameObject();
  if (object.IsDestroyPending() || object.parent() != mMachine.Get()) {
    engine::Destroy(&object);
    return;
  }
  anim.Stop();
  object.SetActive(false);
  mKept.emplace_back(&anim);
}

void WinOverlayPool::Clear() {
  for (const auto& kept : mKept)
    if (SlotSymbolAnim* anim = kept.Get()) engine::Destroy(&anim->gameObject());
  mKept.clear();
}
