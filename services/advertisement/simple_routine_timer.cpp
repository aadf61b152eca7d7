#include "services/advertisement/simple_routine_timer.h"

#include "platform/core/log.h"
#include "platform/core/text_format.h"

namespace Kordel::Script::Utility {

void SimpleRoutineTimer::StartTimer() {
  _isTimerEnded = false;
  _started = true;
  _routine = StartRoutine(Run(_interstitialInterval));
  platform::Log::Info(platform::Format("[Interstitial] Start Timer {0}", _interstitialInterval));
}

platform::Routine SimpleRoutineTimer::Run(float seconds) {
  co_await platform::WaitForSeconds{seconds};
  _isTimerEnded = true;
  platform::Log::Info("[Interstitial] Ended Timer");
  _onTimerEnded.Invoke();
}

void SimpleRoutineTimer::StopTimer() {
  // A run started before, ended or not, leaves the timer unended.
  if (_started) {
    StopRoutine(_routine);
    _isTimerEnded = false;
  }
  _started = false;
  _routine = {};
  platform::Log::Info("[Interstitial] Stop Timer");
}

void SimpleRoutineTimer::RestartTimer() {
  StopTimer();
  StartTimer();
}

}  // namespace Kordel::Script::Utility
