/*
 * Shows short texts as toasts that pop open, wait, rise and fade, and uses finished toasts again.
 * A tip goes from the idle list to the waiting list in ShowTip, is in neither while it rises, and
 * returns to the idle list when its fade ends. Init must have succeeded first; otherwise ShowTip
 * logs the text and shows nothing. The lists hold weak handles, so they are pruned before a tip is
 * taken from them.
 */
#include "ui/TipsManager.h"

#include <algorithm>
#include <string>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/TweenService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/SpriteLoader.h"

namespace {
constexpr std::string_view kTipsTemplate = "TipsCanvas";
}

TipsManager::TipsManager() = default;
TipsManager::~TipsManager() = default;

engine::GameObject* TipsManager::Root() const { return tipsManager.Get(); }
engine::CanvasGroup* TipsManager::TipTemplate() const { return mCG.Get(); }

void TipsManager::Init() {
  if (mInited) return;
  if (!engine::Engine::HasCurrent()) {
    Log::Error("TipsManager: 引擎尚未启动，无法初始化提示");
    return;
  }
  // Set before the template is loaded, so a failed load is not tried again by a later Init. With
  // no engine running the flag stays off and Init can be repeated.
  mInited = true;
  engine::Engine& engine = engine::Engine::Current();
  engine::GameObject* root = SpriteLoader::InstantiateTemplate(kTipsTemplate);
  if (!root) return;  // logged by the loader
  root->SetName("TipsManager");
  engine.scene().KeepAcrossLoads(*root);
  tipsManager = root;

  engine::GameObject* first = root->Child(0);
  engine::CanvasGroup* group = first ? first->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!group) {
    Log::Error("TipsManager: TipsCanvas 的第一个子物体上没有 CanvasGroup，提示无法显示");
    return;
  }
  mCG = group;
  first->SetActive(false);
  // The first tip is both the source of later copies and the first idle toast.
  mHideList.emplace_back(group);
}

void TipsManager::ShowTip(std::string_view text, float /*duration: the timing is fixed*/) {
  if (!mCG) {
    Log::Error("TipsManager: 提示未初始化，无法显示:" + std::string(text));
    return;
  }
  Prune(mWaiUpList);
  engine::CanvasGroup* tip = nullptr;
  if (!mWaiUpList.empty()) {
    // Its rise is already on the way; the new text takes the same toast over.
    tip = mWaiUpList.front().Get();
  } else {
    tip = TakeIdleOrNewTip();
    if (!tip) return;
    mWaiUpList.emplace_back(tip);
    // One rise is scheduled for each entry added to the waiting list and none on a takeover, so a
    // new text does not extend the 0.4 s.
    ScheduleRise();
  }
  Show(*tip, text);
}

engine::CanvasGroup* TipsManager::TakeIdleOrNewTip() {
  Prune(mHideList);
  if (!mHideList.empty()) {
    engine::CanvasGroup* tip = mHideList.front().Get();
    mHideList.erase(mHideList.begin());
    return tip;
  }
  engine::CanvasGroup* original = mCG.Get();
  engine::GameObject& source = original->gameObject();
  engine::GameObject* copy = engine::Engine::Current().assets().Instantiate(source, source.parent());
  engine::CanvasGroup* tip = copy ? copy->GetComponent<engine::CanvasGroup>() : nullptr;
  if (!tip) Log::Error("TipsManager: 复制提示失败");
  return tip;
}

void TipsManager::Show(engine::CanvasGroup& tip, std::string_view text) {
  engine::GameObject& go = tip.gameObject();
  go.SetActive(true);
  if (engine::GameObject* label = go.Child(0))
    if (auto* t = label->GetComponent<engine::Text>()) t->SetText(std::string(text));
  tip.SetAlpha(1);
  go.transform().SetLocalScale({1, 0, 1});
  go.transform().SetLocalPosition({0, SHOW_Y, 0});
  engine::TweenService& tweens = engine::Engine::Current().tweens();
  // Stops a pop still running for an earlier text, which would work against the new one starting
  // from scale 0.
  tweens.KillTarget(&go);
  tweens.ScaleY(go.transform(), 1, SHOW_SCALE_TIME);
}

void TipsManager::ScheduleRise() {
  // Bound to the tips object rather than to the tip, so that stopping a
  // reused tip's pop does not cancel its rise.
  engine::Engine::Current()
      .tweens()
      .CreateSequence()
      .SetTarget(tipsManager.Get())
      .AppendInterval(WAIT_UP_TIME)
      .AppendCallback([this] { Rise(); });
}

void TipsManager::Rise() {
  Prune(mWaiUpList);
  if (mWaiUpList.empty()) return;
  // Copied before the erase, which destroys the list's own handle.
  engine::Weak<engine::CanvasGroup> handle = mWaiUpList.front();
  mWaiUpList.erase(mWaiUpList.begin());
  engine::CanvasGroup& tip = *handle;
  engine::GameObject& go = tip.gameObject();

  engine::TweenService& tweens = engine::Engine::Current().tweens();
  // Counted from the tip's first text, the move runs from 0.9 to 1.9 s and the fade from 2.2 to
  // 2.5 s.
  tweens.CreateSequence()
      .SetTarget(&go)
      .AppendInterval(RISE_DELAY)
      .Append(tweens.LocalMoveY(go.transform(), RISE_Y, RISE_TIME))
      .AppendInterval(FADE_DELAY)
      .Append(tweens.Fade(tip, 0.f, FADE_TIME))
      .AppendCallback([this, handle] {
        engine::CanvasGroup* done = handle.Get();
        if (!done) return;
        done->gameObject().SetActive(false);
        // The tip becomes idle only now: if ShowTip took it while it was rising, the KillTarget in
        // Show would cancel this sequence.
        mHideList.push_back(handle);
      });
}

void TipsManager::Prune(std::vector<engine::Weak<engine::CanvasGroup>>& list) {
  std::erase_if(list, [](const engine::Weak<engine::CanvasGroup>& tip) { return !tip; });
}
