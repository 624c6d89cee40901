// The game's haptic pulses follow the player's haptic switch.

#include <gtest/gtest.h>

#include "core/Prefs.h"
#include "engine/EngineFixture.h"
#include "sdk/haptics/HapticFeedback.h"
#include "ui/Haptics.h"

namespace {

using Pattern = sdk::HapticFeedback::Pattern;

class HapticsTest : public engine::testing::EngineTest {
 protected:
  // The pulses are recorded in one shared instance, so it is reset on both sides of each test; the
  // counts below assume an empty start.
  HapticsTest() { sdk::HapticFeedback::ResetForTests(); }
  ~HapticsTest() override { sdk::HapticFeedback::ResetForTests(); }
  static const std::vector<Pattern>& Played() { return sdk::HapticFeedback::Instance().Played(); }
};

TEST_F(HapticsTest, PulsesPlayWhileTheSwitchIsOnWhichItIsUntilThePlayerTurnsItOff) {
  EXPECT_TRUE(Haptics::IsOpen());
  Haptics::Selection();
  Haptics::Success();
  EXPECT_EQ(Played(), (std::vector<Pattern>{Pattern::Selection, Pattern::Success}));

  Haptics::SetOpen(false);
  // A default of -1 proves that the 0 was really stored.
  EXPECT_EQ(Prefs::GetInt("haptic_open", -1), 0);
  Haptics::Selection();
  Haptics::Success();
  // Pulses asked for while the switch is off are dropped, not held back: turning it on again adds
  // only the new one, making three.
  EXPECT_EQ(Played().size(), 2u);

  Haptics::SetOpen(true);
  Haptics::Selection();
  EXPECT_EQ(Played().back(), Pattern::Selection);
  EXPECT_EQ(Played().size(), 3u);
}

}  // namespace
