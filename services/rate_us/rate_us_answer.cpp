/*
 * Turns the player's answer into an analytics event, account flags and, for a rating, a store
 * launch. Both answers go through one helper that closes the prompt; only a Failed state heard
 * later from the launch opens it again.
 */
#include "services/rate_us/rate_us_answer.h"

#include "services/analytics/analytics_manager.h"

namespace Kordel::Script::RateUs {

namespace {

// The controller's flag is read back from the account, so both hold the same value.
void Answer(RateUsController& controller, Data::AccountDataController& account, bool canceled) {
  account.SetShowRateUsPopup(false);
  account.SetRateUsCanceled(canceled);
  controller.SetNeedRateUs(account.ShowRateUsPopup());
}

}  // namespace

void RateUsAnswer::Rate(std::string_view callLocation, RateUsController& controller,
                        Data::AccountDataController& account) {
  if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendRateUsEvent(callLocation, true);
  // Answered before the launch: a launch that fails at once puts the prompt back.
  Answer(controller, account, false);
  // The launch may end many frames later. The Ref is tested before use in case the controller is
  // gone by then, while the account is a plain pointer and must outlive the launch.
  platform::Ref<RateUsController> prompt(&controller);
  auto* keptAccount = &account;
  controller.LaunchReviewFlow([prompt, keptAccount](RateUsController::RateUsState state) {
    if (state != RateUsController::RateUsState::Failed) return;
    keptAccount->SetShowRateUsPopup(true);
    if (prompt) prompt->SetNeedRateUs(true);
  });
}

void RateUsAnswer::Cancel(std::string_view callLocation, RateUsController& controller,
                          Data::AccountDataController& account) {
  if (auto* hub = Analytics::AnalyticsManager::Instance()) hub->SendRateUsEvent(callLocation, false);
  Answer(controller, account, true);
}

}  // namespace Kordel::Script::RateUs
