#pragma once
// The layout step: layout groups place their children and content size
// fitters size their own element.
//
// When: in LateUpdate (frame step 7, after behaviours, routines and tweens
// and before drawing). The topmost element of each chain of layout elements
// (one whose parent carries no active layout group or fitter) lays out its
// whole chain once per frame, in two passes: widths and x positions first,
// then heights and y positions (a wrapped text's height needs its width).
// Within a pass it works top-down: an element's fitter sizes it, then its
// group places its children, then the children that carry layout elements
// do the same. A group also lays out at once when it is enabled again
// (switching a list's layout off and on re-lays it out immediately), and a
// scroll view brings its content's layout up to date before it measures it.
//
// Preferred size of an element, as a group that controls child sizes and a
// fitter see it: a layout group's own preferred size (its children's plus
// padding and spacing); else a text's preferred width and height; else an
// image's sprite size; else its current rect size.

namespace engine {

class GameObject;
class Component;
class RectTransform;

class LayoutRebuilder {
 public:
  // Lays out the chain that contains the object (nothing when it has no layout elements).
  static void ForceRebuild(GameObject& object);
  // Lays out the chain whose top is `root`.
  static void Rebuild(GameObject& root);

  // Axis 0 is the width, axis 1 the height.
  static float PreferredSize(const RectTransform& element, int axis);
  // The element's size as a parent group sees it: preferred when the group
  // controls it or a fitter of the element sets it, else its current size.
  static float LayoutSize(const RectTransform& element, int axis, bool controlled);
  // Sets the element's size on one axis, keeping its anchors.
  static void SetSizeAlongAxis(RectTransform& element, int axis, float size);

  // Whether the object is active and carries an enabled layout group or fitter.
  static bool HasLayout(const GameObject& object);
  // True for the one layout component that runs the chain from its object.
  static bool RunsChain(const Component& component);
};

}  // namespace engine
