#include "sdk/review/ReviewSdk.h"

#include <memory>

#include "sdk/SdkDelay.h"

namespace sdk {
namespace {

std::unique_ptr<ReviewSdk>& InstalledReview() {
  // Never freed: the service lives as long as the process.
  static auto* slot = new std::unique_ptr<ReviewSdk>();
  return *slot;
}

// Bumped by every reset, so an answer on its way to a forgotten service is dropped.
unsigned& ReviewGeneration() {
  static unsigned generation = 0;
  return generation;
}

}  // namespace

ReviewSdk& ReviewSdk::Instance() {
  auto& slot = InstalledReview();
  if (!slot) slot.reset(new ReviewSdk());
  return *slot;
}

void ReviewSdk::ResetForTests() {
  ++ReviewGeneration();
  InstalledReview().reset();
}

void ReviewSdk::RequestReviewFlow(std::function<void(int, ReviewInfo)> onAnswer) {
  const int error = mRequestError;
  const ReviewInfo info{error == NoError ? ++mLastFlowId : 0};
  const unsigned generation = ReviewGeneration();
  RunAfterSeconds(AnswerDelay, [generation, error, info, onAnswer = std::move(onAnswer)] {
    if (generation != ReviewGeneration() || !onAnswer) return;
    onAnswer(error, info);
  });
}

void ReviewSdk::LaunchReviewFlow(ReviewInfo info, std::function<void(int)> onEnded) {
  int error = mLaunchError;
  if (info.flowId <= 0 || info.flowId > mLastFlowId) error = ErrorInvalidRequest;
  if (error == NoError) ++mLaunchedFlows;
  const unsigned generation = ReviewGeneration();
  RunAfterSeconds(AnswerDelay, [generation, error, onEnded = std::move(onEnded)] {
    if (generation != ReviewGeneration() || !onEnded) return;
    onEnded(error);
  });
}

}  // namespace sdk
