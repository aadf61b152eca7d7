#pragma once

#include "platform/engine/component.h"
#include "platform/engine/routine.h"
#include "platform/reactive/event.h"

namespace Kordel::Script::Utility {

// An interval on game time, hosted by the object it sits on: the ads manager's interstitial
// interval and first-session lock.
class SimpleRoutineTimer final : public platform::Component {
 public:
  void SetInterval(float seconds) { _interstitialInterval = seconds; }
  float Interval() const { return _interstitialInterval; }
  // Clears the end and waits the interval. A run still going is not stopped.
  void StartTimer();
  // Stops the last run started (the end stays unreached).
  void StopTimer();
  // StopTimer, then StartTimer: a full interval from now.
  void RestartTimer();
  bool IsTimerEnded() const { return _isTimerEnded; }
  platform::reactive::Event<>& OnTimerEndedEvent() { return _onTimerEnded; }

 private:
  platform::Routine Run(float seconds);

  float _interstitialInterval = 0;
  platform::RoutineHandle _routine;
  bool _isTimerEnded = false;
  bool _started = false;
  platform::reactive::Event<> _onTimerEnded;
};

}  // namespace Kordel::Script::Utility
