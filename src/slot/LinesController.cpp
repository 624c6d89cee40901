#include "slot/LinesController.h"

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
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
  const std::vector<LineBehavior*> lines = GetLines();
  if (lines.empty()) return nullptr;
  return lines[engine::Engine::Current().random().Range(0, static_cast<int>(lines.size()))];
}
