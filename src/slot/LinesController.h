#pragma once
// The machine's pay lines: every LineBehavior under this object, in scene
// order, collected when it wakes. The first line (the middle row) is the one
// the scripted spins declare the winner.
//
// Template: {"type": "LinesController"} on the parent of the lines.
//
// The line renderers (their template, attaching one to every line, and the
// reset at every spin start) are added on top of this by the drawing code.

#include <vector>

#include "app/SceneSingleton.h"
#include "engine/core/Object.h"

class LineBehavior;

class LinesController : public SceneSingleton<LinesController> {
 public:
  std::string_view TypeName() const override { return "LinesController"; }

  // Looks the lines up again (the machine's layout changed).
  void CollectLines();

  // The live lines, in scene order.
  std::vector<LineBehavior*> GetLines() const;
  // The first line, or null when there is none.
  LineBehavior* FirstLine() const;
  // One line chosen uniformly at random; null when there is none.
  LineBehavior* RandomLine() const;

  std::vector<engine::Weak<LineBehavior>> Lines;

 protected:
  void Awake() override { CollectLines(); }
};
