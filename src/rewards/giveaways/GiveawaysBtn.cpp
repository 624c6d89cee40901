/*
 * Runs a button that hides itself outside pack B and otherwise opens the giveaways window. Start
 * does the whole setup: it finds the children, subscribes to token changes and starts an endless
 * tween that calls ShowIcon while the icon has no size. The dot is worked out from the player data
 * again at each token event, so the button keeps no token count of its own.
 */
#include "rewards/giveaways/GiveawaysBtn.h"

#include "config/PackSwitch.h"
#include "core/GameEvents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "player/GameData.h"
#include "player/PlayerDataManager.h"
#include "player/UIAnimUtil.h"
#include "player/UIUtil.h"
#include "ui/SpriteLoader.h"
#include "ui/UIManager.h"

void GiveawaysBtn::RegisterTemplateType() { engine::ComponentRegistry::Register<GiveawaysBtn>("GiveawaysBtn"); }

void GiveawaysBtn::Start() {
  if (!PackSwitch::Instance().IsPackB()) {
    gameObject().SetActive(false);
    return;
  }
  mIcon = UIUtil::RequireChild<engine::Image>(gameObject(), "Icon", "GiveawaysBtn");
  mDot = UIUtil::RequireObject(gameObject(), "Dot", "GiveawaysBtn");
  if (auto* button = gameObject().GetComponent<engine::Button>())
    UIUtil::BindButton(*button, [] { UIManager::Instance().OpenWindow("UI_Giveaways", nullptr, {}, true); });
  UIUtil::AddEvent<GiveawaysTokenChangedEvent>(this, [this](const GiveawaysTokenChangedEvent&) { RefreshDot(); });
  // Events report only later changes, so the dot is set here for the tokens already held.
  RefreshDot();
  ShowIcon(0);
  StartIconCycle();
}

// The handler registered in Start captures this, so it must not outlive the button.
void GiveawaysBtn::OnDestroy() { UIUtil::RemoveEvent<GiveawaysTokenChangedEvent>(this); }

void GiveawaysBtn::RefreshDot() {
  const GameData* data = PlayerDataManager::Instance().Data();
  if (engine::GameObject* dot = mDot.Get()) dot->SetActive(data && data->GiveawaysToken > 0);
}

void GiveawaysBtn::ShowIcon(int index) {
  mIconIndex = index % ICON_COUNT;
  engine::Image* icon = mIcon.Get();
  if (!icon) return;
  const std::string name = "icon_" + std::string(ICONS[mIconIndex]);
  // If the sprite can't be loaded the old picture stays, but the index has already moved on, so
  // the next round tries the following prize.
  if (auto sprite = SpriteLoader::GetSprite(ATLAS, name)) icon->SetSprite(std::move(sprite));
}

// Each round: a second's rest, the icon shrinks away, the next prize grows back.
void GiveawaysBtn::StartIconCycle() {
  engine::Image* icon = mIcon.Get();
  engine::TweenService* tweens = UIAnimUtil::TweenService();
  if (!icon || !tweens) return;
  engine::RectTransform& t = icon->gameObject().transform();
  // One round takes 1 + 0.25 + 0.15 = 1.4 s, so the ten icons come round again after 14 s.
  tweens->CreateSequence()
      .AppendInterval(1.f)
      .Append(tweens->Scale(t, 0.f, 0.25f))
      .AppendCallback([this] { ShowIcon(mIconIndex + 1); })
      .Append(tweens->Scale(t, 1.f, 0.15f))
      .SetLoops(-1)
      .SetTarget(this);
}
