#pragma once
// The nine layers windows live on. The value is the drawing order: a higher
// layer draws above a lower one, because the window manager puts the layer
// parents under the interface root in this order.

#include <array>
#include <string>

#include "core/EnumNames.h"

enum class UILayer {
  BackgroundLayer = 0,
  DefaultLayer = 10,  // the main screen
  NormalLayer = 20,
  MainLayer = 30,     // full-screen pages
  MaskLayer = 40,     // the guide
  PopupLayer = 50,    // every popup, and every window that chooses no other layer
  RewardLayer = 60,
  PromptLayer = 70,
  LoadingLayer = 80,  // the ad wait mask
};

template <>
struct EnumNames<UILayer> {
  static constexpr EnumMember<UILayer> Members[] = {
      {UILayer::BackgroundLayer, "BackgroundLayer"}, {UILayer::DefaultLayer, "DefaultLayer"},
      {UILayer::NormalLayer, "NormalLayer"},         {UILayer::MainLayer, "MainLayer"},
      {UILayer::MaskLayer, "MaskLayer"},             {UILayer::PopupLayer, "PopupLayer"},
      {UILayer::RewardLayer, "RewardLayer"},         {UILayer::PromptLayer, "PromptLayer"},
      {UILayer::LoadingLayer, "LoadingLayer"},
  };
};

// Every layer, bottom to top.
inline constexpr std::array<UILayer, 9> kAllUILayers = {
    UILayer::BackgroundLayer, UILayer::DefaultLayer, UILayer::NormalLayer, UILayer::MainLayer,   UILayer::MaskLayer,
    UILayer::PopupLayer,      UILayer::RewardLayer,  UILayer::PromptLayer, UILayer::LoadingLayer,
};

// The name of the layer's parent object under the interface root ("PopupLayerParent").
inline std::string LayerParentName(UILayer layer) { return std::string(EnumName(layer)) + "Parent"; }
