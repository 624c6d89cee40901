#pragma once
// The popup form of a window: always on PopupLayer, shown and hidden with
// the popup animation (UIAnimUtil::PlayPopupShow / PlayPopupHide), so its
// template follows the popup layout: child 0 the full-screen background,
// child 1 the content panel, child 2 the input-blocking mask.
//
// OnInit, OnOpen and OnClose do nothing here; a popup overrides what it needs.

#include "ui/UIView.h"

class UIWindowBase : public UIView {
 public:
  UILayer Layer() const final { return UILayer::PopupLayer; }
  void OnInit() override {}
  void OnOpen(const UIMessagePtr& /*message*/) override {}
  void OnClose() override {}
  void PlayShow(std::function<void()> callback) override;
  void PlayHide(std::function<void()> callback) override;
};
