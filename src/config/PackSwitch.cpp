#include "config/PackSwitch.h"

#include "core/Prefs.h"

bool PackSwitch::IsPackB() const {
  if (Prefs::GetBool(TEST_MODE_KEY)) return Prefs::GetBool(AB_TEST_MODE_KEY);
  if (isSetOver) return isPackB;
  return Prefs::GetBool(IS_PACK_B_KEY);
}

void PackSwitch::FinalizePack() {
  isSetOver = false;
  isPackB = IsPackB();
  isSetOver = true;
}
