/*
 * Keeps one entry per window class, keyed by C++ type. Lookup by type is direct, while lookup by
 * name scans the entries, comparing the names that Put stored.
 */
#include "ui/WindowRegistry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

WindowRegistry& WindowRegistry::Instance() {
  // Never freed: windows may ask for their names while the process tears down.
  static auto* registry = new WindowRegistry();
  return *registry;
}

const WindowRegistry::Entry* WindowRegistry::Find(std::string_view name) const {
  for (const auto& [type, entry] : byType_)
    if (entry.fullName == name) return &entry;
  // A separate pass, so an exact full name on a later entry wins over a window name on an earlier
  // one.
  for (const auto& [type, entry] : byType_)
    if (entry.name == name) return &entry;
  return nullptr;
}

const WindowRegistry::Entry* WindowRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : &it->second;
}

const WindowRegistry::Entry& WindowRegistry::Put(std::type_index type, std::string name, Factory create) {
  // Registering a class again overwrites its entry in place, so pointers handed out earlier stay
  // valid and show the new name.
  Entry& entry = byType_[type];
  entry.type = type;
  entry.fullName = Demangle(type.name());
  entry.name = std::move(name);
  entry.create = std::move(create);
  return entry;
}

std::string WindowRegistry::Demangle(const char* mangled) {
  int status = 0;
  // The demangler allocates with malloc, so the buffer is released with std::free.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

std::string WindowRegistry::FullName(const std::type_info& type) { return Demangle(type.name()); }

std::string WindowRegistry::SimpleName(const std::type_info& type) {
  std::string full = FullName(type);
  // In "shop::UI_Shop" the last "::" is at 4, so the result starts at 6.
  const size_t cut = full.rfind("::");
  return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::vector<const WindowRegistry::Entry*> WindowRegistry::Entries() const {
  std::vector<const Entry*> entries;
  entries.reserve(byType_.size());
  for (const auto& [type, entry] : byType_) entries.push_back(&entry);
  std::sort(entries.begin(), entries.end(), [](const Entry* a, const Entry* b) { return a->name < b->name; });
  return entries;
}
