#pragma once
// The guide overlay's message: which guide to show and the element whose
// rectangle it cuts out of the dark mask.

#include "core/GuideKind.h"
#include "engine/core/Object.h"
#include "engine/core/RectTransform.h"
#include "ui/UIOpenRequest.h"

struct GuideArgs : UIMessage {
  GuideKind Type = GuideKind::Slot;
  // Held weakly: the element belongs to the window that asked for the guide.
  engine::Weak<engine::RectTransform> Rect;

  GuideArgs() = default;
  GuideArgs(GuideKind type, engine::RectTransform* rect) : Type(type), Rect(rect) {}
};
