#pragma once
// What an interface element learns of a press, a release, a click or a drag.
// Positions are world units of the interface root (reference units, y up).

#include "engine/core/Math.h"

namespace engine {

class Input;

struct PointerEvent {
  Vec2 position;           // where the pointer is now
  Vec2 pressPosition;      // where the press began
  Input* input = nullptr;  // the input system delivering the event
};

}  // namespace engine
