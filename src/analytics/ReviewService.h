#pragma once
// The in-app review. HasReview is true once the preference "HasReview"
// exists; RequestReview asks the platform's review service for a flow and
// launches it. Errors are logged ("requestFlowOperation:" and the code);
// a flow that ends well logs "open review over !".

#include <string_view>

#include "core/Singleton.h"

class ReviewService : public Singleton<ReviewService> {
 public:
  static constexpr std::string_view HAS_REVIEW_KEY = "HasReview";

  bool HasReview() const;
  void SetHasReview(bool value);
  // From the rate window.
  void RequestReview();

 private:
  friend class Singleton<ReviewService>;
  ReviewService() = default;

  void ReviewAsync();
};
