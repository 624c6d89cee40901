/*
 * Runs the platform's review as two chained callbacks and keeps the review mark in the
 * preferences.
 */
#include "analytics/ReviewService.h"

#include <string>

#include "core/Log.h"
#include "core/Prefs.h"
#include "sdk/review/ReviewSdk.h"

bool ReviewService::HasReview() const { return Prefs::HasKey(HAS_REVIEW_KEY); }

void ReviewService::SetHasReview(bool value) { Prefs::SetBool(HAS_REVIEW_KEY, value); }

void ReviewService::RequestReview() { ReviewAsync(); }

void ReviewService::ReviewAsync() {
  sdk::ReviewSdk::Instance().RequestReviewFlow([](int error, sdk::ReviewInfo info) {
    if (error != sdk::ReviewSdk::NoError) {
      Log::Info("requestFlowOperation:" + std::to_string(error));
      return;
    }
    // The launch needs the info that a successful request delivers, so it is nested in that
    // request's callback.
    sdk::ReviewSdk::Instance().LaunchReviewFlow(info, [](int launchError) {
      if (launchError == sdk::ReviewSdk::NoError) Log::Info("open review over !");
    });
  });
}
