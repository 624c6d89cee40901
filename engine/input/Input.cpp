/*
 * Queues pointer and text input and, on ProcessEvents, plays it in order against the scene it is
 * given. A press is raycast to a graphic and climbs from there to the nearest Selectable and
 * ScrollRect, which are remembered weakly. Later moves and the release act on those two, not on
 * whatever is under the pointer, except that a click needs a second raycast to agree. Click skips
 * the queue and delivers press, release and click straight away. The focused field is separate
 * state, which SetFocus alone changes.
 */
#include "engine/input/Input.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Graphic.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClipMask.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

bool HitsGraphic(const Graphic& g, const GameObject& object, Vec2 world) {
  return g.raycastTarget() && g.enabled() && !g.IsDestroyPending() && object.transform().ContainsWorldPoint(world) &&
         CanvasGroup::AllowsRaycasts(object) && ClipMask::PassesMasksAbove(object, world);
}

// Drawing order is the object's components, then its children: search it backwards.
Graphic* HitIn(const GameObject& object, Vec2 world) {
  // Leaving here skips the whole subtree, so HitsGraphic need not test the object's activity
  // again.
  if (!object.activeInHierarchy() || object.IsDestroyPending()) return nullptr;
  const auto& children = object.Children();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if (Graphic* g = HitIn(**it, world)) return g;
  const auto& components = object.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (auto* g = ComponentCast<Graphic>(it->get()); g && HitsGraphic(*g, object, world)) return g;
  return nullptr;
}

// The nearest enabled component of type T at or above the object.
template <class T>
T* NearestUp(GameObject& from) {
  // A disabled component does not end the climb: from a disabled button inside an enabled one, the
  // outer one is found.
  for (GameObject* o = &from; o; o = o->parent())
    for (const auto& c : o->Components())
      if (auto* t = ComponentCast<T>(c.get()); t && t->isActiveAndEnabled() && !t->IsDestroyPending()) return t;
  return nullptr;
}

}  // namespace

void Input::PointerDown(Vec2 world) { queue_.push_back({Kind::Down, world, {}}); }
void Input::PointerMove(Vec2 world) { queue_.push_back({Kind::Move, world, {}}); }
void Input::PointerUp(Vec2 world) { queue_.push_back({Kind::Up, world, {}}); }
// The position is looked up when the event is handled, so a move queued just before it counts.
void Input::PointerUp() { queue_.push_back({Kind::UpHere, {}, {}}); }
void Input::TypeText(std::string_view utf8) { queue_.push_back({Kind::Text, {}, std::string(utf8)}); }
void Input::Backspace() { queue_.push_back({Kind::Backspace, {}, {}}); }
void Input::Submit() { queue_.push_back({Kind::Submit, {}, {}}); }

void Input::ProcessEvents(Scene& scene) {
  scene_ = &scene;
  // Clears last frame's flags, or sets both when a Click came since then; the events below can
  // still raise them.
  downThisFrame_ = upThisFrame_ = tapPending_;
  if (tapPending_) position_ = tapPosition_;
  tapPending_ = false;
  // Handlers may queue more (a test helper, say): those wait for the next frame.
  std::vector<Event> events = std::move(queue_);
  queue_.clear();
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::Down:
        HandleDown(e.position);
        break;
      case Kind::Move:
        HandleMove(e.position);
        break;
      case Kind::Up:
        HandleUp(e.position);
        break;
      case Kind::UpHere:
        HandleUp(position_);
        break;
      case Kind::Text:
        if (InputField* f = focusedField()) f->Type(e.text);
        break;
      case Kind::Backspace:
        if (InputField* f = focusedField()) f->DeleteBackward();
        break;
      case Kind::Submit:
        SetFocus(nullptr);
        break;
    }
  }
}

void Input::HandleDown(Vec2 world) {
  // Runs before position_ changes, so the first press is released where the pointer last was and
  // may still click there.
  if (held_) HandleUp(position_);  // a second press without a release: end the first one
  held_ = true;
  downThisFrame_ = true;
  position_ = pressPosition_ = world;
  pressed_.Reset();
  dragTarget_.Reset();
  dragging_ = false;
  if (locked_) return;
  Graphic* hit = Raycast(world);
  Selectable* selectable = hit ? NearestUp<Selectable>(hit->gameObject()) : nullptr;
  ScrollRect* scroll = hit ? NearestUp<ScrollRect>(hit->gameObject()) : nullptr;
  if (InputField* f = focusedField(); f && f != selectable) SetFocus(nullptr);
  const PointerEvent event = MakeEvent(world);
  if (selectable) {
    // Stored before the handler runs, so that a handler which locks the input has this press ended
    // by SetLocked.
    pressed_ = Weak<Selectable>(selectable);
    selectable->HandlePointerDown(event);
  }
  if (scroll) {
    dragTarget_ = Weak<ScrollRect>(scroll);
    scroll->HandlePress(event);
  }
}

