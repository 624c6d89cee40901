#pragma once
// The base of every window: the component the window manager drives through
// the open, show, hide and close steps (see UIManager).
//
// A window class derives from UIView (screens and pages) or UIWindowBase
// (popups), implements OnInit, OnOpen and OnClose, and is registered under
// its class name (WindowRegistry), which is also the name of its template.
// The template may carry the window component, with its layer:
//
//   {"name": "UI_Example", "rect": {"stretch": true},
//    "components": [{"type": "UI_Example", "layer": "MainLayer"}], "children": [...]}
//
// or leave it out, in which case the window manager adds it (layer: the
// class's own choice, PopupLayer unless the class overrides Layer()).
//
// Virtual operations, in slot order: Layer, IsSingle, OnInit, OnOpen,
// OnClose, PlayShow, PlayHide, OnCreated, OnResume.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "ui/UILayer.h"
#include "ui/UIOpenRequest.h"

class UIView : public engine::Behaviour {
 public:
  // 1. The layer the window is placed on.
  virtual UILayer Layer() const { return mLayer; }
  // 2. A single window is not opened again while it is the top of its layer
  //    or while a request for it waits in the queue.
  virtual bool IsSingle() const { return false; }
  // 3. Once, when the instance is built: bind children and buttons. The
  //    window's objects are not in the scene yet (nothing in them has woken),
  //    so start routines and subscriptions in OnOpen, not here.
  virtual void OnInit() = 0;
  // 4. Each time the window is opened: fill it from the message (may be null).
  virtual void OnOpen(const UIMessagePtr& message) = 0;
  // 5. The window is leaving the screen: release subscriptions and timers.
  virtual void OnClose() = 0;
  // 6. The entry animation; calls the callback when it ends (here: at once).
  virtual void PlayShow(std::function<void()> callback);
  // 7. The exit animation; calls the callback when it ends (here: at once).
  virtual void PlayHide(std::function<void()> callback);
  // 8. Once, right after OnInit.
  virtual void OnCreated() {}
  // 9. The window is the top of its layer again after the one above it closed.
  virtual void OnResume() {}

  // Closes this window through the window manager, with its hide animation.
  void Close(bool destroy = false);
  // Closes it at once, without animation.
  void CloseNow(bool destroy = false);

  // The window's class name: the name it is registered under (the simple
  // class name when it is not registered).
  const std::string& ClassName() const;

  // The message record of type T, or null.
  template <class T>
  static const T* MessageAs(const UIMessagePtr& message) {
    return dynamic_cast<const T*>(message.get());
  }

  // --- template data ---
  std::string_view TypeName() const override { return ClassName(); }
  // "layer": a UILayer member name. Other fields go to ReadViewProperties.
  void ReadProperties(const nlohmann::json& props, engine::PropertyErrors& errors) final;
  void WriteProperties(nlohmann::json& props) const final;

 protected:
  // A window's own template fields (everything but "layer"); by default none
  // is known and each is reported.
  virtual void ReadViewProperties(const nlohmann::json& props, engine::PropertyErrors& errors);
  virtual void WriteViewProperties(nlohmann::json& props) const;

  UILayer mLayer = UILayer::PopupLayer;

 private:
  mutable std::string mClassName;  // resolved on first use
};
