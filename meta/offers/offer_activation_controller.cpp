/*
 * Limits how often offer signals reach the event bus, and turns mouse presses into bus signals.
 * The header's SendSignal asks Pass first and publishes only when it returns true. Mouse signals
 * go straight to the bus and neither wait for the delay nor restart it.
 */
#include "meta/offers/offer_activation_controller.h"

#include <algorithm>
#include <cmath>

#include "meta/offers/offer_signals.h"
#include "platform/input/input_system.h"

namespace Offers {

void OfferActivationController::Init(OfferController* offerController, Project::Scripts::EventBus::EventBus* eventBus) {
  _offerController = offerController;
  _eventBus = eventBus;
  // So that the first signal passes at once.
  _lastOfferActivationTime = platform::Clock::Current().MonotonicSeconds() - (_offerActivationDelay + 1);
}

bool OfferActivationController::Pass(const std::string& signal, std::optional<std::type_index> sender) {
  const double now = platform::Clock::Current().MonotonicSeconds();
  const double seconds = now - _lastOfferActivationTime;
  platform::Log::Info("OfferActivationController: " + signal + " " + std::to_string(static_cast<long long>(std::floor(seconds))));
  // Tested before the sender is recorded, so a sender refused here may try again later. With a
  // delay of 60, 59.9 seconds is refused although the log shows 59, and exactly 60 passes.
  if (seconds < _offerActivationDelay) return false;
  if (sender) {
    // A repeated sender leaves the time untouched and so does not hold back the next signal.
    if (std::find(_signalSender.begin(), _signalSender.end(), *sender) != _signalSender.end()) return false;
    _signalSender.push_back(*sender);
  }
  _lastOfferActivationTime = now;
  return true;
}

void MouseInputHandler::Update() {
  using namespace Project::Scripts::EventBus::Signals;
  auto* bus = _eventBus.Get();
  if (!bus) return;
  if (platform::input::Input::GetMouseButtonDown(0)) {
    platform::Log::Info("Левый клик");
    bus->Invoke(LeftMouseClickedSignal{});
  }
  if (platform::input::Input::GetMouseButtonDown(1)) {
    platform::Log::Info("Правый клик");
    bus->Invoke(RightMouseClickedSignal{});
  }
  if (platform::input::Input::GetMouseButtonDown(2)) {
    platform::Log::Info("Средний клик");
    bus->Invoke(MouseWheelClickedSignal{});
  }
}

}  // namespace Offers
