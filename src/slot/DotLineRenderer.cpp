/*
 * Turns a line's path into small sprite objects, created hidden and switched on and off as a
 * group. Setup removes the previous dots, asks DotPositions for the places and records each new
 * dot beside its starting colour. SetFlashing later uses those two parallel lists to put the
 * colours back, while the dots themselves are held weakly, so each use checks that the object
 * still exists.
 */
#include "slot/DotLineRenderer.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonFields.h"
#include "engine/ui/SpriteRenderer.h"
#include "ui/Creator.h"
#include "ui/SpriteLoader.h"

void DotLineRenderer::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  engine::JsonFields fields(props, errors);
  fields.Read("dotSprite", dotSprite);
  fields.Read("sortingOrder", sortingOrder);
  fields.Read("dotDistance", dotDistance);
  fields.ReportUnknown({"dotSprite", "sortingOrder", "dotDistance"});
}

void DotLineRenderer::WriteProperties(nlohmann::json& props) const {
  props["dotSprite"] = dotSprite;
  props["sortingOrder"] = sortingOrder;
  props["dotDistance"] = dotDistance;
}

// Each segment places its own start, so a corner shared by two segments gets one dot. Segments of
// zero length are skipped, which also keeps the division by length valid.
std::vector<engine::Vec3> DotLineRenderer::DotPositions(const std::vector<engine::Vec3>& path, float dotDistance) {
  std::vector<engine::Vec3> dots;
  for (size_t k = 0; k + 1 < path.size(); ++k) {
    const engine::Vec3 start = path[k];
    const engine::Vec3 delta = path[k + 1] - start;
    const float length = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    // n counts the dots of a segment with both ends included. Length 100 at distance 40 gives 3.5,
    // rounded to 4, so the inner dots sit at 33.3 and 66.7; with n = 2 the inner loop adds none.
    if (length <= 0) continue;
    // nearbyint rounds halves to the even neighbour (the default rounding mode)
    const int n = dotDistance < length ? static_cast<int>(std::nearbyint(length / dotDistance + 1)) : 2;
    const engine::Vec3 direction = delta * (1 / length);
    dots.push_back(start);
    for (int m = 1; m <= n - 2; ++m) dots.push_back(start + direction * (length * m / (n - 1)));
    if (k + 2 == path.size()) dots.push_back(path[k + 1]);
  }
  return dots;
}

// May run again on the same line: the old dots are destroyed before the lists are refilled.
void DotLineRenderer::Setup(LinesController* controller, LineBehavior* line) {
  SlotLineRenderer::Setup(controller, line);
  for (auto& dot : mDots) engine::Destroy(dot.Get());
  mDots.clear();
  mDotColors.clear();
  std::shared_ptr<const engine::Sprite> sprite;
  // The first slash splits the address, so "Menu/line_dot" becomes "Menu" and "line_dot". Without
  // a slash the sprite stays null.
  if (const size_t slash = dotSprite.find('/'); slash != std::string::npos)
    sprite = SpriteLoader::GetSprite(std::string_view(dotSprite).substr(0, slash),
                                     std::string_view(dotSprite).substr(slash + 1));
  for (const engine::Vec3& position : DotPositions(Path(), dotDistance)) {
    engine::GameObject* dot = Creator::CreateSpriteObject(&gameObject(), sprite, position, {}, sortingOrder);
    if (!dot) continue;
    dot->SetActive(false);
    mDots.emplace_back(dot);
    // One colour is stored for every stored dot, white standing in when there is no renderer, so
    // index i means the same dot in both lists.
    const auto* renderer = dot->GetComponent<engine::SpriteRenderer>();
    mDotColors.push_back(renderer ? renderer->color() : engine::Color::White());
  }
  SetVisible(false);
}

std::vector<engine::GameObject*> DotLineRenderer::Dots() const {
  std::vector<engine::GameObject*> dots;
  for (const auto& dot : mDots)
    if (engine::GameObject* d = dot.Get()) dots.push_back(d);
  return dots;
}

void DotLineRenderer::SetFlashing(bool on) {
  if (on) return;  // the game only ever switches flashing off
  for (size_t i = 0; i < mDots.size(); ++i)
    if (engine::GameObject* dot = mDots[i].Get())
      if (auto* renderer = dot->GetComponent<engine::SpriteRenderer>()) renderer->SetColor(mDotColors[i]);
}

// Only switching off has an effect, and it hides the dots; the delay and the completion are not
// used.
void DotLineRenderer::SetBurning(bool on, float /*delay*/, std::function<void()> /*completion*/) {
  if (!on) SetVisible(false);
}

void DotLineRenderer::SetVisible(bool visible) {
  for (const auto& dot : mDots)
    if (engine::GameObject* d = dot.Get()) d->SetActive(visible);
}
