#pragma once
// The nine alignment names templates use for texts and layout groups.

#include <string_view>

#include "engine/render/Renderer.h"

namespace engine {

// False when the name is not one of UpperLeft ... LowerRight.
bool ParseAlign(std::string_view name, TextAlign& out);
const char* AlignName(TextAlign align);

// Where an alignment puts things along an axis: 0 at the start (left, top),
// 0.5 in the middle, 1 at the end (right, bottom).
float AlignFraction(TextAlign align, int axis);

}  // namespace engine
