#pragma once
// Draws the scene once a frame (frame step 9).
//
// Order. The scene's roots are walked in order, each object before its
// children, children in sibling order: what comes later draws above. Inactive
// objects (and everything below them), objects and components waiting for
// destruction and disabled graphics are skipped.
//
// Alpha. A CanvasGroup multiplies its alpha into its object and everything
// below it (a group that ignores its parents starts the product afresh); a
// disabled group counts as none. Each graphic gets the product in
// DrawContext::alpha and applies it to its own colour; one at alpha 0 is not
// asked to draw.
//
// Clipping. An enabled clip mask (Mask, RectMask2D) clips its object's
// children, not the object's own graphic, to its world rect; nested masks
// intersect.
//
// World-space renderers. SpriteRenderer, LineRenderer and ParticleEffect
// (every SortedGraphic) are not part of the interface: they are drawn by
// their sorting key (sorting layer id, then sorting order; higher draws
// above), unaffected by canvas groups and masks, wherever they sit in the
// tree. A layer id is an ordinary number here: a higher id draws above a
// lower one. Each scene root's interface graphics
// form one piece that sorts among them with the key of the Canvas on that
// root ((0, 0) without one). Equal keys keep walking order, where an
// interface piece counts from its root and a world renderer from itself. So
// with the interface at (0, 0), a pay line at sorting order 1 draws over the
// whole interface, and one at order -1 under it.
//
// Time. Every graphic of a frame gets the same clock reading (materials take
// their phase from it): the engine's unscaled time, which under virtual
// frames is the sum of their durations, so a frame's picture follows from
// the frames before it.
//
// Before drawing, the canvas on each root is matched to the renderer's target.

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Graphic.h"

namespace engine {

class GameObject;
class Renderer;
class Scene;

struct SortKey {
  int layer = 0;
  int order = 0;
  friend constexpr bool operator<(SortKey a, SortKey b) {
    return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
  }
  friend constexpr bool operator==(SortKey a, SortKey b) = default;
};

class SceneDrawer {
 public:
  // What the drawer asks of the objects it walks. The defaults use the
  // engine's CanvasGroup, ClipMask and world-space renderers; tests may
  // replace them.
  struct Rules {
    // The alpha for an object and what is below it, given its parent's.
    std::function<float(const GameObject&, float inherited)> groupAlpha;
    // The world rect the object's children are clipped to, if any.
    std::function<std::optional<Rect>(const GameObject&)> childClip;
    // The sorting key of a world-space renderer; empty for interface graphics.
    std::function<std::optional<SortKey>(const Graphic&)> worldSorting;
    // Seconds on the engine clock, read once a frame (DrawContext::time).
    std::function<double()> clock;
  };
  static Rules EngineRules();

  SceneDrawer();
  explicit SceneDrawer(Rules rules);

  void SetClearColor(Color color) { clear_ = color; }
  Color clearColor() const { return clear_; }

  // Draws one frame: BeginFrame, every visible graphic, EndFrame. A renderer
  // that is not available still gets its frame, but no graphic is walked.
  void Draw(Scene& scene, Renderer& renderer);

  struct Stats {
    int graphics = 0;        // graphics asked to draw
    int worldRenderers = 0;  // of which world-space
    int clips = 0;           // clip rects pushed
  };
  const Stats& lastFrame() const { return stats_; }

 private:
  enum class Kind { Graphic, PushClip, PopClip };
  struct Command {
    Kind kind;
    const Graphic* graphic;
    float alpha;
    Rect clip;
  };
  // A run of commands drawn at one sorting key.
  struct Piece {
    SortKey key;
    const std::vector<Command>* commands;
    size_t begin, end;
  };

  void Walk(const GameObject& object, float alpha);

  Rules rules_;
  Color clear_ = Color::Black();
  Stats stats_;
  std::vector<Command> interface_;
  std::vector<Command> world_;
  std::vector<Piece> pieces_;
};

}  // namespace engine
