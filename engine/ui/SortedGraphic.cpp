/*
 * Adds the sorting layer and order to the graphic's own properties when reading and writing;
 * derived components call these helpers from their property methods, as SpriteRenderer does.
 */
#include "engine/ui/SortedGraphic.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonFields.h"

namespace engine {

void SortedGraphic::ReadSortedProperties(const nlohmann::json& props, PropertyErrors& errors) {
  ReadGraphicProperties(props, errors);
  JsonFields f(props, errors);
  f.Read("sortingLayerID", sortingLayerID_);
  f.Read("sortingOrder", sortingOrder_);
}

void SortedGraphic::WriteSortedProperties(nlohmann::json& props) const {
  WriteGraphicProperties(props);
  props["sortingLayerID"] = sortingLayerID_;
  props["sortingOrder"] = sortingOrder_;
}

}  // namespace engine
