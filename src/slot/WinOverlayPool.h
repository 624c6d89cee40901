#pragma once
// The winning-symbol overlays of one machine, all made from one template.
// The win show puts an overlay on every winning tile of a line and takes
// them off three seconds later, every pass, for as long as the show runs.
// Rather than building and destroying a copy of the template each time, an
// overlay a tile gives back is stopped and hidden, and the next tile that
// wins takes it again: it is shown as the machine's last child, exactly
// where a fresh copy would go, and its play starts from the beginning.
//
// The pool keeps only what was given back, so it never holds more overlays
// than the show had on screen at once (one line's tiles).

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
struct Template;
}  // namespace engine
class SlotSymbolAnim;

class WinOverlayPool : public std::enable_shared_from_this<WinOverlayPool> {
 public:
  WinOverlayPool(std::shared_ptr<const engine::Template> overlay, engine::GameObject* machine);

  // A fresh copy of the template as the machine's last child, or null when
  // the copy has no SlotSymbolAnim (it is then destroyed again).
  static SlotSymbolAnim* Make(const engine::Template& overlay, engine::GameObject& machine);

  // An overlay shown as the machine's last child, not yet playing: a kept
  // one, or a fresh copy. Null without a template, a machine or an engine.
  SlotSymbolAnim* Take();
  // Stops the overlay and hides it for the next Take. One that is not this
  // machine's (or is already being destroyed) is destroyed instead.
  void Give(SlotSymbolAnim& anim);
  // Destroys every kept overlay.
  void Clear();

  // Made from this template for this machine.
  bool Serves(const engine::Template* overlay, const engine::GameObject* machine) const;
  // Overlays hidden and waiting.
  size_t KeptCount() const { return mKept.size(); }

 private:
  std::shared_ptr<const engine::Template> mTemplate;
  engine::Weak<engine::GameObject> mMachine;
  std::vector<engine::Weak<SlotSymbolAnim>> mKept;
};
