#pragma once
// Optional handle points of a pay line, in the line's local space: the
// centres of its cells in reel order, and with `extendLine` one more point
// half a reel spacing beyond each outer cell, so the drawn line runs past the
// first and last symbol. Made once, when the line starts (or earlier, when a
// renderer asks for them first).
//
// Template: {"type": "LineCreator", "extendLine": true, "useLineInfoColor": true}

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class LineCreator : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "LineCreator"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Fills handlesPositions from the line's cells; does nothing the second time.
  void CreateCurve();

  bool curveCreated = false;
  std::vector<engine::Vec3> handlesPositions;
  bool useLineInfoColor = true;
  bool extendLine = false;

 protected:
  void Start() override { CreateCurve(); }
};
