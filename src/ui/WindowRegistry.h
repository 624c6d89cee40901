#pragma once
// The catalogue of window classes: class name -> a factory of the window
// component. It is how a name found in data (a `PreUIConfig` row, a template's
// component entry, a reward dispatch table) becomes a window.
//
// A window class is registered with one line in the game's central list of
// windows, which the application controller runs before the windows are built:
//
//   RegisterWindow<UI_Menu>("UI_Menu");
//
// Registering also enters the class in the engine's ComponentRegistry under
// the same name, so a template can carry the window component. Opening a
// window by its type (UIManager::OpenWindow<T>) registers the class on first
// use under its simple class name when the list did not.
//
// Each class is known by two names: its full name (with namespaces, as the
// compiler spells it: "shop::UI_Shop") and its window name (the registered
// one, "UI_Shop"). Find looks for an exact full name first, then a window
// name, so data may use either.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "ui/UIView.h"

class WindowRegistry {
 public:
  using Factory = std::function<std::unique_ptr<UIView>()>;

  struct Entry {
    std::string fullName;  // "shop::UI_Shop"
    std::string name;      // "UI_Shop": the window's key, object name and template name
    std::type_index type = typeid(void);
    Factory create;
  };

  // The process-wide catalogue (window classes are code, so one list serves
  // every engine).
  static WindowRegistry& Instance();

  // Registers T under `name` (its simple class name when empty); registering
  // the same class again replaces its name.
  template <class T>
  const Entry& Register(std::string name = {}) {
    static_assert(std::is_base_of_v<UIView, T>, "only windows can be registered");
    if (name.empty()) name = SimpleName(typeid(T));
    engine::ComponentRegistry::Register<T>(name);
    return Put(typeid(T), std::move(name), [] { return std::make_unique<T>(); });
  }

  // T's entry, registering it under its simple name when it has none yet.
  template <class T>
  const Entry& Ensure() {
    if (const Entry* e = Find(std::type_index(typeid(T)))) return *e;
    return Register<T>();
  }

  // By an exact full name, then by window name; null when neither matches.
  const Entry* Find(std::string_view name) const;
  const Entry* Find(std::type_index type) const;

  // Every registered class, ordered by window name.
  std::vector<const Entry*> Entries() const;

  // "UI_Shop" for shop::UI_Shop; the demangled name without namespaces.
  static std::string SimpleName(const std::type_info& type);
  static std::string FullName(const std::type_info& type);

 private:
  static std::string Demangle(const char* mangled);
  const Entry& Put(std::type_index type, std::string name, Factory create);

  std::map<std::type_index, Entry> byType_;
};

// Registers a window class with the catalogue (see the top of this file).
template <class T>
const WindowRegistry::Entry& RegisterWindow(std::string name = {}) {
  return WindowRegistry::Instance().Register<T>(std::move(name));
}
