/*
 * Keeps weak handles to one pay line's cells and LineCreator and turns them into world points on
 * request. Setup comes before Path, which otherwise returns an empty list. Destruction runs
 * Release first, then cancels the tweens held for this object.
 */
#include "slot/SlotLineRenderer.h"

#include "engine/core/GameObject.h"
#include "slot/LineBehavior.h"
#include "slot/LineCreator.h"
#include "slot/LinesController.h"
#include "slot/RayCaster.h"
#include "slot/SimpleTween.h"

int SlotLineRenderer::AddSortingOrder = 0;

int SlotLineRenderer::NextSortingOrder() {
  // The old value is tested: 9 still grows to 10, and only 10 goes back to 0.
  AddSortingOrder = AddSortingOrder > 9 ? 0 : AddSortingOrder + 1;
  return AddSortingOrder;
}

void SlotLineRenderer::Setup(LinesController* controller, LineBehavior* line) {
  linesController = controller;
  lineBehavior = line;
  rayCasters.clear();
  lineCreator = nullptr;
  if (!line) return;
  for (int reel = 0; reel < LineBehavior::CELL_COUNT; ++reel) rayCasters.emplace_back(line->Cell(reel));
  lineCreator = line->gameObject().GetComponent<LineCreator>();
}

std::vector<engine::Vec3> SlotLineRenderer::Path() const {
  std::vector<engine::Vec3> path;
  LineCreator* creator = lineCreator.Get();
  if (creator && creator->enabled()) {
    creator->CreateCurve();
    if (creator->handlesPositions.size() >= 2) {
      const engine::Affine2 toWorld = gameObject().transform().LocalToWorld();
      for (const engine::Vec3& p : creator->handlesPositions) {
        const engine::Vec2 w = toWorld.Apply({p.x, p.y});
        // Handle points are local to this object; z passes through unchanged.
        path.push_back({w.x, w.y, p.z});
      }
      return path;
    }
  }
  // Destroyed cells are skipped, so the path can have fewer points than the line has cells.
  for (const auto& cell : rayCasters)
    if (const RayCaster* c = cell.Get()) path.push_back(c->gameObject().transform().position());
  return path;
}

void SlotLineRenderer::OnDestroy() {
  Release();
  if (SimpleTween* tweens = SimpleTween::Instance()) tweens->Cancel(this);
}
