#pragma once
// The drawing of one pay line across the reels. Every LineBehavior owns one
// renderer, copied from the renderer template set on LinesController; the
// win show only switches it on and off and the spin start resets it. The
// solid, dotted and gradient kinds derive from this base.
//
// The path runs through the line's cells in reel order (world positions),
// or through the handle points of the line's LineCreator when it has one
// with at least two points.
//
// Every setup takes a drawing-order offset from one counter shared by all
// lines (1, 2, ..., 10, 0, 1, ...), so overlapping lines keep a stable order.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LineBehavior;
class LineCreator;
class LinesController;
class RayCaster;

class SlotLineRenderer : public engine::Behaviour {
 public:
  // Stores the line, its cells and its LineCreator.
  virtual void Setup(LinesController* controller, LineBehavior* line);
  // Gives up whatever the drawing holds outside its elements (timers).
  virtual void Release() {}
  virtual void SetFlashing(bool /*on*/) {}
  virtual void SetBurning(bool /*on*/, float /*delay*/, std::function<void()> /*completion*/) {}
  virtual void SetVisible(bool /*visible*/) {}

  // The next drawing-order offset: above 9 it wraps to 0, otherwise it grows by one.
  static int NextSortingOrder();
  static void ResetSortingOrderForTests() { AddSortingOrder = 0; }

  // The world-space points the drawing runs through.
  std::vector<engine::Vec3> Path() const;

  engine::Weak<LinesController> linesController;
  engine::Weak<LineBehavior> lineBehavior;
  std::vector<engine::Weak<RayCaster>> rayCasters;
  engine::Weak<LineCreator> lineCreator;

  // Shared by every line of every machine: the last offset handed out.
  static int AddSortingOrder;

 protected:
  void OnDestroy() override;
};
