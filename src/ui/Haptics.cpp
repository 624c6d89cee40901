/*
 * Reads the stored switch afresh for every pulse, on by default, so a change through SetOpen
 * counts from the next call.
 */
#include "ui/Haptics.h"

#include "core/Prefs.h"
#include "sdk/haptics/HapticFeedback.h"

bool Haptics::IsOpen() { return Prefs::GetBool(OPEN_KEY, true); }

void Haptics::SetOpen(bool on) { Prefs::SetBool(OPEN_KEY, on); }

void Haptics::Selection() {
  if (IsOpen()) sdk::HapticFeedback::Instance().Play(sdk::HapticFeedback::Pattern::Selection);
}

void Haptics::Success() {
  if (IsOpen()) sdk::HapticFeedback::Instance().Play(sdk::HapticFeedback::Pattern::Success);
}
