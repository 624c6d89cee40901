// The key popup: claimed at once, or for an ad that pays or fails, and the
// close button's interstitial, each with the placement of the prize's source.

#include <gtest/gtest.h>

#include "player/GameData.h"
#include "rewards/RewardGameTest.h"
#include "rewards/ninebox/UI_GetKey.h"
#include "sdk/ads/MaxSdk.h"

namespace {

using mc_testing::RecordingAdPolicy;

// Opens the key popup with a chosen number of keys, with or without an ad, and follows both ways
// out. Without an ad the main button pays at once and no close button shows; with one, the keys
// depend on the ad and closing asks for an interstitial. Tests read the key count before the tap,
// so they check the change and not a fixed total.
class UI_GetKeyTest : public reward_testing::RewardGameTest {
 protected:
  UI_GetKey& OpenKeys(int num, bool needAd, RewardSource openBy = RewardSource::Wheel) {
    Start();
    auto args = std::make_shared<GetKeyArgs>();
    args->Num = num;
    args->NeedAd = needAd;
    args->OpenBy = openBy;
    auto* w = MainController::OpenWindow<UI_GetKey>(args);
    EXPECT_NE(w, nullptr);
    Seconds(1);
    return *w;
  }
};

TEST_F(UI_GetKeyTest, WithoutAnAdTheKeysAreClaimedAtOnce) {
  UI_GetKey& w = OpenKeys(1, false);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Num"), "+1");
  EXPECT_EQ(TextAt(w.gameObject(), "Base/MainBtn/Text"), MainController::GetText("claim"));
  EXPECT_EQ(TextAt(w.gameObject(), "Base/Title/Text"), MainController::GetText("get_more_keys_title"));
  EXPECT_FALSE(Shown(w.gameObject(), "Base/MainBtn/ADIcon"));
  EXPECT_FALSE(Shown(w.gameObject(), "Base/CloseBtn"));
  const int keys = data().Key;
  Tap(w.gameObject(), "Base/MainBtn");
  Seconds(1);
  EXPECT_EQ(data().Key, keys + 1);
  EXPECT_FALSE(IsOpen("UI_GetKey"));
}

TEST_F(UI_GetKeyTest, AnAdThatCannotBeShownClosesThePopupWithoutKeys) {
  // Set before the game starts, so that no video can load at any point.
  sdk::MaxSdk::Instance().scenario().fill = 0;
  UI_GetKey& w = OpenKeys(1, true, RewardSource::MainMenu);
  EXPECT_EQ(TextAt(w.gameObject(), "Base/MainBtn/Text"), MainController::GetText("free"));
  EXPECT_TRUE(Shown(w.gameObject(), "Base/MainBtn/ADIcon"));
  const int keys = data().Key;
  Tap(w.gameObject(), "Base/MainBtn");
  Seconds(4);  // the 3 s wait for a video that never loads
  EXPECT_EQ(LastTip(), MainController::GetText("ad_not_ready_tips"));
  // The failed ad gives no keys, yet the popup closes after showing the tip.
  EXPECT_EQ(data().Key, keys);
  EXPECT_FALSE(IsOpen("UI_GetKey"));
}

TEST_F(UI_GetKeyTest, AdAndCloseUseThePlacementOfThePrizesSource) {
  UI_GetKey& w = OpenKeys(2, true, RewardSource::Wheel);
  // The recorder notes requests but never pays, so the popup is still open for the tap on the
  // close button.
  IAdPolicy::Install(std::make_unique<RecordingAdPolicy>(&ads_));
  Tap(w.gameObject(), "Base/MainBtn");
  Tap(w.gameObject(), "Base/CloseBtn");
  Seconds(1);
  // Both requests carry wheel, the source given to OpenKeys, in the order of the taps.
  EXPECT_EQ(ads_, (std::vector<std::string>{"rv:获得更多钥匙,wheel", "iv:放弃获得更多钥匙,wheel"}));
  EXPECT_FALSE(IsOpen("UI_GetKey"));
}

}  // namespace
