#pragma once

#include <string_view>

#include "foundation/account/account_data_controller.h"
#include "services/rate_us/rate_us_controller.h"

namespace Kordel::Script::RateUs {

// What the prompt's answer buttons do: the rate-us overlay (call location
// "RateUsOverlayController") and the settings overlay's rate button (its own location). The
// screens call these, then close themselves.
struct RateUsAnswer {
  static constexpr std::string_view OverlayCallLocation = "RateUsOverlayController";

  // Reports the rating, answers the prompt for good and launches the store's review flow. When
  // the flow cannot be launched or fails, the prompt stays available for a later run.
  static void Rate(std::string_view callLocation, RateUsController& controller, Data::AccountDataController& account);
  // Reports the refusal and answers the prompt for good.
  static void Cancel(std::string_view callLocation, RateUsController& controller, Data::AccountDataController& account);
};

}  // namespace Kordel::Script::RateUs
