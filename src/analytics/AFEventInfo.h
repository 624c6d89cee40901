#pragma once
// The attribution counters of this installation, saved as JSON under
// "sta_af_event_info" together with the player data. Every member is saved
// under its own name; LastLoginTime in the save form of dates
// ("MM/dd/yyyy HH:mm:ss", local time).

#include <nlohmann/json_fwd.hpp>

#include "engine/time/DateTime.h"

struct AFEventInfo {
  int AdImpCount = 0;      // counted ad impressions (not banners), lifetime
  int AdClickCount = 0;    // counted ad clicks (not banners), lifetime
  int RVRewardCount = 0;   // rewarded impressions with revenue > 0
  int IVRewardCount = 0;   // interstitial impressions with revenue > 0
  double LTV = 0;          // summed ad revenue, US dollars
  double RVRewardMax = 0;  // highest single rewarded revenue
  double IVRewardMax = 0;  // highest single interstitial revenue
  engine::DateTime LastLoginTime;  // last counted login
  int LoginCount = 1;      // days with a login
  bool HasReg = false;     // the registration event was sent
  double LTV2 = 0;         // revenue of the day after registration
  int AdImpCount2 = 0;     // impressions of the day after registration
};

void to_json(nlohmann::json& json, const AFEventInfo& info);
// Members missing from the text keep their initial values; a member of the
// wrong kind or a date that does not read throws (the caller starts anew).
void from_json(const nlohmann::json& json, AFEventInfo& info);
