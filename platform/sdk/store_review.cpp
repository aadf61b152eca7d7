/*
 * Plays out review requests and launches from scripted outcomes, and picks the process's review
 * manager. Both calls count themselves, draw an outcome through Next and return an operation that
 * is completed some frames later or left pending.
 */
#include "platform/sdk/store_review.h"

#include <functional>

#include "platform/sdk/answer_later.h"

namespace platform::sdk {

const char* ToString(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::ErrorUnknown: return "ErrorUnknown";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::NoActiveActivity: return "NoActiveActivity";
    case ReviewErrorCode::PlayStoreVersionOutdated: return "PlayStoreVersionOutdated";
  }
  return "Unknown";
}

// Outcomes are used up in the order they were queued; the default can be returned any number of
// times.
ReviewManagerStandIn::Outcome ReviewManagerStandIn::Next(std::deque<Outcome>& queue) {
  if (queue.empty()) return script_.DefaultOutcome;
  const Outcome outcome = queue.front();
  queue.pop_front();
  return outcome;
}

AsyncOp<ReviewRequestResult> ReviewManagerStandIn::RequestReviewFlow() {
  // Failed and unanswered requests count too, so a success after one failure carries serial 2.
  const int serial = ++requests_;
  const Outcome outcome = Next(script_.Requests);
  AsyncOp<ReviewRequestResult> op;
  if (outcome == Outcome::NeverAnswer) return op;
  // Everything is captured by value: later changes to the script do not alter an answer under way,
  // and the callback does not need this object.
  AnswerLater(script_.FramesToAnswer, [op, outcome, serial, code = script_.FailureCode] {
    ReviewRequestResult result;
    if (outcome == Outcome::Succeed) {
      result.Info = ReviewInfo{serial};
    } else {
      result.Error = code;
    }
    op.Complete(result);
  });
  return op;
}

// The information is not examined, so any serial launches alike.
AsyncOp<ReviewErrorCode> ReviewManagerStandIn::LaunchReviewFlow(const ReviewInfo&) {
  ++launches_;
  const Outcome outcome = Next(script_.Launches);
  AsyncOp<ReviewErrorCode> op;
  if (outcome == Outcome::NeverAnswer) return op;
  AnswerLater(script_.FramesToAnswer, [op, outcome, code = script_.FailureCode] {
    op.Complete(outcome == Outcome::Succeed ? ReviewErrorCode::NoError : code);
  });
  return op;
}

namespace {
IReviewManager* g_manager = nullptr;
}
IReviewManager& ReviewManager() {
  static ReviewManagerStandIn standIn;
  return g_manager ? *g_manager : standIn;
}
void SetReviewManager(IReviewManager* manager) { g_manager = manager; }

}  // namespace platform::sdk