void Input::HandleMove(Vec2 world) {
  position_ = world;
  if (!held_) return;
  const PointerEvent event = MakeEvent(world);
  ScrollRect* scroll = dragTarget_.Get();
  if (dragging_) {
    if (scroll) scroll->HandleDrag(event);
    return;
  }
  // Distance is taken from the press, not from the last move, and reaching the threshold is
  // enough: with 20, a move from (0, 0) to (12, 16) has length 20 and starts the drag.
  if (!scroll || (world - pressPosition_).Length() < dragThreshold_) return;
  dragging_ = true;
  // The press became a scroll: whatever was pressed gets no click.
  if (Selectable* s = pressed_.Get()) s->HandlePointerUp(event);
  pressed_.Reset();
  scroll->HandleBeginDrag(event);
  scroll->HandleDrag(event);
}

void Input::HandleUp(Vec2 world) {
  if (!held_) return;
  held_ = false;
  upThisFrame_ = true;
  position_ = world;
  const PointerEvent event = MakeEvent(world);
  if (dragging_) {
    if (ScrollRect* scroll = dragTarget_.Get()) scroll->HandleEndDrag(event);
    dragging_ = false;
  }
  dragTarget_.Reset();
  Selectable* selectable = pressed_.Get();
  // Cleared before the handlers run, so a lock set inside HandlePointerUp does not send a second
  // release.
  pressed_.Reset();
  if (!selectable) return;
  selectable->HandlePointerUp(event);
  if (locked_) return;
  Graphic* hit = Raycast(world);
  if (hit && NearestUp<Selectable>(hit->gameObject()) == selectable) selectable->HandlePointerClick(event);
}

void Input::SetLocked(bool locked) {
  if (locked_ == locked) return;
  locked_ = locked;
  // A press held when the interface locks ends without a click.
  if (locked)
    if (Selectable* s = pressed_.Get()) {
      s->HandlePointerUp(MakeEvent(position_));
      pressed_.Reset();
    }
}

Graphic* Input::Raycast(Vec2 world) const { return scene_ ? Raycast(*scene_, world) : nullptr; }

Graphic* Input::Raycast(const Scene& scene, Vec2 world) {
  const auto& roots = scene.Roots();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (Graphic* g = HitIn(**it, world)) return g;
  return nullptr;
}

bool Input::Click(GameObject& target, std::string* failure) {
  auto fail = [&](std::string why) {
    if (failure) *failure = std::move(why);
    return false;
  };
  if (locked_) return fail("the interface is locked");
  if (!target.activeInHierarchy() || target.IsDestroyPending()) return fail(target.Path() + " is not active");
  const RectTransform& t = target.transform();
  const Vec2 centre = t.LocalToWorld().Apply(t.rect().Center());
  Graphic* hit = Raycast(centre);
  if (!hit) return fail("nothing takes a press at the centre of " + target.Path());
  Selectable* selectable = NearestUp<Selectable>(hit->gameObject());
  if (!selectable) {
    const GameObject& at = hit->gameObject();
    if (&at == &target || at.IsChildOf(target)) return fail("nothing clickable at " + target.Path());
    return fail(target.Path() + " is covered by " + at.Path());
  }
  GameObject& owner = selectable->gameObject();
  // A label inside a button passes, because the owner is its ancestor; a panel with a child button
  // at its centre fails, because the owner is below it.
  if (&owner != &target && !target.IsChildOf(owner)) return fail(target.Path() + " is covered by " + owner.Path());
  if (!selectable->IsInteractable()) return fail(owner.Path() + " is not interactable");

  tapPending_ = true;
  tapPosition_ = centre;
  if (InputField* f = focusedField(); f && f != selectable) SetFocus(nullptr);
  // Built by hand because MakeEvent would carry pressPosition_, which belongs to the queued
  // pointer's last press.
  const PointerEvent event{centre, centre, this};
  // A handler may destroy the element, so each later step first checks that it still exists.
  Weak<Selectable> alive(selectable);
  selectable->HandlePointerDown(event);
  if (alive) selectable->HandlePointerUp(event);
  if (alive) selectable->HandlePointerClick(event);
  return true;
}

InputField* Input::focusedField() const {
  InputField* f = focused_.Get();
  // A field that is no longer editing counts as unfocused even while focused_ still points at it.
  return f && f->isFocused() ? f : nullptr;
}

void Input::SetFocus(InputField* field) {
  InputField* old = focused_.Get();
  if (old == field && (!field || field->isFocused())) return;
  // Forgotten before LoseFocus, so code run by that call finds no focused field and a nested
  // SetFocus(nullptr) returns at once.
  focused_.Reset();
  if (old) old->LoseFocus();
  // When the new field is not interactable, the old one has still lost focus and nothing is being
  // edited.
  if (field && field->IsInteractable()) {
    focused_ = Weak<InputField>(field);
    field->GainFocus();
  }
}

}  // namespace engine
