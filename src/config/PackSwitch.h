#pragma once
// Which edition this run plays: pack A (gold only, cash shown as plain
// points) or pack B (the cash edition).
//
// Every install starts in pack A; the move to pack B is stored for good
// under "ChangePackB_IsPackB". Within one run the edition is frozen when the
// loading screen ends (FinalizePack), so a move made later takes effect at
// the next start. While the test panel's test mode is on, its pack switch
// decides alone.

#include <string_view>

#include "core/Singleton.h"

class PackSwitch : public Singleton<PackSwitch> {
 public:
  // The install has moved to pack B.
  static constexpr std::string_view IS_PACK_B_KEY = "ChangePackB_IsPackB";
  // The test panel's switches (written by the panel, read here).
  static constexpr std::string_view TEST_MODE_KEY = "GameSet_IsTestMode";
  static constexpr std::string_view AB_TEST_MODE_KEY = "GameSet_ISABTestMode";

  // Test mode on: the panel's pack switch. Otherwise, once frozen, the
  // frozen edition; before that the stored one.
  bool IsPackB() const;
  bool IsSetOver() const { return isSetOver; }

  // Freezes the edition for the rest of the run, as IsPackB reads it now.
  void FinalizePack();

 private:
  friend class Singleton<PackSwitch>;
  PackSwitch() = default;

  bool isPackB = false;
  bool isSetOver = false;
};
