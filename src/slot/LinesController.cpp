/*
 * Collects the pay lines under this object, hands them out and passes commands on to them.
 * CollectLines fills Lines, so the other calls find nothing to work on until it has run. Lines
 * holds weak references: GetLines, FirstLine and RandomLine skip those that are gone, and
 * AttachRenderers and ResetLines go through GetLines.
 */
#include "slot/LinesController.h"

#include <nlohmann/json.hpp>

#include "engine/app/Engine.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/random/Random.h"
#include "slot/LineBehavior.h"

void LinesController::CollectLines() {
  std::vector<LineBehavior*> found;
  gameObject().GetComponentsInChildren(found, true);
  Lines.assign(found.begin(), found.end());
}

std::vector<LineBehavior*> LinesController::GetLines() const {
  std::vector<LineBehavior*> lines;
  lines.reserve(Lines.size());
  for (const auto& line : Lines)
    if (LineBehavior* l = line.Get()) lines.push_back(l);
  return lines;
}

LineBehavior* LinesController::FirstLine() const {
  for (const auto& line : Lines)
    if (LineBehavior* l = line.Get()) return l;
  return nullptr;
}

LineBehavior* LinesController::RandomLine() const {
  // The k-th live line, counted in place: every spin draws one.
  int live = 0;
  for (const auto& line : Lines)
    if (line) ++live;
  if (live == 0) return nullptr;
  int k = engine::Engine::Current().random().Range(0, live);
  // With k = 1 and lines A, gone, B: A lowers k to 0, the gone one leaves it alone because &&
  // stops first, and B is returned.
  for (const auto& line : Lines)
    if (LineBehavior* l = line.Get(); l && k-- == 0) return l;
  return nullptr;
}

void LinesController::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("lineRenderer", lineRenderer);
  fields.ReportUnknown({"lineRenderer"});
}

void LinesController::WriteProperties(nlohmann::json& props) const {
  props["lineRenderer"] = lineRenderer;
}

void LinesController::AttachRenderers() {
  // Held here so the template lasts through the call below. It stays null for an empty name or
  // without an engine, and the lines are still called, with null.
  std::shared_ptr<const engine::Template> source;
  if (!lineRenderer.empty() && engine::Engine::HasCurrent())
    source = engine::Engine::Current().assets().LoadTemplate(lineRenderer);
  AttachRenderers(source.get());
}

void LinesController::AttachRenderers(const engine::Template* rendererTemplate) {
  for (LineBehavior* line : GetLines()) line->AttachRenderer(this, rendererTemplate);
}

void LinesController::ResetLines() {
  for (LineBehavior* line : GetLines()) line->ResetDrawing();
}
