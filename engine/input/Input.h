#pragma once
// Pointer and text input for the interface, owned by the engine.
//
// The front end (or automation) queues pointer events in world units of the
// interface root — PointerDown, PointerMove, PointerUp — and typed text for
// the focused input field — TypeText, Backspace, Submit. ProcessEvents, the
// first step of every frame, handles them in the order they came:
//
// Raycast. A point hits the topmost raycast target: walking the scene in
// drawing order (roots in order, each object's components, then its children
// in order; what is drawn last is on top), the last graphic that has
// raycastTarget set, is active and enabled, contains the point in its rect,
// is not under a CanvasGroup whose blocksRaycasts is false and lies inside
// the rects of the clip masks above it. Transparent graphics are hit too (an
// invisible full-screen image is how a window blocks what is below).
//
// Press. The press goes to the nearest enabled Selectable (Button, Toggle,
// InputField) at or above the hit element, and the nearest enabled
// ScrollRect there is told a drag may follow. A press on an element with no
// selectable above it is swallowed by that element. A press anywhere but on
// the focused input field ends its editing.
//
// Click. On release the element under the pointer is raycast again: when it
// leads to the same selectable the press went to, and that selectable is
// still usable, it is clicked (a button's onClick runs). Press on A and
// release on B clicks nothing.
//
// Drag. When the pointer moves dragThreshold units (default 20, ten pixels
// of the reference screen) from where the press began and a scroll view
// took the press, the press turns into a drag of that scroll view: the
// selectable's press ends without a click.
//
// Lock. SetLocked(true) shuts the interface: presses reach nothing and a
// release clicks nothing (a press already in progress ends without a click).
// The raw pointer queries below are not affected: a tap on a locked screen is
// still a tap.
//
// Queries. GetMouseButtonDown(0) / GetMouseButtonUp(0): the primary pointer
// went down / up during this frame's events; GetMouseButton(0): it is held;
// pointerPosition(): where it is, in world units. Only button 0 exists.
//
// Automation. Click(target) presses and releases at once at the centre of
// the target's rect, through the raycast: it succeeds only when the
// selectable that would take the press is the target's own (on the target
// or on an ancestor of it) and usable, and the interface is not locked;
// otherwise nothing is delivered and it answers false with the reason. A
// successful Click also shows as a tap (down and up) in the next frame's
// queries.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/PointerEvent.h"

namespace engine {

class Scene;
class GameObject;
class Graphic;
class Selectable;
class ScrollRect;
class InputField;

class Input {
 public:
  explicit Input(Scene* scene = nullptr) : scene_(scene) {}

  // --- events, handled by the next ProcessEvents ---
  void PointerDown(Vec2 world);
  void PointerMove(Vec2 world);
  void PointerUp(Vec2 world);
  // Releases where the pointer last was.
  void PointerUp();
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();

  // Frame step 1: handles the queued events against the scene.
  void ProcessEvents(Scene& scene);

  // --- this frame's pointer ---
  bool GetMouseButtonDown(int button) const { return button == 0 && downThisFrame_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && upThisFrame_; }
  bool GetMouseButton(int button) const { return button == 0 && held_; }
  Vec2 pointerPosition() const { return position_; }

  void SetLocked(bool locked);
  bool IsLocked() const { return locked_; }

  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float units) { dragThreshold_ = units; }

  // The topmost raycast target at the point, or null.
  Graphic* Raycast(Vec2 world) const;
  static Graphic* Raycast(const Scene& scene, Vec2 world);

  // See "Automation" above. `failure` receives the reason when it answers false.
  bool Click(GameObject& target, std::string* failure = nullptr);

  // The input field being edited, or null.
  InputField* focusedField() const;
  // Moves the editing focus (null ends editing).
  void SetFocus(InputField* field);

 private:
  enum class Kind { Down, Move, Up, UpHere, Text, Backspace, Submit };
  struct Event {
    Kind kind;
    Vec2 position;
    std::string text;
  };

  void HandleDown(Vec2 world);
  void HandleMove(Vec2 world);
  void HandleUp(Vec2 world);
  PointerEvent MakeEvent(Vec2 world) { return {world, pressPosition_, this}; }

  Scene* scene_;
  std::vector<Event> queue_;
  bool locked_ = false;
  float dragThreshold_ = 20;

  bool held_ = false;
  bool downThisFrame_ = false;
  bool upThisFrame_ = false;
  bool tapPending_ = false;  // a Click between frames, shown in the next frame's queries
  Vec2 tapPosition_;
  Vec2 position_;
  Vec2 pressPosition_;

  Weak<Selectable> pressed_;
  Weak<ScrollRect> dragTarget_;
  bool dragging_ = false;
  Weak<InputField> focused_;
};

}  // namespace engine
