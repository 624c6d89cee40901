/*
 * Stands in for a vibration by nudging the picture: Play records the pattern, logs its name and
 * passes the reach and length from ShakeOf to the renderer. Without a running engine the pulse is
 * still recorded and logged, but nothing moves.
 */
#include "sdk/haptics/HapticFeedback.h"

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/log/PlatformLog.h"
#include "engine/render/Renderer.h"

namespace sdk {
namespace {

std::unique_ptr<HapticFeedback>& InstalledHaptics() {
  static auto* slot = new std::unique_ptr<HapticFeedback>();
  return *slot;
}

// The shake standing in for the pulse: its reach in screen pixels and its length in frames.
struct Shake {
  engine::Vec2 pixels;
  int frames;
};

Shake ShakeOf(HapticFeedback::Pattern pattern) {
  switch (pattern) {
    case HapticFeedback::Pattern::Selection:
      // The lightest pulse: 2 pixels sideways for 2 frames, against 5 by 3 pixels for 8 frames on
      // success.
      return {{2, 0}, 2};
    case HapticFeedback::Pattern::Success:
      return {{5, 3}, 8};
  }
  // Reached only by a value that has no case above. A new pattern needs a case here and in NameOf,
  // or it plays as a zero shake named "unknown".
  return {{0, 0}, 0};
}

}  // namespace

HapticFeedback& HapticFeedback::Instance() {
  auto& slot = InstalledHaptics();
  if (!slot) slot.reset(new HapticFeedback());
  return *slot;
}

void HapticFeedback::ResetForTests() { InstalledHaptics().reset(); }

std::string_view HapticFeedback::NameOf(Pattern pattern) {
  switch (pattern) {
    case Pattern::Selection:
      return "selection";
    case Pattern::Success:
      return "success";
  }
  return "unknown";
}

void HapticFeedback::Play(Pattern pattern) {
  mPlayed.push_back(pattern);
  engine::PlatformLog::Write(engine::LogSeverity::Info, "Haptics: " + std::string(NameOf(pattern)) + " pulse");
  if (!engine::Engine::HasCurrent()) return;
  const Shake shake = ShakeOf(pattern);
  engine::Engine::Current().renderer().Nudge(shake.pixels, shake.frames);
}

}  // namespace sdk
