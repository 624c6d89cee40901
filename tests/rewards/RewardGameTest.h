#pragma once
// The started game for the reward windows' tests: what the ad policy and the
// analytics tracker were asked, an ad policy that pays at once, and the
// last tip shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/MainControllerFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "rewards/RewardTracking.h"
#include "ui/TipsManager.h"

namespace reward_testing {

// Every analytics call of the wheel and the chests, as "name:value".
struct RecordingRewardTracker : IRewardTracker {
  std::vector<std::string>* calls;
  explicit RecordingRewardTracker(std::vector<std::string>* log) : calls(log) {}
  void TrackWheel() override { calls->push_back("wheel"); }
  void TrackEnterNineBox() override { calls->push_back("enter_ninebox"); }
  void TrackLeaveNineBox(int opened) override { calls->push_back("leave_ninebox:" + std::to_string(opened)); }
  void TrackNineBox() override { calls->push_back("ninebox"); }
  void TrackTestNineBoxOpen(int opened) override { calls->push_back("test_ninebox_open:" + std::to_string(opened)); }
  void TrackTestNineBoxCanOpen(int next) override { calls->push_back("test_ninebox_canopen:" + std::to_string(next)); }
};

// Every rewarded ad pays at once (and is written down).
struct PayingAdPolicy : IAdPolicy {
  std::vector<std::string>* requests;
  explicit PayingAdPolicy(std::vector<std::string>* log) : requests(log) {}
  void ShowRewardedVideo(std::function<void()> paid, const std::string& des, AdPlacement sys,
                         std::function<void()>, bool) override {
    requests->push_back("rv:" + des + "," + std::string(EnumName(sys)));
    if (paid) paid();
  }
  void ShowInterstitial(std::function<void()> done, const std::string& des, AdPlacement sys, std::function<void()>,
                        bool) override {
    requests->push_back("iv:" + des + "," + std::string(EnumName(sys)));
    if (done) done();
  }
};

class RewardGameTest : public mc_testing::GameTest {
 protected:
  ~RewardGameTest() override {
    RewardTracking::Install(nullptr);
    IAdPolicy::Install(nullptr);
  }
  // The main screen after the loading window, with the calls recorded.
  void Start() {
    Launch();
    Seconds(16);
    RewardTracking::Install(std::make_unique<RecordingRewardTracker>(&tracked_));
  }
  void Tap(engine::GameObject& window, const std::string& path) {
    engine::GameObject* button = window.Find(path);
    ASSERT_NE(button, nullptr) << path;
    std::string failure;
    ASSERT_TRUE(engine_.input().Click(*button, &failure)) << path << ": " << failure;
  }
  static bool Shown(engine::GameObject& window, const std::string& path) {
    engine::GameObject* part = window.Find(path);
    return part && part->activeInHierarchy();
  }
  static std::string TextAt(engine::GameObject& window, const std::string& path) {
    engine::GameObject* part = window.Find(path);
    engine::Text* text = part ? part->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : "missing " + path;
  }
  static std::string LastTip() {
    return TipsManager::Instance().TipTemplate()->gameObject().Find("Text")->GetComponent<engine::Text>()->text();
  }
  int Count(const std::string& call) const { return static_cast<int>(std::ranges::count(tracked_, call)); }

  std::vector<std::string> tracked_;
  std::vector<std::string> ads_;
};

}  // namespace reward_testing
