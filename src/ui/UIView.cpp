/*
 * Gives windows their defaults: animations that finish at once, closing passed to the window
 * manager, a class name looked up once and kept, and template data split between the layer and the
 * class's own fields.
 */
#include "ui/UIView.h"

#include <nlohmann/json.hpp>
#include <typeindex>

#include "ui/UIManager.h"
#include "ui/WindowRegistry.h"

void UIView::PlayShow(std::function<void()> callback) {
  if (callback) callback();
}

void UIView::PlayHide(std::function<void()> callback) {
  if (callback) callback();
}

void UIView::Close(bool destroy) { UIManager::Instance().Close(this, {}, destroy); }

void UIView::CloseNow(bool destroy) { UIManager::Instance().CloseNow(this, destroy); }

const std::string& UIView::ClassName() const {
  // Resolved from the object's dynamic type and then kept, so registering the class under another
  // name later does not change it here.
  if (mClassName.empty()) {
    const std::type_index type(typeid(*this));
    if (const WindowRegistry::Entry* entry = WindowRegistry::Instance().Find(type))
      mClassName = entry->name;
    else
      mClassName = WindowRegistry::SimpleName(typeid(*this));
  }
  return mClassName;
}

void UIView::ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  nlohmann::json rest = props.is_object() ? props : nlohmann::json::object();
  if (auto it = rest.find("layer"); it != rest.end()) {
    std::optional<UILayer> layer;
    if (it->is_string()) layer = ParseEnum<UILayer>(it->get_ref<const std::string&>());
    if (layer)
      mLayer = *layer;
    else
      errors.Add("layer", "expected a layer name (\"PopupLayer\", \"MainLayer\", ...), found " + it->dump());
    // Removed from the copy even when its value was rejected, because ReadViewProperties by
    // default reports each field it does not know.
    rest.erase(it);
  }
  ReadViewProperties(rest, errors);
}

void UIView::WriteProperties(nlohmann::json& props) const {
  props["layer"] = std::string(EnumName(mLayer));
  WriteViewProperties(props);
}

void UIView::ReadViewProperties(const nlohmann::json& props, engine::PropertyErrors& errors) {
  Component::ReadProperties(props, errors);
}

void UIView::WriteViewProperties(nlohmann::json&) const {}
