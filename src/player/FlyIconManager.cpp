/*
 * Launches flocks of reward icons toward the balance displays and plays bursts, drawing both from
 * pools of weak references. FlyReward resolves the target, takes pool slots, places the icons and
 * starts a routine that steps the FlyIcon once a frame. The flight's callbacks lead back to Land,
 * which frees a slot, and Arrive, which publishes the balance event. Slot indexes identify icons
 * for a whole flight, so mIcons and mBusy grow together and do not shrink.
 */
#include "player/FlyIconManager.h"

#include <algorithm>
#include <cmath>

#include "config/PackSwitch.h"
#include "core/EventBus.h"
#include "core/GameEvents.h"
#include "core/Log.h"
#include "core/TimerManager.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/routine/Wait.h"
#include "engine/ui/Image.h"
#include "player/FlyIcon.h"
#include "player/FlyIconBomb.h"
#include "player/GameConst.h"
#include "player/PlayerDataManager.h"
#include "ui/AudioManager.h"
#include "ui/SoundKeys.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

namespace {

// A copy of the template under the parent; null (logged) when it is missing.
engine::GameObject* Instantiate(std::string_view templateName, engine::GameObject& parent) {
  return SpriteLoader::InstantiateTemplate(parent, templateName);
}

}  // namespace

// --- targets ---

void FlyIconManager::SetFlyTarget(RewardType reward, engine::GameObject* target) { mTargets[reward] = target; }

void FlyIconManager::SetKeyTargets(const std::vector<engine::GameObject*>& targets) {
  mKeyTargets.assign(targets.begin(), targets.end());
}

void FlyIconManager::SetDiamondTargets(const std::vector<engine::GameObject*>& targets) {
  mDiamondTargets.assign(targets.begin(), targets.end());
}

engine::GameObject* FlyIconManager::FindTarget(RewardType reward, int startNum) const {
  // Keys and diamonds fill their slots in order: the next one goes to the
  // slot of the current balance, the last slot once they are all full.
  const auto slotFor = [startNum](const std::vector<engine::Weak<engine::GameObject>>& slots) -> engine::GameObject* {
    if (slots.empty()) return nullptr;
    const int last = static_cast<int>(slots.size()) - 1;
    // With 3 slots, a balance of 0 picks slot 0, 2 picks slot 2, 5 is clamped to slot 2, and a
    // negative balance picks slot 0.
    return slots[static_cast<size_t>(std::clamp(startNum, 0, last))].Get();
  };
  if (reward == RewardType::Diamond) return slotFor(mDiamondTargets);
  if (reward == RewardType::Key) return slotFor(mKeyTargets);
  const auto found = mTargets.find(reward);
  return found == mTargets.end() ? nullptr : found->second.Get();
}

// --- sprites ---

SpriteAddress FlyIconManager::FlyIconSpriteAddress(RewardType reward) {
  const std::string common(GameConst::AtlasCommon);
  switch (reward) {
    case RewardType::Gold:
      return {common, "gold"};
    case RewardType::Key:
      return {common, "key"};
    case RewardType::Amazon:
      return {common, "amazon"};
    case RewardType::Cash:
      return {common, PackSwitch::Instance().IsPackB() ? "cash" : "cash_A"};
    case RewardType::Gem:
      return {std::string(GameConst::AtlasCashOut), "gem_icon"};
    default:
      return GameUtil::RewardIconAddress(reward);
  }
}

std::shared_ptr<const engine::Sprite> FlyIconManager::GetFlyIconSprite(RewardType reward) {
  return GameUtil::LoadSprite(FlyIconSpriteAddress(reward));
}

// --- the flight ---

