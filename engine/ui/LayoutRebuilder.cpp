/*
 * Walks a chain of nested layout elements from the top down, one axis at a time, and answers the
 * size questions that groups ask on the way. RunsChain picks the component that starts the walk
 * each frame, while ForceRebuild climbs to the top of the chain and starts it at once. Sizes are
 * measured upwards through PreferredSize, which recurses into nested groups, before positions are
 * handed down.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

bool IsLayoutComponent(const Component& c) {
  return dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&c) || dynamic_cast<const ContentSizeFitter*>(&c);
}

bool Runs(const Behaviour& b) { return b.enabled() && !b.IsDestroyPending(); }

template <class T>
T* Enabled(const GameObject& object) {
  for (const auto& c : object.Components())
    if (auto* t = ComponentCast<T>(c.get()); t && Runs(*t)) return t;
  return nullptr;
}

void LayOut(GameObject& node, int axis) {
  // The fitter goes first because the group places its children inside the size the fitter sets.
  for (const auto& c : node.Components())
    if (auto* fitter = dynamic_cast<ContentSizeFitter*>(c.get()); fitter && Runs(*fitter)) fitter->FitAxis(axis);
  for (const auto& c : node.Components())
    if (auto* group = dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c.get()); group && Runs(*group))
      group->LayOutAxis(axis);
  for (size_t i = 0; i < node.ChildCount(); ++i) {
    GameObject* child = node.Child(i);
    // The walk stops at a child without layout; layout elements further below form a chain of
    // their own.
    if (child && LayoutRebuilder::HasLayout(*child)) LayOut(*child, axis);
  }
}

}  // namespace

bool LayoutRebuilder::HasLayout(const GameObject& object) {
  if (!object.activeInHierarchy() || object.IsDestroyPending()) return false;
  for (const auto& c : object.Components())
    if (auto* b = ComponentCast<const Behaviour>(c.get()); b && IsLayoutComponent(*b) && Runs(*b)) return true;
  return false;
}

bool LayoutRebuilder::RunsChain(const Component& component) {
  const GameObject& object = component.gameObject();
  if (const GameObject* parent = object.parent(); parent && HasLayout(*parent)) return false;
  // With a group and a fitter on the same object, only the first running one in component order
  // gets true, so the chain is laid out once.
  for (const auto& c : object.Components())
    if (auto* b = ComponentCast<const Behaviour>(c.get()); b && IsLayoutComponent(*b) && Runs(*b))
      return b == &component;
  return false;
}

void LayoutRebuilder::ForceRebuild(GameObject& object) {
  GameObject* root = &object;
  while (root->parent() && HasLayout(*root->parent())) root = root->parent();
  if (HasLayout(*root)) Rebuild(*root);
}

void LayoutRebuilder::Rebuild(GameObject& root) {
  LayOut(root, 0);
  LayOut(root, 1);
}

float LayoutRebuilder::PreferredSize(const RectTransform& element, int axis) {
  const GameObject& object = element.gameObject();
  if (object.activeInHierarchy()) {
    // The order decides: an object with both a group and an image is measured by its group, and an
    // image without a sprite falls through to the rect.
    if (auto* group = Enabled<HorizontalOrVerticalLayoutGroup>(object)) return group->PreferredAlongAxis(axis);
    if (auto* text = Enabled<Text>(object)) return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    if (auto* image = Enabled<Image>(object); image && image->sprite())
      return axis == 0 ? image->PreferredSize().x : image->PreferredSize().y;
  }
  const Vec2 size = element.rect().Size();
  return axis == 0 ? size.x : size.y;
}

float LayoutRebuilder::LayoutSize(const RectTransform& element, int axis, bool controlled) {
  // The parent places its children before their own fitters run in the same pass, so it has to
  // reckon with the size the fitter is about to set, not the present one.
  const ContentSizeFitter* fitter = Enabled<ContentSizeFitter>(element.gameObject());
  if (controlled || (fitter && fitter->Fits(axis) && element.gameObject().activeInHierarchy()))
    return PreferredSize(element, axis);
  const Vec2 size = element.rect().Size();
  return axis == 0 ? size.x : size.y;
}

void LayoutRebuilder::SetSizeAlongAxis(RectTransform& element, int axis, float size) {
  Vec2 current = element.rect().Size();
  if (axis == 0)
    current.x = size;
  else
    current.y = size;
  element.SetSize(current);
}

}  // namespace engine
