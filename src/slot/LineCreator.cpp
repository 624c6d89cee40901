/*
 * Computes the handle points of a pay line and stores them in handlesPositions. CreateCurve does
 * the work once, and curveCreated turns later calls away. A change to extendLine therefore counts
 * only if it arrives before that first call.
 */
#include "slot/LineCreator.h"

#include <nlohmann/json.hpp>

#include "core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "slot/LineBehavior.h"
#include "slot/RayCaster.h"

void LineCreator::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("extendLine", extendLine);
  fields.Read("useLineInfoColor", useLineInfoColor);
  fields.ReportUnknown({"extendLine", "useLineInfoColor"});
}

void LineCreator::WriteProperties(nlohmann::json& props) const {
  props["extendLine"] = extendLine;
  props["useLineInfoColor"] = useLineInfoColor;
}

void LineCreator::CreateCurve() {
  if (curveCreated) return;
  Log::Info("create initial curve");
  handlesPositions.clear();
  const LineBehavior* line = gameObject().GetComponent<LineBehavior>();
  const engine::Affine2 toLocal = gameObject().transform().LocalToWorld().Inverse();
  if (line) {
    for (int reel = 0; reel < LineBehavior::CELL_COUNT; ++reel) {
      const RayCaster* cell = line->Cell(reel);
      if (!cell) continue;
      const engine::Vec3 world = cell->gameObject().transform().position();
      const engine::Vec2 local = toLocal.Apply({world.x, world.y});
      // Only x and y go through the inverse transform; z stays the world value.
      handlesPositions.push_back({local.x, local.y, world.z});
    }
  }
  if (handlesPositions.size() >= 2 && extendLine) {
    // Copied, because the insert below can move the vector's elements.
    const engine::Vec3 first = handlesPositions.front();
    const engine::Vec3 last = handlesPositions.back();
    // Cells at x 0, 2 and 4 give d = -1 and end points at -1 and 5; the first spacing serves both
    // ends.
    const float d = (first.x - handlesPositions[1].x) / 2;
    handlesPositions.insert(handlesPositions.begin(), {first.x + d, first.y, first.z});
    handlesPositions.push_back({last.x - d, last.y, last.z});
  }
  curveCreated = true;
}
