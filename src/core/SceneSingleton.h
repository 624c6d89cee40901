#pragma once
// The one instance of a scene component (the slot machine, the pay lines,
// the attribution, H5 and web view managers): found in the scene, or created
// on a new object named after the type the first time it is asked for.
//
//   class SlotController : public SceneSingleton<SlotController> { ... };
//   SlotController* slot = SlotController::Instance();  // may be null, see below
//
// The instance is held weakly: once its object is destroyed, the next
// Instance() looks again (and creates a new one when there is none).
// After the application quit, Instance() answers null, so objects torn down
// at exit cannot bring a manager back to life.
//
// Debug-only warnings: written while SceneSingletonDebug::Warnings is true,
// which it is by default in builds without NDEBUG; a test or a debug panel may
// switch it at run time.

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/Log.h"
#include "engine/app/Engine.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

struct SceneSingletonDebug {
#ifdef NDEBUG
  static inline bool Warnings = false;
#else
  static inline bool Warnings = true;
#endif

  // The class name as written in the code ("SlotController").
  static std::string TypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
  }
};

template <class T>
class SceneSingleton : public engine::Behaviour {
 public:
  // When true the instance is no longer handed out (set when the
  // application quits).
  static inline bool ApplicationIsQuitting = false;
  // When true a created instance survives scene changes.
  static inline bool isGolbal = true;

  // The instance; null after the application quit, or when no engine runs.
  static T* Instance() {
    if (ApplicationIsQuitting) {
      if (SceneSingletonDebug::Warnings)
        Log::Warning("[Singleton] " + SceneSingletonDebug::TypeName(typeid(T)) +
                     " already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }

    // Recursive: T's Awake runs inside the creation below and may ask for
    // the instance itself.
    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* existing = _instance.Get()) return existing;
    if (!engine::Engine::HasCurrent()) {
      Log::Error("[Singleton] " + SceneSingletonDebug::TypeName(typeid(T)) + " asked for before the engine runs");
      return nullptr;
    }
    engine::Scene& scene = engine::Engine::Current().scene();

    _instance = scene.FindObjectOfType<T>();
    if (scene.FindObjectsOfType<T>().size() > 1) {
      if (SceneSingletonDebug::Warnings)
        Log::Warning("[Singleton] " + SceneSingletonDebug::TypeName(typeid(T)) +
                     " should never be more than 1 in scene!");
      return _instance.Get();
    }
    if (!_instance) {
      engine::GameObject& holder = scene.CreateObject(SceneSingletonDebug::TypeName(typeid(T)));
      T& created = holder.AddComponent<T>();
      _instance = &created;
      if (isGolbal) scene.KeepAcrossLoads(holder);
    }
    return _instance.Get();
  }

  // TESTS ONLY: forgets the instance and clears the quit flag, so the next
  // case starts as a fresh process would.
  static void ResetForTests() {
    _instance.Reset();
    ApplicationIsQuitting = false;
    isGolbal = true;
  }

  // Derived classes that override this call SceneSingleton<T>::OnApplicationQuit().
  void OnApplicationQuit() override { ApplicationIsQuitting = true; }

 protected:
  SceneSingleton() = default;

 private:
  static inline engine::Weak<T> _instance;
  static inline std::recursive_mutex _lock;
};
