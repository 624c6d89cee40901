#pragma once
// Puts every interface component of engine/ui into the template catalogue
// under its template type name, with its reference fields:
//   Image, Text, Button(targetGraphic), Toggle(targetGraphic, graphic, group),
//   ToggleGroup, InputField(targetGraphic, textComponent, placeholder),
//   ScrollRect(content, viewport), Scrollbar(handleRect), CanvasGroup,
//   ContentSizeFitter, VerticalLayoutGroup, HorizontalLayoutGroup, Mask,
//   RectMask2D, SpriteRenderer, LineRenderer, ParticleEffect.

namespace engine {

class ComponentRegistry;

void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
