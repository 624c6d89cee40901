#pragma once
// A graphic of the world-space kind (sprites, lines, particles): it carries
// a sorting key (sorting layer, then sorting order; higher draws above) by
// which the scene drawer places it among the interface, rather than by its
// place in the tree, and it is not a raycast target unless asked to be.
//
// Template properties shared by every sorted graphic: "sortingLayerID",
// "sortingOrder" (ints, default 0), plus "color" and "raycastTarget".

#include "engine/render/Graphic.h"

namespace engine {

class SortedGraphic : public Graphic {
 public:
  int sortingLayerID() const { return sortingLayerID_; }
  void SetSortingLayerID(int id) { sortingLayerID_ = id; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

 protected:
  SortedGraphic() { raycastTarget_ = false; }
  void ReadSortedProperties(const nlohmann::json& props, PropertyErrors& errors);
  void WriteSortedProperties(nlohmann::json& props) const;

 private:
  int sortingLayerID_ = 0;
  int sortingOrder_ = 0;
};

}  // namespace engine
