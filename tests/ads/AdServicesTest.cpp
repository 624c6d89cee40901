// The ad room as the rest of the game reaches it: the return from the
// background after an ad (or after typing in a text field) asks for no
// interstitial, any other long absence in pack B does.

#include <gtest/gtest.h>

#include "AdFixture.h"
#include "config/PackSwitch.h"
#include "core/Prefs.h"
#include "player/MySelector.h"

namespace {

using ads_testing::AdTest;

class ReturnAfterAnAdTest : public AdTest {
 protected:
  void AwayFor(double seconds) {
    engine_.NotifyFocus(false);
    clock().Advance(seconds);
    engine_.NotifyFocus(true);
  }
  int BackgroundRequests() { return Reports("TrackIvRequest(从后台返回插屏,game)"); }
};

TEST_F(ReturnAfterAnAdTest, OnlyAReturnThatFollowsNoAdNorTypingAsksForAnInterstitial) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Start();
  AwayFor(30);
  EXPECT_EQ(BackgroundRequests(), 1);

  // A watched video: its own loss and return of the focus ask for nothing.
  AdPolicy::ShowRewardedVideo({}, "test", AdPlacement::game);
  Seconds(16);
  EXPECT_EQ(BackgroundRequests(), 1);
  EXPECT_FALSE(AdService::IsRvBack);  // cleared by the return

  // Typing: selecting a text field marks the coming return.
  engine::GameObject& field = engine_.scene().CreateObject("Field");
  MySelector& selector = field.AddComponent<MySelector>();
  selector.OnSelect();
  EXPECT_TRUE(AdService::IsRvBack);
  AwayFor(30);
  EXPECT_EQ(BackgroundRequests(), 1);

  AwayFor(30);
  EXPECT_EQ(BackgroundRequests(), 2);
}

}  // namespace