void FlyIconManager::FlyReward(RewardType reward, int count, engine::Vec3 start) {
  // Read once and captured by value in the arrived callback, so a credit made while the icons are
  // in the air does not move the start of the count-up.
  const int startNum = PlayerDataManager::Instance().GetRewardNum(reward);
  engine::GameObject* target = FindTarget(reward, startNum);
  if (!target) {
    Log::Error("目标点不存在！" + std::string(EnumName(reward)));
    return;
  }
  const int n = std::min(count, MAX_FLY_COUNT_ONCE);
  // The plain refusals come before TakeIcons, because a slot once marked busy is freed only by
  // Land.
  if (n < 1) return;
  if (!engine::Engine::HasCurrent()) return;
  engine::GameObject* root = Root();
  if (!root) return;
  std::vector<size_t> slots = TakeIcons(n, *root);
  if (slots.empty()) return;

  const SpriteAddress address = FlyIconSpriteAddress(reward);
  const std::shared_ptr<const engine::Sprite> sprite = GameUtil::LoadSprite(address);
  engine::Random& random = GameUtil::Random();
  std::vector<engine::Weak<engine::Image>> icons;
  std::vector<engine::Vec3> spreadTargets;
  icons.reserve(slots.size());
  spreadTargets.reserve(slots.size());
  for (size_t slot : slots) {
    engine::Image* icon = mIcons[slot].Get();
    icon->SetSprite(sprite, address.atlas + "/" + address.sprite);
    // Setting the world position first lets localPosition give the start in the layer's units, in
    // which the spread is measured. From local (100, 50) the targets lie within x -80..280 and y
    // -60..160.
    icon->transform().SetPosition(start);
    const engine::Vec3 local = icon->transform().localPosition();
    const float dx = random.Range(-SPREAD_EXTENT.x, SPREAD_EXTENT.x);
    const float dy = random.Range(-SPREAD_EXTENT.y, SPREAD_EXTENT.y);
    spreadTargets.emplace_back(local.x + dx, local.y + dy, 0.f);
    icon->gameObject().SetActive(true);
    icon->gameObject().SetAsLastSibling();
    icons.emplace_back(icon);
  }
  AudioManager::Instance().PlaySoundOnce(SoundKeys::TokenBegin);

  const engine::Weak<FlyIconManager> self(this);
  FlyIcon::Callbacks callbacks;
  // The index counts icons within this flight and slots maps it to the pool: a flight that took
  // slots 2, 5 and 6 frees slot 5 when its index 1 lands. The list is moved into the callback and
  // must not be used after this line.
  callbacks.landed = [self, slots = std::move(slots)](size_t index, engine::Vec3 at) {
    FlyIconManager* manager = self.Get();
    if (!manager) return;
    // Throttled because the icons land 0.05 s apart at the same target; with a place held for 0.15
    // s, about one landing in three shows a burst.
    manager->PlayBomb(at, true);
    manager->Land(slots[index]);
  };
  callbacks.arrived = [self, reward, startNum](float animDur) {
    if (FlyIconManager* manager = self.Get()) manager->Arrive(reward, startNum, animDur);
  };
  auto flight = std::make_shared<FlyIcon>(std::move(icons), std::move(spreadTargets),
                                          engine::Weak<engine::GameObject>(target), std::move(callbacks));
  engine::Engine::Current().routines().Start(RunFlight(self, std::move(flight)));
}

// Takes its parameters by value so that the coroutine owns the flight after FlyReward has
// returned. The manager is held weakly and tested after each wait, so the routine ends without
// another step once the manager is gone.
engine::Routine FlyIconManager::RunFlight(engine::Weak<FlyIconManager> manager, std::shared_ptr<FlyIcon> flight) {
  while (true) {
    co_await engine::Wait::NextFrame();
    if (!manager) co_return;
    if (!flight->Step(engine::Engine::Current().time().deltaTime())) co_return;
  }
}

engine::GameObject* FlyIconManager::Root() {
  if (engine::GameObject* root = mRoot.Get()) return root;
  engine::GameObject* root = UIManager::Instance().GetLayerParent(UILayer::RewardLayer);
  if (!root) {
    Log::Error("FlyIconManager: the reward layer has no parent yet; no icon flies and no burst plays");
    return nullptr;
  }
  // Icons of an earlier root died with it; their pool entries read as gone
  // and are never handed out again.
  mRoot = root;
  return root;
}

