/*
 * Runs the loading bar as a state machine stepped by Update: fill, wait a frame, wait for the test
 * panel, done. Progress is kept in seconds out of loadingMaxTime, and ShowProgress turns it into
 * the fill, the percentage and the light's position. A decided edition raises the speed. Finish
 * then fixes the pack before opening the main screen, which chooses its layout by pack.
 */
#include "windows/UI_Loading.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/PackSwitch.h"
#include "core/LaterServices.h"
#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameUtil.h"
#include "player/UIUtil.h"
#include "ui/UIManager.h"

namespace {

std::function<bool()>& DecisionSource() {
  // Allocated and not freed, so the function stays usable while other statics are destroyed at
  // exit.
  static auto* source = new std::function<bool()>();
  return *source;
}

template <class C>
C* Find(engine::GameObject& root, std::string_view path) {
  // A missing child gives null here, and the callers test for it, so a template may leave elements
  // out.
  engine::GameObject* child = root.Find(path);
  return child ? child->GetComponent<C>() : nullptr;
}

}  // namespace

void UI_Loading::SetPackDecisionSource(std::function<bool()> decided) { DecisionSource() = std::move(decided); }

namespace {
// How much faster than real the bar runs; 1 outside development, infinite
// when development asks for no wait at all.
float& DevelopmentSpeedUp() {
  static float factor = 1;
  return factor;
}
}  // namespace

void UI_Loading::SetDevelopmentMaxTime(float seconds) {
  // The negated test also catches NaN. Otherwise 3 seconds give a factor of 15 / 3 = 5, and 15 or
  // more leave the normal pace.
  if (!(seconds >= 0) || seconds >= loadingMaxTime)
    DevelopmentSpeedUp() = 1.f;
  else
    DevelopmentSpeedUp() = seconds == 0 ? std::numeric_limits<float>::infinity() : loadingMaxTime / seconds;
}

bool UI_Loading::IsPackDecided() {
  // A source that answers no does not settle the matter: pack B still counts as decided.
  if (DecisionSource() && DecisionSource()()) return true;
  return PackSwitch::Instance().IsPackB();
}

void UI_Loading::OnInit() {
  engine::GameObject& root = gameObject();
  mFill = Find<engine::Image>(root, "Bar/Fill");
  if (engine::GameObject* light = root.Find("Bar/light")) mLight = &light->transform();
  mPercent = Find<engine::Text>(root, "Bar/Percent");
  mTips = Find<engine::Text>(root, "Tips");
  if (auto* contact = Find<engine::Button>(root, "ContactBtn"))
    UIUtil::BindButton(*contact, [] { GameUtil::SendFeedbackMail(); });
  if (auto* debug = Find<engine::Button>(root, "DebugBtn")) debug->onClick.AddListener([this] { OnDebugPressed(); });
}

void UI_Loading::OnOpen(const UIMessagePtr& /*message*/) {
  mProgress = 0;
  mSpeed = 1;
  mDebugPresses = 0;
  mStage = Stage::Filling;
  ShowProgress();
}

void UI_Loading::Update() {
  switch (mStage) {
    case Stage::Filling:
      // Speed 1 doubles as the mark that no decision has been acted on. After it the speed is 15 /
      // 1 = 15, so a bar at 6 s covers the other 9 in 0.6 s.
      if (mSpeed == 1 && IsPackDecided()) {
        mSpeed = loadingMaxTime / loadingMinTime;
        if (PackSwitch::Instance().IsPackB() && mTips) mTips->SetText("");
      }
      // Infinity times a frame time of zero would be NaN, so the end value is set directly.
      if (std::isinf(DevelopmentSpeedUp()))
        mProgress = loadingMaxTime;
      else
        mProgress = std::min(loadingMaxTime, mProgress + engine::Engine::Current().time().deltaTime() * mSpeed *
                                                             DevelopmentSpeedUp());
      ShowProgress();
      if (mProgress >= loadingMaxTime) mStage = Stage::WaitFrame;
      break;
    case Stage::WaitFrame:
      mStage = Stage::WaitPanel;
      break;
    case Stage::WaitPanel: {
      const auto& showing = LaterServices::Instance().isShowGameSet;
      // With no panel service set, the panel counts as closed.
      if (!showing || !showing()) Finish();
      break;
    }
    case Stage::Done:
      break;
  }
}

void UI_Loading::ShowProgress() {
  const float ratio = mProgress / loadingMaxTime;
  if (mLight) {
    engine::Vec2 at = mLight->anchoredPosition();
    // The light runs from -431 to 431; at half way it is 0.5 * 862 - 431 = 0.
    at.x = ratio * BAR_WIDTH + LIGHT_START_X;
    mLight->SetAnchoredPosition(at);
  }
  // Rounding down keeps 100% for a full bar: 14.9 s is 99.3 and shows 99%.
  if (mPercent) mPercent->SetText(std::to_string(static_cast<int>(std::floor(ratio * 100))) + "%");
  if (mFill) mFill->SetFillAmount(ratio);
}

void UI_Loading::Finish() {
  // Set first, so a further Update cannot finish twice.
  mStage = Stage::Done;
  PackSwitch::Instance().FinalizePack();
  UIManager& ui = UIManager::Instance();
  ui.Close(this, {}, true);
  ui.OpenWindow("UI_Menu", nullptr, {}, true);
}

void UI_Loading::OnDebugPressed() {
  CallLater(LaterServices::Instance().resetIdleTouch);
  // Equality opens the panel on the tenth press alone; later presses do nothing more until OnOpen
  // resets the count.
  if (++mDebugPresses == DEBUG_PRESSES) CallLater(LaterServices::Instance().openGameSet, false);
}
