#pragma once
// The engine's own component types, put into the template catalogue in one
// call at engine start (before any template is built). Calling it again
// changes nothing.
//
// Registered: Canvas, and through RegisterUiComponents every interface
// element of engine/ui with its reference fields (Image, Text, Button,
// Toggle, ToggleGroup, InputField, ScrollRect, Scrollbar, CanvasGroup,
// ContentSizeFitter, VerticalLayoutGroup, HorizontalLayoutGroup, Mask,
// RectMask2D, SpriteRenderer, LineRenderer, ParticleEffect).

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterEngineComponents();  // into the process-wide catalogue

}  // namespace engine
