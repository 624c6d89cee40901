// The application controller: the language choice, the start sequence as the
// player sees it, token regeneration, the daily refresh, saving on leave and
// the interstitial on the return from the background.

#include <gtest/gtest.h>

#include "app/MainControllerFixture.h"
#include <functional>
#include <optional>

#include "config/ChooseLanguage.h"
#include "core/GameEvents.h"
#include "core/Prefs.h"
#include "engine/input/Input.h"
#include "engine/log/PlatformLog.h"
#include "player/FlyIconBomb.h"
#include "player/GameData.h"
#include "player/TimeUtil.h"
#include "ads/UI_ADMask.h"

namespace {

using engine::SystemLanguage;
using mc_testing::GameTest;
using mc_testing::RecordingAdPolicy;

// Three sources are tried against one another. In test mode the tester's number decides, and 99,
// which names no language, falls back to English. Otherwise a locale code such as "lo" or "fil"
// beats the system language, and the system language counts after that. A region is cut off first,
// so "hi-IN" is compared as "hi". Italian and Simplified Chinese have no language of their own
// here and end as English.
TEST(ChooseLanguageTest, SystemLanguageThenLocaleCodeThenTestPanel) {
  struct Case {
    SystemLanguage system;
    const char* locale;
    bool testMode;
    int testLanguage;
    LanguageEnum expected;
  };
  const Case cases[] = {
      {SystemLanguage::French, "fr", false, 0, LanguageEnum::French},
      {SystemLanguage::ChineseTraditional, "zh", false, 0, LanguageEnum::ChineseTraditional},
      {SystemLanguage::ChineseSimplified, "zh", false, 0, LanguageEnum::English},
      {SystemLanguage::Chinese, "zh", false, 0, LanguageEnum::English},
      {SystemLanguage::Italian, "it", false, 0, LanguageEnum::English},
      {SystemLanguage::Unknown, "fil", false, 0, LanguageEnum::Pilipinas},
      {SystemLanguage::English, "lo", false, 0, LanguageEnum::Laothian},
      {SystemLanguage::English, "hi-IN", false, 0, LanguageEnum::Hindi},
      {SystemLanguage::English, "hi", false, 0, LanguageEnum::Hindi},
      {SystemLanguage::Japanese, "hil", false, 0, LanguageEnum::Japanese},  // only "hi" itself is Hindi
      {SystemLanguage::Japanese, "-hi", false, 0, LanguageEnum::Japanese},  // a leading dash keeps the whole code
      {SystemLanguage::Japanese, "hi-IN", true, 12, LanguageEnum::Thai},    // the tester's language wins
      {SystemLanguage::Japanese, "ja", true, 99, LanguageEnum::English},
  };
  // The two inputs are printed on a failure because the loop runs all cases through one line.
  for (const Case& c : cases)
    EXPECT_EQ(ChooseLanguage(c.system, c.locale, c.testMode, c.testLanguage), c.expected)
        << engine::SystemLanguageName(c.system) << " / " << c.locale;
}

// Launch already runs the first frame, in which the start sequence happens, so the checks follow
// without further frames.
TEST_F(GameTest, FirstFrameStartsTheServicesAndOpensTheLoadingWindow) {
  Launch();
  ASSERT_NE(MainController::UserData(), nullptr);
  EXPECT_EQ(engine_.time().targetFrameRate(), 60);
  EXPECT_TRUE(engine_.scene().IsKeptAcrossLoads(controller_->gameObject()));
  EXPECT_NE(UIManager::Instance().GetLayerParent(UILayer::LoadingLayer), nullptr);
  EXPECT_NE(TipsManager::Instance().Root(), nullptr);
  EXPECT_TRUE(IsOpen("UI_Loading"));
  // The whole list is compared, so a second window opened on the main layer by the start would
  // fail here too.
  EXPECT_EQ(UIManager::Instance().ActiveWindows(UILayer::MainLayer), std::vector<std::string>{"UI_Loading"});
}

TEST_F(GameTest, TheStartTakesTheTestersLanguageInTestMode) {
  // Both keys are stored before Launch because the language is chosen during the start.
  Prefs::SetBool(MainController::TEST_MODE_KEY, true);
  Prefs::SetInt(MainController::TEST_LANGUAGE_KEY, static_cast<int>(LanguageEnum::Thai));
  Launch();
  EXPECT_EQ(MainController::CurLanguageEnum(), LanguageEnum::Thai);
}

TEST_F(GameTest, OneTokenEvery120SecondsUpToThirty) {
  Launch();
  GameData& d = data();
  d.Token = 29;
  // A due time one second in the past makes the token due at the very next frame.
  d.NextGetTokenTime = TimeUtil::Now().AddSeconds(-1);
  Frames(1);
  EXPECT_EQ(d.Token, 30);
  // The new due time counts from the present moment, not from the missed one: 120 s ahead rather
  // than 119. The tolerance of 0.1 s is wider than one frame of 1/60 s.
  const double ahead = (d.NextGetTokenTime - TimeUtil::Now()).TotalSeconds();
  EXPECT_NEAR(ahead, 120, 0.1);

  Frames(1);  // the next token is not due yet
  EXPECT_EQ(d.Token, 30);

  d.NextGetTokenTime = TimeUtil::Now().AddSeconds(-1);
  // The overdue moment is kept for comparison. At 30 tokens the refill must leave it alone, even
  // though it has passed.
  const engine::DateTime due = d.NextGetTokenTime;
  Frames(3);  // full: nothing happens, the due time stays
  EXPECT_EQ(d.Token, 30);
  EXPECT_EQ(d.NextGetTokenTime, due);
}

TEST_F(GameTest, AClockSetBackKeepsTheNextTokenWithinOneInterval) {
  Launch();
  GameData& d = data();
  d.Token = 29;
  // The token is due in 60 s. After the clock goes back 365 days the same moment lies a year and
  // 60 s ahead, which is more than one interval.
  d.NextGetTokenTime = TimeUtil::Now().AddSeconds(60);
  // A year back, as a phone whose clock is corrected: the refill goes on
  // from now instead of waiting out the year.
  clock().Set(TimeUtil::Now().AddDays(-365));
  Frames(1);
  EXPECT_EQ(d.Token, 29);
  // The due time is pulled in to exactly 120 s from the new time. No token is given for the jump
  // itself, so the count is still 29.
  EXPECT_EQ(d.NextGetTokenTime, TimeUtil::Now().AddSeconds(120));
  Seconds(121);
  EXPECT_EQ(d.Token, 30);

  // A token due within the interval keeps its moment.
  d.Token = 29;
  // 119 s is just inside the 120 s interval. This guards against a correction that would push the
  // due time forward at each frame, so that no token would ever come.
  const engine::DateTime due = TimeUtil::Now().AddSeconds(119);
  d.NextGetTokenTime = due;
  Frames(1);
  EXPECT_EQ(d.NextGetTokenTime, due);
}

TEST_F(GameTest, DailyRefreshRunsOncePerCalendarDay) {
  Launch();
  GameData& d = data();
  // A value other than zero shows whether a refresh ran, since the refresh sets the counter back
  // to 0.
  d.TodaySpinTimes = 7;
  Frames(1);
  EXPECT_EQ(d.TodaySpinTimes, 7);  // same day as the start

  const engine::DateTime now = TimeUtil::Now();
  // One second before midnight plus two seconds is 00:00:01 of the next day. Adding seconds to the
  // last moment of today also carries over the end of a month or a year.
  clock().Set(engine::DateTime::FromParts(now.Year(), now.Month(), now.Day(), 23, 59, 59).AddSeconds(2));
  Frames(1);
  EXPECT_EQ(d.TodaySpinTimes, 0);
  EXPECT_TRUE(d.LastRefreshDataTime.SameDay(TimeUtil::Now()));

  // The refresh has stamped the new day, so the 120 frames that follow must not clear the counter
  // a second time.
  d.TodaySpinTimes = 3;
  Seconds(2);
  EXPECT_EQ(d.TodaySpinTimes, 3);
}

// Every press on the screen is told to the event tracker and bursts where it
// landed; a second press on the same place right after bursts again (the
// tap burst is not throttled). A frame without a press does neither.
TEST_F(GameTest, EveryPressIsReportedAndBurstsWhereItLanded) {
  Launch();
  int touches = 0;
  LaterServices::Instance().reportTouch = [&touches] { ++touches; };
  const engine::GameObject* rewardLayer = UIManager::Instance().GetLayerParent(UILayer::RewardLayer);
  ASSERT_NE(rewardLayer, nullptr);
  // Collects where the bursts stand now. Inactive children and objects without a FlyIconBomb on
  // the reward layer are left out.
  const auto bursts = [rewardLayer] {
    std::vector<engine::Vec3> at;
    for (const auto& child : rewardLayer->Children())
      if (child->activeSelf() && child->GetComponent<FlyIconBomb>()) at.push_back(child->transform().position());
    return at;
  };
  Frames(2);
  EXPECT_EQ(touches, 0);
  EXPECT_TRUE(bursts().empty());

  const engine::Vec2 press{310, 470};
  // Press and release get a frame each, four frames in all. The release must not count, so two
  // rounds give 2 touches and not 4. The first burst has to be still active when the list is read
  // after the last frame.
  for (int i = 0; i < 2; ++i) {
    engine_.input().PointerDown(press);
    Frames(1);
    engine_.input().PointerUp(press);
    Frames(1);
  }
  EXPECT_EQ(touches, 2);
  const std::vector<engine::Vec3> shown = bursts();
  ASSERT_EQ(shown.size(), 2u);
  for (const engine::Vec3& at : shown) {
    EXPECT_NEAR(at.x, press.x, 0.01);
    EXPECT_NEAR(at.y, press.y, 0.01);
  }
}

TEST_F(GameTest, FocusLossThenPauseSavesTwiceTheSameCompleteRecord) {
  Launch();
  data().Gold = 12345;
  // One counter serves two hooks: the cash-out tasks add 1 and the statistics add 10. Two complete
  // saves give 22, while 12 or 21 would show which hook missed a save.
  int saves = 0;
  LaterServices::Instance().saveCashOutTasks = [&saves] { ++saves; };
  LaterServices::Instance().statisticsLeave = [&saves] { saves += 10; };

  engine_.NotifyFocus(false);
  // The stored text is read between the two notifications, because the pause writes to the same
  // key. No frame runs in between, so the game has no chance to change the data.
  const std::string first = Prefs::GetString(PlayerDataManager::SAVE_KEY);
  engine_.NotifyPause(true);
  const std::string second = Prefs::GetString(PlayerDataManager::SAVE_KEY);

  EXPECT_EQ(saves, 22);  // each save reached the cash-out tasks and the attribution state
  EXPECT_EQ(first, second);
  std::string error;
  // Reading the record back through GameData shows that it is complete enough to load, not just
  // that the two texts are equal.
  auto reread = GameData::FromJson(nlohmann::json::parse(second), error);
  ASSERT_TRUE(reread) << error;
  EXPECT_EQ(reread->Gold, 12345);
  EXPECT_EQ(reread->Token, data().Token);
}

// Replaces the ad policy by a recorder and the rewarded-ad flag by a plain member. This is done in
// SetUp, which runs after the GameTest constructor has reset the services; an earlier installation
// would be wiped by that reset.
class ReturnFromBackgroundTest : public GameTest {
 protected:
  void SetUp() override {
    IAdPolicy::Install(std::make_unique<RecordingAdPolicy>(&requests_));
    LaterServices::Instance().isRvBack = [this] { return rvBack_; };
    LaterServices::Instance().clearRvBack = [this] { rvBack_ = false; };
  }
  // Moves the wall clock without running frames, as for a game that stands still in the
  // background. The decision about the ad falls within the second notification, so the tests can
  // check at once.
  void AwayFor(double seconds) {
    engine_.NotifyFocus(false);
    clock().Advance(seconds);
    engine_.NotifyFocus(true);
  }
  std::vector<std::string> requests_;
  bool rvBack_ = false;
};

TEST_F(ReturnFromBackgroundTest, PackBAskedForAnInterstitialAfterTenRoundedSecondsUnlessARewardedAdCameBack) {
  Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
  Launch();

  AwayFor(8.9);  // counts as 9
  EXPECT_TRUE(requests_.empty());

  // 9.5 s is rounded before it is compared with the limit of ten, so it is long enough although
  // ten full seconds have not passed.
  AwayFor(9.5);  // counts as 10
  EXPECT_EQ(requests_, std::vector<std::string>{"iv:从后台返回插屏,game"});

  // Thirty seconds would be enough for an interstitial. The flag alone holds it back, so the list
  // stays at the one request from before.
  rvBack_ = true;
  AwayFor(30);
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_FALSE(rvBack_);  // cleared in every case
}

// No pack is stored here, and a fresh save counts as pack A. A minute away is far beyond the limit
// that applies to pack B.
TEST_F(ReturnFromBackgroundTest, PackANeverAsks) {
  Launch();
  AwayFor(60);
  EXPECT_TRUE(requests_.empty());
}

TEST_F(GameTest, AdMaskClosesItselfAfterItsWaitAndRunsItsCallbackOnce) {
  Launch();
  int closed = 0;
  MainController::ShowAdMask(1.f, [&closed] { ++closed; });
  Frames(1);
  EXPECT_TRUE(IsOpen("UI_ADMask"));
  EXPECT_EQ(UIManager::Instance().ActiveWindows(UILayer::LoadingLayer), std::vector<std::string>{"UI_ADMask"});
  // 1.2 s are 72 frames, enough for the wait of 1 s and the closing.
  Seconds(1.2f);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(closed, 1);

  // A negative time means no time limit: after 300 frames the mask is still there. Hiding it by
  // hand runs the callback as well, which brings the count to 2.
  MainController::ShowAdMask(-1.f, [&closed] { ++closed; });  // waits until hidden
  Seconds(5);
  EXPECT_TRUE(IsOpen("UI_ADMask"));
  MainController::HideAdMask();
  Frames(2);
  EXPECT_FALSE(IsOpen("UI_ADMask"));
  EXPECT_EQ(closed, 2);
}

TEST_F(GameTest, GiftBalloonEverySixtySecondsOnItsOwnerOrAtOnceWithout) {
  Launch();
  int shown = 0;
  LaterServices::Instance().showGiftBalloon = [&shown] { ++shown; };
  // Without an owner there is nothing to hang a timer on, so the balloon is shown within the call.
  MainController::StartGiftBalloonTimer(nullptr);
  EXPECT_EQ(shown, 1);
  MainController::StartGiftBalloonTimer(controller_);
  // With an owner the first balloon comes after a full interval. The checks fall at 59, 61 and 121
  // s, on both sides of the 60 s mark and just past the 120 s mark.
  Seconds(59);
  EXPECT_EQ(shown, 1);
  Seconds(2);
  EXPECT_EQ(shown, 2);
  Seconds(60);
  EXPECT_EQ(shown, 3);
}

// Spin 8 asks for a rating through the controller's shortcut, which asks the
// review service; a stored "HasReview" key alone decides nothing.
TEST_F(GameTest, TheEighthSpinAsksTheReviewServiceBeforeOfferingARating) {
  Launch();
  // Long enough for the loading to end and UI_Menu, with the spin button used below, to be open.
  Seconds(16);
  // The first-spin guide of a fresh game covers the spin button.
  if (UIView* guide = UIManager::Instance().GetWindow("UI_Guide")) guide->CloseNow();
  Prefs::SetInt("HasReview", 1);
  struct Case {
    const char* name;
    // An empty function stands for no review service, an empty optional for a service without an
    // answer. A rating is offered on a definite "false" and in no other case.
    std::function<std::optional<bool>()> hasReviewed;
    bool offered;
  };
  int asked = 0;
  const Case cases[] = {
      {"not reviewed", [&asked] { return ++asked, std::optional<bool>(false); }, true},
      {"reviewed", [&asked] { return ++asked, std::optional<bool>(true); }, false},
      {"the service cannot tell", [&asked] { return ++asked, std::optional<bool>(); }, false},
      {"no review service", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LaterServices::Instance().hasReviewed = c.hasReviewed;
    asked = 0;
    // Set to 7 again for each case, so that the click makes it the eighth spin.
    data().TotalSpinTimes = 7;
    engine::GameObject* spin = UIManager::Instance().GetWindow("UI_Menu")->gameObject().Find("Bottom/SpinBtn");
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(engine_.input().Click(*spin));
    // Gives the spin time to finish, since the offer is checked after it.
    Seconds(5);
    EXPECT_EQ(data().TotalSpinTimes, 8);
    EXPECT_EQ(asked, c.hasReviewed ? 1 : 0);
    EXPECT_EQ(IsOpen("UI_Rate"), c.offered);
    // An open rating window would cover the spin button and make the next case look as if it had
    // been offered too.
    if (UIView* rate = UIManager::Instance().GetWindow("UI_Rate")) rate->CloseNow();
  }
}

TEST_F(GameTest, FacebookLoginMarksTheRewardAndAnnouncesIt) {
  Launch();
  std::vector<std::string> events;
  std::vector<std::pair<int, RewardType>> popups;
  int announced = 0;
  LaterServices& later = LaterServices::Instance();
  later.trackEvent = [&events](const std::string& e, const std::string&) { events.push_back(e); };
  std::function<void()> pendingSuccess;
  // The success callback is kept instead of being called, so the test can look at the state while
  // the login is still pending.
  later.socialLogin = [&pendingSuccess](std::function<void()> ok) { pendingSuccess = std::move(ok); };
  later.showFbReward = [&popups](int num, RewardType type) { popups.emplace_back(num, type); };
  EventBus::Instance().Subscribe<FbRewardGotEvent>(controller_, [&announced](const FbRewardGotEvent&) { ++announced; });

  MainController::StartFacebookLogin();
  EXPECT_EQ(events, std::vector<std::string>{"fb_click"});
  EXPECT_FALSE(data().HasFbReward);  // nothing until the login succeeds
  // Calling an empty std::function throws, so the test stops here if no login was started.
  ASSERT_TRUE(pendingSuccess);
  pendingSuccess();
  EXPECT_EQ(events, (std::vector<std::string>{"fb_click", "fb_ok"}));
  EXPECT_TRUE(data().HasFbReward);
  EXPECT_EQ(announced, 1);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0], std::make_pair(5000, RewardType::Gold));  // pack A pays gold
  // The handler refers to a local counter and must not outlive this test body.
  EventBus::Instance().Unsubscribe<FbRewardGotEvent>(controller_);
}

}  // namespace
