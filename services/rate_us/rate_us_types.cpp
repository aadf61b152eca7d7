/*
 * Describes the two rate-us components to the type registry, tying text names to C++ members and
 * operations. The names are plain strings, so renaming a member in C++ leaves its registered name
 * as it was.
 */
#include "services/rate_us/rate_us_types.h"

#include "platform/content/type_registry.h"
#include "services/rate_us/rate_us_controller.h"

namespace Kordel::Script::RateUs {

void RegisterRateUsTypes() {
  // The lambda runs when the first call initializes this static, and C++ makes concurrent first
  // callers wait for it. Later calls find the static set and register nothing again.
  static const bool registered = [] {
    using platform::TypeRegistry;
    TypeRegistry::Component<RateUsController>("_Kordel.Script.RateUs.RateUsController")
        .Base<platform::Behaviour>()
        .Field("OnReviewFlowRequested", &RateUsController::OnReviewFlowRequested)
        .Field("OnReviewFlowCompleted", &RateUsController::OnReviewFlowCompleted)
        .Field("OnReviewFlowFailed", &RateUsController::OnReviewFlowFailed)
        .Field("OnRateUsDelayCompleted", &RateUsController::OnRateUsDelayCompleted)
        .Field("_rateUsDelayTime", &RateUsController::_rateUsDelayTime)
        .Field("_isAutoShowRateUs", &RateUsController::_isAutoShowRateUs)
        .Operation("ShowRateUsWindow", &RateUsController::ShowRateUsWindow)
        .Operation("StartDelay", &RateUsController::StartDelay)
        .Operation("RequestReviewFlow", &RateUsController::RequestReviewFlow);
    TypeRegistry::Component<RateUsInstaller>("_Kordel.Script.RateUs.RateUsInstaller")
        .Field("_rateUsController", &RateUsInstaller::_rateUsController);
    return true;
  }();
  (void)registered;
}

}  // namespace Kordel::Script::RateUs
