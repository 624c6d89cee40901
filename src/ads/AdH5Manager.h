#pragma once
// The H5 page that stands in for a rewarded video in pack B. The manager
// keeps one page preloaded for the rule chosen for the player's country
// (SelectH5Ad) and answers the ad policy's offers (TryShowH5Ad): a page is
// taken when it has loaded, when the loaded video is not worth more than
// the rule asks (or the offer is forced after a fruitless wait), when the
// player has seen enough ads for the rule, and while today's shows of its
// kind stay below the rule's limit. The page opens in UI_AdH5, which pays
// the reward when it closes, whatever the time spent.
//
// Preference keys: "last_show_h5ad_time" (the "yyyyMMdd" day the counts
// belong to) and "today_h5_show_times_" + kind (shows today).

#include <functional>
#include <optional>
#include <string>

#include "ads/H5PageView.h"
#include "config/GameConfigRecords.h"
#include "core/SceneSingleton.h"

class AdH5Manager final : public SceneSingleton<AdH5Manager> {
 public:
  static constexpr const char* LAST_SHOW_H5AD_TIME_KEY = "last_show_h5ad_time";
  static constexpr const char* TODAY_H5_SHOW_TIMES_KEY = "today_h5_show_times_";
  static constexpr const char* kViewName = "AdH5";

  AdH5Manager();
  std::string_view TypeName() const override { return "AdH5Manager"; }

  // A rewarded ad loaded with this revenue per impression (US dollars).
  void SetNextAdEcpm(double cpm) { mNextAdEcpm = cpm * 1000; }
  bool IsLoaded() const;
  bool TryShowH5Ad(std::function<void()> callback, const std::string& P, bool force);
  // The page set up again (the pack or the country changed, the start's check ended).
  void Refresh();

  // Today's shows of a kind; a new day starts every kind at 0.
  static int GetTodayShowTimes(const std::string& type);

  std::optional<AdH5Rule> CurData;
  std::string mPos;
  double mNextAdEcpm = 0;
  std::function<void()> OnAdRewarded;
  H5PageView mPage;  // mWView, mInitOk, mNoLoad, OnBack, OnStateChange

 private:
  // The H5 window's notices (handed to it as it opens).
  void OnH5AdShown();
  void OnH5AdClosed();
  void SelectH5Ad();
  void PrepareH5Ad();
  double Revenue() const;
};