// Reuses free, living slots in index order, then builds what is lacking. In a pool of 4 with slot
// 1 busy, a request for 5 takes 0, 2 and 3 and makes 4 and 5. Marking waits until all are found:
// if a copy fails, nothing is held, and icons already built stay in the pool as free ones.
std::vector<size_t> FlyIconManager::TakeIcons(int n, engine::GameObject& root) {
  const size_t wanted = static_cast<size_t>(n);
  std::vector<size_t> taken;
  taken.reserve(wanted);
  for (size_t i = 0; i < mIcons.size() && taken.size() < wanted; ++i)
    if (!mBusy[i] && mIcons[i].IsAlive()) taken.push_back(i);
  while (taken.size() < wanted) {
    engine::GameObject* made = Instantiate(ICON_TEMPLATE, root);
    if (!made) return {};
    engine::Image* image = made->GetComponent<engine::Image>();
    if (!image) {
      Log::Error("FlyIconManager: the template FlyIcon has no Image at its root");
      engine::Destroy(made);
      return {};
    }
    // Stays hidden until FlyReward has given it a sprite and a position.
    made->SetActive(false);
    mIcons.emplace_back(image);
    mBusy.push_back(false);
    taken.push_back(mIcons.size() - 1);
  }
  for (size_t slot : taken) mBusy[slot] = true;
  return taken;
}

// The slot is freed even when its image has been destroyed; the IsAlive test in TakeIcons keeps
// such a slot from being used again.
void FlyIconManager::Land(size_t slot) {
  if (slot >= mIcons.size()) return;
  if (engine::Image* icon = mIcons[slot].Get()) icon->gameObject().SetActive(false);
  mBusy[slot] = false;
}

// Runs at the first landing, while later icons may still be in the air, so animDur has to cover
// the remaining landings.
void FlyIconManager::Arrive(RewardType reward, int startNum, float animDur) {
  AudioManager::Instance().PlaySoundOnce(SoundKeys::TokenEnd);
  EventBus& bus = EventBus::Instance();
  switch (reward) {
    case RewardType::Gold:
      bus.Publish(GoldChangedEvent{animDur, startNum});
      break;
    case RewardType::Cash:
      bus.Publish(CashChangedEvent{animDur, startNum});
      break;
    case RewardType::Amazon:
      bus.Publish(AmazonChangedEvent{animDur, startNum});
      break;
    // The gauges below only move while they are not full yet.
    case RewardType::Key:
      // Tests the balance from before the flight: 2 keys still publish, 3 do not. Likewise 10
      // diamonds publish and 11 do not, and 99 gift-box gems publish and 100 do not.
      if (startNum <= 2) bus.PublishNew<KeyChangedEvent>();
      break;
    case RewardType::Diamond:
      if (startNum <= 10) bus.PublishNew<DiamondChangedEvent>();
      break;
    case RewardType::GiftBoxGem:
      if (startNum < GameConst::GiftBoxNeedGem) bus.PublishNew<GiftBoxGemChangedEvent>();
      break;
    // Kinds without a case, such as Gem, get the arrival sound but no event.
    default:
      break;
  }
}

size_t FlyIconManager::BusyCount() const { return static_cast<size_t>(std::count(mBusy.begin(), mBusy.end(), true)); }

// Null for an index past the pool and also for a slot whose image has been destroyed.
engine::Image* FlyIconManager::PoolIcon(size_t index) const {
  return index < mIcons.size() ? mIcons[index].Get() : nullptr;
}

// --- bursts ---

std::string FlyIconManager::BombKey(engine::Vec3 position) {
  // Truncation goes toward zero: (12.9, -3.7) becomes "12:-3", and -0.9 and 0.9 both fall on place
  // 0.
  return std::to_string(static_cast<long long>(std::trunc(position.x))) + ":" +
         std::to_string(static_cast<long long>(std::trunc(position.y)));
}

