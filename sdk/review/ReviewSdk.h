#pragma once
// Stand-in for the platform's in-app review service: asking for a review
// flow answers a review information (or an error code), and launching the
// flow with that information answers when it ends (or an error code).
// Answers arrive a moment later on the main thread (SdkDelay).
//
// Scenario: "review.request ok|<error code>", "review.launch ok|<error code>".
//
// Main thread only.

#include <functional>
#include <string>

namespace sdk {

// What the service hands back for one flow; only the service reads it.
struct ReviewInfo {
  int flowId = 0;
};

class ReviewSdk {
 public:
  static constexpr float AnswerDelay = 0.3f;
  static constexpr int NoError = 0;

  static ReviewSdk& Instance();
  // TESTS ONLY: forgets what was recorded and the scenario.
  static void ResetForTests();

  // error NoError with the information of a new flow, or an error code.
  void RequestReviewFlow(std::function<void(int error, ReviewInfo info)> onAnswer);
  // error NoError when the flow ended, or an error code (also for an
  // information this service never handed out).
  void LaunchReviewFlow(ReviewInfo info, std::function<void(int error)> onEnded);

  int launchedFlows() const { return mLaunchedFlows; }

  // --- scenario controls ---
  void SetRequestError(int error) { mRequestError = error; }
  void SetLaunchError(int error) { mLaunchError = error; }

  // Known error codes of the review service.
  static constexpr int ErrorInvalidRequest = -2;

 private:
  ReviewSdk() = default;

  int mRequestError = NoError;
  int mLaunchError = NoError;
  int mLastFlowId = 0;
  int mLaunchedFlows = 0;
};

}  // namespace sdk
