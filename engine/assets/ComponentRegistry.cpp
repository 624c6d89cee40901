/*
 * Keeps one entry per component type name, so that a template can ask for a component by string
 * and get a new object from the stored factory. Put fills the entries, Find looks them up and
 * Create builds on Find. ReadableTypeName supplies the default target name for messages about
 * reference fields.
 */
#include "engine/assets/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/PlatformLog.h"

namespace engine {

const ReferenceField* ComponentType::FindReference(std::string_view key) const {
  for (const auto& field : references)
    if (field.key == key) return &field;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::Instance() {
  static ComponentRegistry registry;
  return registry;
}

ComponentType& ComponentRegistry::Put(std::string name, std::type_index type,
                                      std::function<std::unique_ptr<Component>()> create) {
  // The lookup inserts a null slot for a new name, hence the null test before the types are
  // compared.
  auto& slot = types_[name];
  if (slot && slot->type != type)
    PlatformLog::Write(LogSeverity::Warning, "Component type \"" + name + "\" registered again for another class");
  // A fresh entry drops the references of the earlier registration, so they don't pile up;
  // pointers Find gave out for the old entry dangle from here on.
  slot = std::make_unique<ComponentType>();
  slot->name = std::move(name);
  slot->type = type;
  slot->create = std::move(create);
  return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
  const ComponentType* type = Find(name);
  return type ? type->create() : nullptr;
}

std::vector<std::string> ComponentRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, type] : types_) names.push_back(name);
  return names;
}

namespace detail {

std::string ReadableTypeName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // The demangled text is a malloc'd buffer, copied here so it can be freed; if demangling fails,
  // the raw name serves.
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Messages speak of "Graphic", not "engine::Graphic".
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name = name.substr(colons + 2);
  return name;
}

}  // namespace detail
}  // namespace engine