namespace {

// Needs a current engine; PlayBomb and IsBombKeyHeld test HasCurrent before the clock is read.
double RealNow() { return engine::Engine::Current().time().realtimeSinceStartup(); }

}  // namespace

// Compares the time too, because expired places remain listed until a later throttled burst
// removes them.
bool FlyIconManager::IsPlaceHeld(long long x, long long y) const {
  const double now = RealNow();
  for (const HeldPlace& place : mHeldPlaces)
    if (place.x == x && place.y == y && now < place.until) return true;
  return false;
}

bool FlyIconManager::IsBombKeyHeld(const std::string& key) const {
  if (!engine::Engine::HasCurrent()) return false;
  const double now = RealNow();
  for (const HeldPlace& place : mHeldPlaces)
    if (now < place.until && BombKey({static_cast<float>(place.x), static_cast<float>(place.y), 0}) == key) return true;
  return false;
}

// A throttled burst at (40.6, 25.2) at second 2.00 holds place (40, 25) until 2.15. An unthrottled
// one neither checks nor records a place, so it is not held back and does not hold back a landing.
void FlyIconManager::PlayBomb(engine::Vec3 position, bool throttled) {
  if (!engine::Engine::HasCurrent()) return;
  engine::GameObject* root = Root();
  if (!root) return;
  if (throttled) {
    const auto x = static_cast<long long>(std::trunc(position.x));
    const auto y = static_cast<long long>(std::trunc(position.y));
    if (IsPlaceHeld(x, y)) return;
    // Places whose time is over make room; the list stays as long as the
    // most places held at once.
    const double now = RealNow();
    std::erase_if(mHeldPlaces, [now](const HeldPlace& place) { return now >= place.until; });
    mHeldPlaces.push_back({x, y, now + BOMB_THROTTLE});
  }
  CreateBomb(position, *root);
}

// Only a burst under the current root qualifies; one left under another parent would play outside
// the reward layer.
FlyIconBomb* FlyIconManager::IdleBomb(engine::GameObject& root) {
  for (const auto& pooled : mBombs) {
    FlyIconBomb* bomb = pooled.Get();
    if (bomb && !bomb->IsPlaying() && bomb->gameObject().parent() == &root) return bomb;
  }
  // Nothing keeps indexes into mBombs, so unlike mIcons it may shrink. This must precede the
  // count: if every burst has been destroyed, the list becomes empty and a full batch is made
  // again.
  std::erase_if(mBombs, [](const auto& pooled) { return !pooled.IsAlive(); });
  // The first burst under a root makes a batch, so that the bursts of a big
  // flight landing at once find one waiting instead of being built while the
  // reels turn; later the pool grows one by one.
  const size_t count = mBombs.empty() ? BOMB_POOL_BATCH : 1;
  // Each burst arms a frame timer when it first plays: room for the batch's now.
  if (count > 1) TimerManager::Instance().Reserve(count);
  FlyIconBomb* first = nullptr;
  for (size_t i = 0; i < count; ++i) {
    engine::GameObject* made = Instantiate(BOMB_TEMPLATE, root);
    // A failed copy ends the batch early; if one was made before it, that one is still returned.
    if (!made) break;
    FlyIconBomb* bomb = made->GetComponent<FlyIconBomb>();
    if (!bomb) bomb = &made->AddComponent<FlyIconBomb>();
    mBombs.emplace_back(bomb);
    if (first) {
      made->SetActive(false);  // waits in the pool
    } else {
      // Left active, since the caller plays it at once.
      first = bomb;
    }
  }
  return first;
}

void FlyIconManager::CreateBomb(engine::Vec3 position, engine::GameObject& root) {
  FlyIconBomb* bomb = IdleBomb(root);
  if (!bomb) return;
  // Moved before Play activates it, so a reused burst does not appear at its previous place.
  bomb->transform().SetPosition(position);
  bomb->gameObject().SetAsLastSibling();
  bomb->Play();
}
