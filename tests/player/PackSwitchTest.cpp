// How the edition of a run is decided: the test panel, the frozen value, the
// stored move to pack B.

#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "core/Prefs.h"

namespace {

using player_testing::PlayerTest;

// The edition depends on three stored flags and on whether the run has frozen its choice. The
// tests set the flags with Store and then ask the switch.
class PackSwitchTest : public PlayerTest {
 protected:
  // All three flags are written every time, so no case inherits one from the case before it.
  static void Store(bool testMode, bool panelPackB, bool storedPackB) {
    Prefs::SetBool(PackSwitch::TEST_MODE_KEY, testMode);
    Prefs::SetBool(PackSwitch::AB_TEST_MODE_KEY, panelPackB);
    Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, storedPackB);
  }
};

// In test mode the panel's switch decides and the stored move is ignored; outside it the reverse
// holds.
TEST_F(PackSwitchTest, BeforeFreezingTheStoredMoveDecidesUnlessInTestMode) {
  const struct {
    bool testMode, panelPackB, storedPackB, packB;
  } cases[] = {
      {false, false, false, false}, {false, true, false, false}, {false, false, true, true},
      {true, true, false, true},    {true, false, true, false},
  };
  for (const auto& c : cases) {
    Store(c.testMode, c.panelPackB, c.storedPackB);
    EXPECT_EQ(PackSwitch::Instance().IsPackB(), c.packB) << c.testMode << " " << c.panelPackB << " " << c.storedPackB;
  }
  // Asking for the edition does not freeze it; only FinalizePack does.
  EXPECT_FALSE(PackSwitch::Instance().IsSetOver());
}

TEST_F(PackSwitchTest, AMoveAfterFreezingWaitsForTheNextRun) {
  Store(false, false, false);
  PackSwitch::Instance().FinalizePack();
  EXPECT_TRUE(PackSwitch::Instance().IsSetOver());

  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  EXPECT_FALSE(PackSwitch::Instance().IsPackB());

  // The reset drops the frozen value but leaves the stored flags, as a restart does, so the move
  // stored above takes effect now.
  PackSwitch::ResetForTests();  // the next run
  EXPECT_TRUE(PackSwitch::Instance().IsPackB());
}

TEST_F(PackSwitchTest, TheTestPanelOverridesEvenAFrozenEdition) {
  Store(false, false, true);
  PackSwitch::Instance().FinalizePack();
  EXPECT_TRUE(PackSwitch::Instance().IsPackB());

  // Test mode is looked at on every call and before the frozen value, so it works in the middle of
  // a run.
  Prefs::SetBool(PackSwitch::TEST_MODE_KEY, true);
  EXPECT_FALSE(PackSwitch::Instance().IsPackB());  // the panel's switch is off
}

TEST_F(PackSwitchTest, StartsInPackA) { EXPECT_FALSE(PackSwitch::Instance().IsPackB()); }

}  // namespace
