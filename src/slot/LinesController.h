#pragma once
// The machine's pay lines: every LineBehavior under this object, in scene
// order, collected when it wakes. The first line (the middle row) is the one
// the scripted spins declare the winner.
//
// Template: {"type": "LinesController", "lineRenderer": "LinesSolid"} on the
// parent of the lines. "lineRenderer" names the renderer template; at its
// start the controller gives every line a copy of it ("LinesSolid" when not
// named; no drawing when set to "").

#include <memory>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/core/Object.h"

class LineBehavior;
namespace engine {
struct Template;
}

class LinesController : public SceneSingleton<LinesController> {
 public:
  // The solid line unless the machine names another renderer.
  static constexpr const char* DEFAULT_LINE_RENDERER = "LinesSolid";

  std::string_view TypeName() const override { return "LinesController"; }
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  // Gives every line a copy of the renderer template (loaded by name when
  // not given) and clears its win.
  void AttachRenderers();
  void AttachRenderers(const engine::Template* rendererTemplate);
  // Flashing and burning off on every line (the spin start).
  void ResetLines();

  // Looks the lines up again (the machine's layout changed).
  void CollectLines();

  // The live lines, in scene order.
  std::vector<LineBehavior*> GetLines() const;
  // The first line, or null when there is none.
  LineBehavior* FirstLine() const;
  // One line chosen uniformly at random; null when there is none.
  LineBehavior* RandomLine() const;

  std::vector<engine::Weak<LineBehavior>> Lines;
  // The renderer template's name.
  std::string lineRenderer = DEFAULT_LINE_RENDERER;

 protected:
  void Awake() override { CollectLines(); }
  void Start() override { AttachRenderers(); }
};
