#pragma once

#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/event_bus/event_bus.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/engine/component.h"

namespace Offers {

class OfferController;

// The gate through which windows raise offer signals: one signal per delay at most, and each
// sender type once per run. Measured on the monotonic clock, so a clock set back cannot close it.
class OfferActivationController final : public platform::Behaviour {
 public:
  std::int32_t _offerActivationDelay = 60;

  void Init(OfferController* offerController, Project::Scripts::EventBus::EventBus* eventBus);
  OfferController* Controller() const { return _offerController; }

  // True when the signal passed and was published.
  template <typename T>
  bool SendSignal(const T& signal, std::optional<std::type_index> sender = std::nullopt) {
    if (!Pass(SignalText(signal), sender)) return false;
    if (_eventBus) _eventBus->Invoke(signal);
    return true;
  }

 private:
  template <typename T>
  static std::string SignalText(const T& signal) {
    if constexpr (Project::Scripts::EventBus::HasToString<T>) return signal.ToString();
    else return platform::FullTypeName<T>();
  }
  bool Pass(const std::string& signal, std::optional<std::type_index> sender);

  OfferController* _offerController = nullptr;
  platform::Ref<Project::Scripts::EventBus::EventBus> _eventBus;
  double _lastOfferActivationTime = 0;
  std::vector<std::type_index> _signalSender;
};

// Publishes a signal for each mouse button pressed in the frame (desktop tests of conditions).
class MouseInputHandler final : public platform::Behaviour {
 public:
  platform::Ref<Project::Scripts::EventBus::EventBus> _eventBus;
  void Update() override;
};

}  // namespace Offers
