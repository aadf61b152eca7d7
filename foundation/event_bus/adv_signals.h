#pragma once

#include <cstdint>

namespace Project::Scripts::EventBus::Signals {

// Signals about ads, for the offers that open after them.
struct AdvSignalBase {
  // Interstitial show requests passed on in this run, this one counted.
  std::int32_t InterAdvCount = 0;
};

// Published by the interstitial presenter each time it passes a show request on; one object,
// reused.
struct StartInterAdvSignal : AdvSignalBase {};

}  // namespace Project::Scripts::EventBus::Signals
