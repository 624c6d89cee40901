#pragma once
// An ad policy for the reward games' tests: every rewarded video pays at
// once and every interstitial lets the caller go on; each request is noted
// with its position text and placement.

#include <string>
#include <vector>

#include "ads/IAdPolicy.h"

namespace reward_testing {

struct PayingAdPolicy : IAdPolicy {
  std::vector<std::string>* requests = nullptr;
  explicit PayingAdPolicy(std::vector<std::string>* log = nullptr) : requests(log) {}
  void ShowRewardedVideo(std::function<void()> rewarded, const std::string& des, AdPlacement sys,
                         std::function<void()>, bool) override {
    if (requests) requests->push_back("rv:" + des + "," + std::string(EnumName(sys)));
    if (rewarded) rewarded();
  }
  void ShowInterstitial(std::function<void()> ivCallback, const std::string& des, AdPlacement sys,
                        std::function<void()>, bool) override {
    if (requests) requests->push_back("iv:" + des + "," + std::string(EnumName(sys)));
    if (ivCallback) ivCallback();
  }
};

}  // namespace reward_testing
