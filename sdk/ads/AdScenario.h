#pragma once
// How the ad networks behind the mediation stand-in behave: what a phone in
// some market, on some day, would get. Every value can be set from the
// command line (--scenario-set ads.fill=0) and from a script (set ads.fill 0).
//
//   ads.fill F            share of loads that fill, 0 to 1 (1: every load fills)
//   ads.load_delay S      seconds a load takes before it fills or fails
//   ads.init_delay S      seconds the mediation start takes
//   ads.length S          seconds a rewarded video runs (the reward comes at its end)
//   ads.iv_length S       seconds an interstitial runs before it may be closed
//   ads.network A[,B...]  the networks that fill, in turn, one per filled load
//   ads.revenue USD       revenue of one impression, every network
//   ads.revenue.NAME USD  revenue of one impression of that network
//   ads.country CC        the country code the mediation reports at its start (none: empty)
//   ads.close_early 0|1   the player closes rewarded videos before their reward
//   ads.display_fail 0|1  every show fails to display
//   ads.click_url URL     where a tap on the ad goes (http or https)
//   ads.auto_close auto|1|0  whether a shown ad closes itself at its end
//                         (auto: headless yes, in a window the player closes it)

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sdk {

struct AdScenario {
  double fill = 1.0;
  float loadDelay = 2.f;
  float initDelay = 0.5f;
  float rewardedLength = 15.f;
  float interstitialLength = 5.f;
  std::vector<std::string> networks{"AppLovin"};
  double revenue = 0.01;
  std::map<std::string, double, std::less<>> networkRevenue;
  std::string country = "US";
  bool closeEarly = false;
  bool displayFail = false;
  std::string clickUrl = "https://www.example.com/advertiser";
  enum class AutoClose { Auto, Always, Never };
  AutoClose autoClose = AutoClose::Auto;

  // The revenue of one impression served by `network`.
  double RevenueOf(std::string_view network) const;

  // Sets one value from its key and text; false, with the reason in `why`,
  // for an unknown key or a bad value (the scenario is then unchanged).
  bool Set(std::string_view key, std::string_view value, std::string& why);
  // Whether the key is one of these (so a caller can say whose key it is).
  static bool IsAdKey(std::string_view key) { return key.starts_with("ads."); }
};

}  // namespace sdk
