#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/async_op.h"

namespace platform::sdk {

// The store's in-app review flow, as the game sees it: ask for the review information, then
// launch the flow with it once.

enum class ReviewErrorCode { NoError = 0, ErrorUnknown = 1, PlayStoreNotFound = 2, NoActiveActivity = 3, PlayStoreVersionOutdated = 4 };
const char* ToString(ReviewErrorCode code);

// What a successful request hands over; one launch each.
struct ReviewInfo {
  int Serial = 0;
};

// Completes with the information, or with the store's error code and no information.
struct ReviewRequestResult {
  ReviewErrorCode Error = ReviewErrorCode::NoError;
  std::optional<ReviewInfo> Info;
};

class IReviewManager {
 public:
  virtual ~IReviewManager() = default;
  virtual AsyncOp<ReviewRequestResult> RequestReviewFlow() = 0;
  // Completes with NoError when the flow ended, or with the store's error code.
  virtual AsyncOp<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) = 0;
};

// Scripted answers after a few frames (the engine must run): each call takes the next outcome of
// its queue, and the last default when the queue is empty. An outcome that never answers leaves
// the operation pending for ever, as a store that hangs.
class ReviewManagerStandIn final : public IReviewManager {
 public:
  enum class Outcome { Succeed, Fail, NeverAnswer };
  struct Script {
    std::deque<Outcome> Requests;
    std::deque<Outcome> Launches;
    Outcome DefaultOutcome = Outcome::Succeed;
    ReviewErrorCode FailureCode = ReviewErrorCode::ErrorUnknown;
    int FramesToAnswer = 2;
  };

  ReviewManagerStandIn() = default;
  explicit ReviewManagerStandIn(Script script) : script_(std::move(script)) {}

  AsyncOp<ReviewRequestResult> RequestReviewFlow() override;
  AsyncOp<ReviewErrorCode> LaunchReviewFlow(const ReviewInfo& info) override;

  Script& Scripted() { return script_; }
  int Requests() const { return requests_; }
  int Launches() const { return launches_; }

 private:
  Outcome Next(std::deque<Outcome>& queue);

  Script script_;
  int requests_ = 0;
  int launches_ = 0;
};

// The process-wide review manager; the stand-in unless a host installs another.
IReviewManager& ReviewManager();
void SetReviewManager(IReviewManager* manager);

}  // namespace platform::sdk
