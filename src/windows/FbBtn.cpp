/*
 * Opens the login window when its button is pressed. Start hides the object, and the reward event,
 * subscribed in Awake and dropped in OnDestroy, hides it again if something has shown it since.
 */
#include "windows/FbBtn.h"

#include "core/GameEvents.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "player/UIUtil.h"
#include "ui/UIManager.h"

void FbBtn::RegisterTemplateType() { engine::ComponentRegistry::Register<FbBtn>("FbBtn"); }

void FbBtn::Awake() {
  if (auto* button = gameObject().GetComponent<engine::Button>())
    UIUtil::BindButton(*button, [] { UIManager::Instance().OpenWindow("UI_FBLogin"); });
  UIUtil::AddEvent<FbRewardGotEvent>(this, [this](const FbRewardGotEvent&) { gameObject().SetActive(false); });
}

void FbBtn::Start() { gameObject().SetActive(false); }

void FbBtn::OnDestroy() { UIUtil::RemoveEvent<FbRewardGotEvent>(this); }
