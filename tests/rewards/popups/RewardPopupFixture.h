#pragma once
// The game started to its main screen for the reward popups' tests, with an
// ad policy that answers as a test says, taps through the raycast, and the
// analytics events and tips the popups sent.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/MainControllerFixture.h"
#include "core/Prefs.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/GameData.h"
#include "player/MoneyFormat.h"
#include "rewards/popups/CashCardGoal.h"
#include "sdk/analytics/AnalyticsSdk.h"
#include "ui/UIManager.h"

namespace popups_testing {

// Rewarded ads pay (or fail) at once; interstitials run their callback, or
// the failure step when told they were due but could not be shown.
struct ScriptedAdPolicy : IAdPolicy {
  bool rewardedFills = true;
  bool interstitialFails = false;
  std::vector<std::string>* requests = nullptr;

  void ShowRewardedVideo(std::function<void()> rewarded, const std::string& des, AdPlacement sys,
                         std::function<void()> failed, bool) override {
    if (requests) requests->push_back("rv:" + des + "," + std::string(EnumName(sys)));
    if (rewardedFills) {
      if (rewarded) rewarded();
    } else {
      TipsManager::Instance().ShowTip(LanguageManager::Instance().GetText("ad_not_ready_tips"), 1.f);
      if (failed) failed();
    }
  }
  void ShowInterstitial(std::function<void()> done, const std::string& des, AdPlacement sys,
                        std::function<void()> failed, bool) override {
    if (requests) requests->push_back("iv:" + des + "," + std::string(EnumName(sys)));
    if (interstitialFails && failed)
      failed();
    else if (done)
      done();
  }
};

class RewardPopupTest : public mc_testing::GameTest {
 protected:
  RewardPopupTest() { sdk::AnalyticsSdk::ResetForTests(); }
  ~RewardPopupTest() override {
    sdk::AnalyticsSdk::ResetForTests();
    CashOutStanding::SetSource({});
  }

  // Through the loading window to the main screen, with the scripted ads;
  // in pack B (the cash edition) when asked.
  void StartGame(bool packB = false) {
    if (packB) Prefs::SetBool(PackSwitch::IS_PACK_B_KEY, true);
    Launch();
    Seconds(16);
    auto policy = std::make_unique<ScriptedAdPolicy>();
    policy->requests = &adRequests_;
    ads_ = policy.get();
    IAdPolicy::Install(std::move(policy));
  }
  template <class T>
  T& OpenPopup(UIMessagePtr message = nullptr) {
    T* window = UIManager::Instance().OpenWindow<T>(std::move(message));
    EXPECT_NE(window, nullptr);
    Seconds(1);  // through the entry animation
    return *window;
  }
  void TapAt(engine::GameObject& root, const std::string& path, float after = 1) {
    engine::GameObject* target = root.Find(path);
    ASSERT_NE(target, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*target, &failure)) << path << ": " << failure;
    Seconds(after);
  }
  static std::string TextAt(engine::GameObject& root, const std::string& path) {
    engine::GameObject* object = root.Find(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool ShownAt(engine::GameObject& root, const std::string& path) {
    engine::GameObject* object = root.Find(path);
    return object && object->activeInHierarchy();
  }
  static std::string LastTip() {
    return TipsManager::Instance().TipTemplate()->gameObject().Find("Text")->GetComponent<engine::Text>()->text();
  }
  static std::deque<sdk::AnalyticsEvent> Events(std::string_view name) {
    return sdk::AnalyticsSdk::Instance().RecentNamed(name);
  }

  // What a test subscribes events with.
  engine::Object listener_;
  ScriptedAdPolicy* ads_ = nullptr;
  std::vector<std::string> adRequests_;
};

}  // namespace popups_testing
