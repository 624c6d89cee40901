/*
 * Translates alignments to and from template names by scanning one shared table, and turns them
 * into per-axis fractions by arithmetic on the enum value.
 */
#include "engine/ui/AlignNames.h"

namespace engine {
namespace {
constexpr std::pair<const char*, TextAlign> kAlignNames[] = {
    {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
    {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
    {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
    {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
    {"LowerRight", TextAlign::LowerRight},
};
}  // namespace

// An unknown name leaves out untouched, so a caller's default survives.
bool ParseAlign(std::string_view name, TextAlign& out) {
  for (const auto& [text, value] : kAlignNames)
    if (name == text) {
      out = value;
      return true;
    }
  return false;
}

const char* AlignName(TextAlign align) {
  for (const auto& [text, value] : kAlignNames)
    if (value == align) return text;
  return "UpperLeft";
}

float AlignFraction(TextAlign align, int axis) {
  const int index = static_cast<int>(align);  // rows of three: upper, middle, lower
  // Needs the enum in row order from 0: LowerCenter, 7, gives 7 % 3 = 1, so 0.5 across, and 7 / 3
  // = 2, so 1 down.
  const int step = axis == 0 ? index % 3 : index / 3;
  return step * 0.5f;
}

}  // namespace engine
