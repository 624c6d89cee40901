/*
 * Draws a scene in two passes: Walk records commands, then Draw sorts and replays them. Interface
 * commands form one contiguous run per root in one list, world-space graphics single-command runs
 * in another, and pieces_ ties each run to its sorting key. The commands hold raw graphic
 * pointers, so graphics must outlive the replay loop.
 */
#include "engine/render/SceneDrawer.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/SortedGraphic.h"

namespace engine {

SceneDrawer::Rules SceneDrawer::EngineRules() {
  Rules rules;
  // Groups on one object apply in component order. With 0.5 inherited, a group at 0.4 gives 0.2;
  // one that ignores its parents gives 0.4 and also discards groups before it on the same object.
  rules.groupAlpha = [](const GameObject& object, float inherited) {
    float alpha = inherited;
    for (const auto& c : object.Components())
      if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
          group && group->enabled() && !group->IsDestroyPending())
        alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
    return alpha;
  };
  rules.childClip = [](const GameObject& object) -> std::optional<Rect> {
    std::optional<Rect> clip;
    for (const auto& c : object.Components())
      if (auto* mask = dynamic_cast<const ClipMask*>(c.get()); mask && mask->enabled() && !mask->IsDestroyPending()) {
        const Rect r = mask->WorldClipRect();
        if (!clip) {
          clip = r;
        } else {  // two masks on one object: the overlap of both
          const Vec2 lo{std::max(clip->x, r.x), std::max(clip->y, r.y)};
          const Vec2 hi{std::min(clip->Max().x, r.Max().x), std::min(clip->Max().y, r.Max().y)};
          // Masks that do not meet give an empty rect, not a missing one: x spans 0 to 10 and 20
          // to 30 give lo 20, hi 10 and width 0, so the children are still clipped.
          clip = Rect{lo.x, lo.y, std::max(0.f, hi.x - lo.x), std::max(0.f, hi.y - lo.y)};
        }
      }
    return clip;
  };
  rules.clock = [] { return Engine::HasCurrent() ? Engine::Current().time().unscaledTime() : 0.0; };
  rules.worldSorting = [](const Graphic& graphic) -> std::optional<SortKey> {
    if (auto* sorted = dynamic_cast<const SortedGraphic*>(&graphic))
      return SortKey{sorted->sortingLayerID(), sorted->sortingOrder()};
    return std::nullopt;
  };
  return rules;
}

SceneDrawer::SceneDrawer() : SceneDrawer(EngineRules()) {}

SceneDrawer::SceneDrawer(Rules rules) : rules_(std::move(rules)) {
  // Walk and Draw call the rules unchecked, and calling an empty std::function throws, so each
  // rule left unset gets the engine's.
  const Rules defaults = EngineRules();
  if (!rules_.groupAlpha) rules_.groupAlpha = defaults.groupAlpha;
  if (!rules_.childClip) rules_.childClip = defaults.childClip;
  if (!rules_.worldSorting) rules_.worldSorting = defaults.worldSorting;
  if (!rules_.clock) rules_.clock = defaults.clock;
}

void SceneDrawer::Walk(const GameObject& object, float alpha) {
  if (!object.activeInHierarchy() || object.IsDestroyPending()) return;
  alpha = rules_.groupAlpha(object, alpha);
  for (const auto& c : object.Components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(c.get());
    if (!graphic || graphic->IsDestroyPending() || !graphic->isActiveAndEnabled()) continue;
    // Tested before alpha, so a world renderer under a group at alpha 0 is still recorded, with
    // alpha 1.
    if (const std::optional<SortKey> key = rules_.worldSorting(*graphic)) {
      world_.push_back({Kind::Graphic, graphic, 1.f, {}});
      pieces_.push_back({*key, &world_, world_.size() - 1, world_.size()});
    } else if (alpha > 0) {
      interface_.push_back({Kind::Graphic, graphic, alpha, {}});
    }
  }
  const std::optional<Rect> clip = rules_.childClip(object);
  // Recorded after the object's own graphics, which therefore stay unclipped. Push and pop land in
  // the same root's run, so they stay paired after sorting, and world pieces draw outside them.
  if (clip) interface_.push_back({Kind::PushClip, nullptr, 0, *clip});
  for (const auto& child : object.Children()) Walk(*child, alpha);
  if (clip) interface_.push_back({Kind::PopClip, nullptr, 0, {}});
}

void SceneDrawer::Draw(Scene& scene, Renderer& renderer) {
  stats_ = {};
  interface_.clear();
  world_.clear();
  pieces_.clear();
  const View& view = renderer.view();
  // Runs before the walk, which reads the masks' world rects, and also for a renderer that is not
  // available.
  for (const auto& root : scene.Roots())
    if (Canvas* canvas = root->GetComponent<Canvas>()) canvas->MatchScreen(view.pixelWidth, view.pixelHeight);

  renderer.BeginFrame(clear_);
  if (renderer.IsAvailable()) {
    for (const auto& root : scene.Roots()) {
      SortKey key;
      if (const Canvas* canvas = root->GetComponent<Canvas>()) key = {canvas->sortingLayer(), canvas->sortingOrder()};
      // Kept as an index because Walk may append world pieces and reallocate pieces_; the end is
      // filled in once the root's run is complete.
      const size_t piece = pieces_.size();
      pieces_.push_back({key, &interface_, interface_.size(), 0});
      Walk(*root, 1.f);
      pieces_[piece].end = interface_.size();
    }
    // Stability keeps walking order for equal keys: a world renderer at (0, 0) draws over its own
    // root's interface at (0, 0), whose piece was added first.
    std::stable_sort(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.key < b.key; });
    const double now = rules_.clock();
    for (const Piece& piece : pieces_) {
      for (size_t i = piece.begin; i < piece.end; ++i) {
        const Command& command = (*piece.commands)[i];
        switch (command.kind) {
          case Kind::Graphic: {
            DrawContext context{renderer, command.alpha, now};
            command.graphic->Draw(context);
            ++stats_.graphics;
            if (piece.commands == &world_) ++stats_.worldRenderers;
            break;
          }
          case Kind::PushClip:
            renderer.PushClip(command.clip);
            ++stats_.clips;
            break;
          case Kind::PopClip:
            renderer.PopClip();
            break;
        }
      }
    }
  }
  renderer.EndFrame();
}

}  // namespace engine
