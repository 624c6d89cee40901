/*
 * Draws a pay line as a polyline along the path its base class supplies, and keeps it off the
 * screen while a window is open. Setup finds or makes the two polylines, styles the main one and
 * leaves it hidden. SetVisible then switches it and owns the repeating timer that watches the
 * windows, while Release drops that timer.
 */
#include "slot/SolidLineRenderer.h"

#include <nlohmann/json.hpp>

#include "core/TimerManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/LineRenderer.h"
#include "slot/LineBehavior.h"
#include "ui/UIManager.h"

void SolidLineRenderer::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("width", width);
  fields.Read("useBehColor", useBehColor);
  fields.Read("sortingOrder", sortingOrder);
  fields.Read("sortingLayerID", sortingLayerID);
  // A property added to the reads above must be listed here too, or templates that use it are
  // reported as having an unknown field.
  fields.ReportUnknown({"width", "useBehColor", "sortingOrder", "sortingLayerID"});
}

void SolidLineRenderer::WriteProperties(nlohmann::json& props) const {
  props["width"] = width;
  props["useBehColor"] = useBehColor;
  props["sortingOrder"] = sortingOrder;
  props["sortingLayerID"] = sortingLayerID;
}

// Looks for the child first and then for its component, and makes whichever is missing. A second
// Setup therefore reuses the same polylines instead of adding more.
engine::LineRenderer* SolidLineRenderer::EnsurePolyline(const char* name) {
  engine::GameObject* holder = gameObject().Find(name);
  if (!holder) holder = &gameObject().AddChild(name);
  if (auto* line = holder->GetComponent<engine::LineRenderer>()) return line;
  return &holder->AddComponent<engine::LineRenderer>();
}

void SolidLineRenderer::Setup(LinesController* controller, LineBehavior* line) {
  SlotLineRenderer::Setup(controller, line);
  engine::LineRenderer* polyline = EnsurePolyline("Line");
  mLine = polyline;
  addLineRenderer = EnsurePolyline("AddLine");
  polyline->SetUseWorldSpace(true);
  polyline->SetWidth(width, width);
  // Without useBehColor, or without a line, the polyline keeps the colours it already has, such as
  // those from the template.
  if (useBehColor && line) polyline->SetColors(line->lineInfoColor, line->lineInfoColor);
  polyline->SetSortingOrder(sortingOrder + NextSortingOrder());
  polyline->SetSortingLayerID(sortingLayerID);
  polyline->SetPositions(Path());
  // Read after the colour choice above, so that SetFlashing(false) restores the colours the line
  // is really drawn in.
  mStartColor = polyline->startColor();
  mEndColor = polyline->endColor();
  SetVisible(false);
}

void SolidLineRenderer::Release() { TimerManager::Instance().Remove(this); }

void SolidLineRenderer::SetFlashing(bool on) {
  if (on) return;  // the game only ever switches flashing off
  if (engine::LineRenderer* polyline = mLine.Get()) polyline->SetColors(mStartColor, mEndColor);
}

void SolidLineRenderer::SetBurning(bool on, float /*delay*/, std::function<void()> /*completion*/) {
  // Switching burning on does nothing here, and the completion is not called in either case, so a
  // caller must not wait for it.
  if (!on) SetVisible(false);
}

bool SolidLineRenderer::WindowCoversLine() {
  const UIManager& windows = UIManager::Instance();
  return windows.IsLayerShowing(UILayer::PopupLayer) || windows.IsLayerShowing(UILayer::MainLayer) ||
         windows.IsLayerShowing(UILayer::MaskLayer);
}

void SolidLineRenderer::SetVisible(bool visible) {
  // The old watch goes first in both cases. Left running, its next tick could enable a line that
  // was just hidden.
  TimerManager::Instance().Remove(this);
  if (engine::LineRenderer* extra = addLineRenderer.Get()) extra->SetEnabled(false);
  engine::LineRenderer* polyline = mLine.Get();
  if (!polyline) return;
  polyline->SetEnabled(visible);
  if (!visible) return;
  // The timer holds a weak reference, so a tick after the polyline is gone does nothing.
  engine::Weak<engine::LineRenderer> watched = polyline;
  TimerManager::Instance().Start(
      this, WATCH_INTERVAL, 0,
      [watched] {
        // Sets the state anew on each tick, so the line comes back by itself once the last
        // covering window closes.
        if (engine::LineRenderer* line = watched.Get()) line->SetEnabled(!WindowCoversLine());
      },
      WATCH_INTERVAL);
}
