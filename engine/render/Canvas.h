#pragma once
// The interface root. Its rect is the reference resolution (1080 x 1920
// units, portrait) matched to the screen by height: the height is always
// 1920 units and the width follows the screen's proportions
// (1920 x pixelWidth / pixelHeight), centred at the world origin with scale 1.
// World space is this root's space, so a point of the interface is in
// reference units wherever it is drawn, and the renderer's view maps
// 1920 / pixelHeight units to a pixel.
//
// Only a root canvas (one with no canvas above it) sizes itself: when it
// wakes (from the engine's screen size) and every frame the scene drawer
// draws (from the renderer's target), so a resized target re-fits it.
//
// The canvas on a scene root also gives that whole tree its place among the
// world-space renderers: see SceneDrawer.
//
// Template properties: "sortingLayer" (int, default 0), "sortingOrder"
// (int, default 0).

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Canvas final : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080.f;
  static constexpr float kReferenceHeight = 1920.f;

  std::string_view TypeName() const override { return "Canvas"; }
  void ReadProperties(const nlohmann::json& props, PropertyErrors& errors) override;
  void WriteProperties(nlohmann::json& props) const override;

  int sortingLayer() const { return sortingLayer_; }
  void SetSortingLayer(int layer) { sortingLayer_ = layer; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // No canvas above this one.
  bool isRootCanvas() const;

  // Sizes a root canvas for a screen of this many pixels; nothing for a
  // nested canvas or an empty screen.
  void MatchScreen(int pixelWidth, int pixelHeight);

  // The root's size for a screen: {1920 x pixelWidth / pixelHeight, 1920}.
  static Vec2 SizeFor(int pixelWidth, int pixelHeight);
  // The view of a target of this many pixels: unitsPerPixel = 1920 / pixelHeight.
  static View ViewFor(int pixelWidth, int pixelHeight);

 protected:
  void Awake() override;

 private:
  int sortingLayer_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
